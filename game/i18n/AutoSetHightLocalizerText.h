#pragma once
// A localised text that keeps the rectangle it was made with: a longer
// translation never resizes it.

#include "engine/core/Math.h"
#include "game/i18n/LocalizerText.h"

class AutoSetHightLocalizerText : public LocalizerText {
public:
    // The rectangle's size when the text was made.
    engine::Vec2 keptSize{};

    // Sizing is left to the rectangle as made: this does nothing.
    void SetSize() {}

protected:
    void OnCreate() override;
};
