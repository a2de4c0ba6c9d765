/*
 * Switches a panel between opaque and transparent without a tween.
 */
#include "game/play/NoviceShowPanel.h"

void NoviceShowPanel::ShowMe() {
    BasePanel::ShowMe();
    if (cG) cG->SetAlpha(1);
}

void NoviceShowPanel::HideMe() {
    if (cG) cG->SetAlpha(0);
}
