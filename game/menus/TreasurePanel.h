#pragma once
// The reward popup of the daily challenge, on the top layer: the hints of a
// calendar chest, a month's trophy (or five hints when that month's trophy
// was already won in an earlier year), or the gift of the daily tasks. It
// also previews an unreached chest's reward when the chest is tapped. It
// shows a reward; whoever opens it grants it.
//
//   UIManager::Instance().ShowPanel<TreasurePanel>("TreasurePanel", UIManager::UIM_layer::Top,
//       [](TreasurePanel* p) { if (p) p->ShowReward(TreasurePanel::Reward::Hint, "DailyGift", 3);
//       });

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/board/InteractionMgr.h"
#include "game/daily/model/ChestFlags.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class LocalizerText;

class TreasurePanel : public BasePanel {
public:
    enum class Reward {
        TwoLock = 0,    // the 10-day chest: 2 hints
        ThreeHint = 1,  // the 20-day chest: 3 hints
        FiveHint = 2,   // a month completed again: 5 hints
        Treasure = 3,   // the month's trophy
        One = 4,        // not used
        Hint = 5,       // a gift of hints with its own text
    };

    // The card, the reward's picture and the two pictures it shows.
    engine::Weak<engine::SceneObject> backGround;
    engine::Weak<engine::Image> LogoImage;
    std::string Hint = "sprites/Common/HintReward";
    std::string Crown = "sprites/Common/Crown";
    // The amount, and the text under it.
    engine::Weak<engine::Text> Count;
    engine::Weak<LocalizerText> HintText;
    // Run when the popup starts closing; openers append to it.
    std::vector<std::function<void()>> HideMeAction;

    // The reward a month's chest flags give: the trophy when the month is
    // complete and its trophy is not lit yet, five hints when it is, three
    // for the 20-day chest, two for the 10-day one.
    static Reward RewardFor(const ChestFlags& flags, bool trophyLit);
    // The popup's reward for a chest the board's input previews.
    static Reward PreviewOf(InteractionMgr::TreasureReward reward);
    // The hints a reward grants (the trophy and the gift grant none here).
    static int HintsOf(Reward reward);

    // Fills the popup for a chest reward. `days` is the month's day count
    // that the month rewards name; 0 takes the calendar's centred month.
    void ShowReward(Reward reward, int days);
    // For `Hint` only: the hint picture, `key`'s text and the count.
    void ShowReward(Reward reward, const std::string& key, int count);

    void ShowMe() override;
    void HideMe() override;
    void UpdateTheme(bool v) override;
    void OnBtnClick(const std::string& btnName) override;

    // "backGround", "LogoImage", "Hint", "Crown" (sprites), "Count", "HintText".
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    // Takes the result screen's gift through the screen links and a tapped
    // chest's preview from the board's input.
    void OnCreate() override;
    // A popup removed without its hide (a scene change) still runs the openers' steps.
    void OnDestroy() override;

private:
    // Runs and clears `HideMeAction`.
    void RunHideActions();
    // The reward's picture at a size.
    void Picture(const std::string& sprite, engine::Vec2 size);
};
