#pragma once
// One row of the statistics tab: a caption and the value of one statistic of
// one way of play and difficulty, as a count, a rate or a time. Every field
// is set in the panel's template. The row follows the theme: grey texts in
// the light theme, white in the dark one.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "game/board/model/Equalitys.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class StatisticsItem : public engine::Component {
public:
    // The caption and the value's text.
    engine::Weak<engine::Text> title, value;
    // The value is the win rate of the table, or the Endless right-answer rate.
    bool isWinRate = false;
    bool isRightRate = false;
    // The value is a time in seconds.
    bool isTime = false;
    // The table: way of play and difficulty, and the statistic's name.
    equalitys::GameMode GameMode = equalitys::GameMode::ModeSelect;
    equalitys::Mode mode = equalitys::Mode::Simple;
    std::string key;
    // The row's icon (painted by the template).
    engine::Weak<engine::Image> img;

    // Shows the row's statistic.
    void SetValue();
    // Colours the texts for the player record's theme (the argument is not used).
    void UpdateTheme(bool v);

    // "title", "value", "img" (references), "isWinRate", "isRightRate",
    // "isTime", "GameMode", "mode" (a value or its name) and "key".
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;
};
