/*
 * Keeps the rect's size delta as it stands after the base class's creation.
 */
#include "game/data/AutoSetHightLocalizerText.h"

#include "engine/core/RectTransform.h"

void AutoSetHightLocalizerText::OnCreate() {
    LocalizerText::OnCreate();
    keptSize = rect().sizeDelta();
}
