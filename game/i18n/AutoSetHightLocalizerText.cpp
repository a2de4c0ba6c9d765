/*
 * Records the rectangle's size delta once the base class has been created.
 */
#include "game/i18n/AutoSetHightLocalizerText.h"

#include "engine/core/RectTransform.h"

void AutoSetHightLocalizerText::OnCreate() {
    LocalizerText::OnCreate();
    keptSize = rect().sizeDelta();
}
