#pragma once
// One month trophy of the daily calendar's strip above the month pages: the
// cup of its calendar month, lit once that month was completed.

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace engine {
class Image;
}

class TrophyItem : public engine::Component {
public:
    // The strip's picture.
    engine::Weak<engine::Image> Tropyh;

    // Shows the trophy of calendar month idx + 1: lit when that month's
    // trophy was won, else unlit, at the picture's own size.
    void SetTrophy(int idx);

    // Template field "Tropyh" (an image).
    void ReadFields(const engine::TemplateFields& f) override;
};
