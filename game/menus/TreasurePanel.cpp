/*
 * Fills and closes the popup that shows a reward. The two ShowReward overloads set picture, amount
 * and text, called directly or through the signals connected in OnCreate. Closing runs the
 * openers' queued actions first and removes the panel after the fade. OnDestroy runs whatever is
 * still queued, so a queued action is not lost when the panel goes without HideMe.
 */
#include "game/menus/TreasurePanel.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/InteractionMgr.h"
#include "game/data/DataMgr.h"
#include "game/framework/ScreenLinks.h"
#include "game/framework/UIManager.h"
#include "game/i18n/LocalizerText.h"
#include "game/menus/DailyPanel.h"
#include "game/menus/PopupMotion.h"

void TreasurePanel::ReadFields(const engine::TemplateFields& f) {
    BasePanel::ReadFields(f);
    if (f.Has("backGround")) backGround = f.Object("backGround");
    if (f.Has("LogoImage")) LogoImage = f.Component<engine::Image>("LogoImage");
    f.Read("Hint", Hint);
    f.Read("Crown", Crown);
    if (f.Has("Count")) Count = f.Component<engine::Text>("Count");
    if (f.Has("HintText")) HintText = f.Component<LocalizerText>("HintText");
}

void TreasurePanel::OnCreate() {
    BasePanel::OnCreate();
    // The result screen names no menu panel: it hands its gift over this way.
    ScreenLinks::Instance().RewardShow.Connect(
        this, [this](BasePanel* panel, const std::string&, const std::string& key, int count) {
            // The signal names its target panel, so an instance ignores gifts meant for another
            // one.
            if (panel == this) ShowReward(Reward::Hint, key, count);
        });
    // A calendar chest tapped: the board's input opened this popup to preview its reward.
    if (InteractionMgr* input = InteractionMgr::TryGet())
        input->TreasurePreview.Connect(
            this, [this](BasePanel* panel, InteractionMgr::TreasureReward reward, int days) {
                if (panel == this) ShowReward(PreviewOf(reward), days);
            });
}

TreasurePanel::Reward TreasurePanel::PreviewOf(InteractionMgr::TreasureReward reward) {
    switch (reward) {
        case InteractionMgr::TreasureReward::TwoLock:
            return Reward::TwoLock;
        case InteractionMgr::TreasureReward::ThreeHint:
            return Reward::ThreeHint;
        case InteractionMgr::TreasureReward::Treasure:
            return Reward::Treasure;
    }
    return Reward::One;  // fills nothing
}

// The highest flag decides, so the order of the tests matters: with both y and z set the month's
// reward wins. When no flag is set the result is still TwoLock, so callers need to check that a
// chest was reached.
TreasurePanel::Reward TreasurePanel::RewardFor(const ChestFlags& flags, bool trophyLit) {
    if (flags.z) return trophyLit ? Reward::FiveHint : Reward::Treasure;
    if (flags.y) return Reward::ThreeHint;
    return Reward::TwoLock;
}

int TreasurePanel::HintsOf(Reward reward) {
    switch (reward) {
        case Reward::TwoLock:
            return 2;
        case Reward::ThreeHint:
            return 3;
        case Reward::FiveHint:
            return 5;
        default:
            return 0;
    }
}

void TreasurePanel::Picture(const std::string& sprite, engine::Vec2 size) {
    if (engine::Image* logo = LogoImage.Get()) {
        logo->SetSprite(sprite);
        logo->Object()->rect().SetSizeDelta(size);
    }
}

void TreasurePanel::ShowReward(Reward reward, int days) {
    // Only FiveHint and Treasure use `days`; the two chest rewards put their fixed 10 or 20 in the
    // text. Without a DailyPanel the value stays as passed.
    if (days <= 0)
        if (DailyPanel* calendar = UIManager::Instance().GetPanel<DailyPanel>("DailyPanel"))
            days = calendar->GetCurrentSelectTotalDays();
    int count = 0;
    int value = 0;
    switch (reward) {
        case Reward::TwoLock:
            Picture(Hint, {128, 161});
            count = 2;
            value = 10;
            break;
        case Reward::ThreeHint:
            Picture(Hint, {128, 161});
            count = 3;
            value = 20;
            break;
        case Reward::FiveHint:
            Picture(Hint, {178, 151});
            count = 5;
            value = days;
            break;
        // For a month of 31 days this shows the crown with amount 1, and "GiftText" receives 31.
        case Reward::Treasure:
            Picture(Crown, {192, 192});
            count = 1;
            value = days;
            break;
        default:
            // One and Hint leave the popup's contents untouched; Hint belongs to the other
            // overload, which takes its own text key.
            return;
    }
    if (engine::Text* t = Count.Get()) t->SetText(std::to_string(count));
    if (LocalizerText* t = HintText.Get()) t->SetKey("GiftText", value);
}

void TreasurePanel::ShowReward(Reward reward, const std::string& key, int count) {
    if (reward != Reward::Hint) return;
    Picture(Hint, {128, 161});
    if (LocalizerText* t = HintText.Get()) t->SetKey(key);
    if (engine::Text* t = Count.Get()) t->SetText(std::to_string(count));
}

void TreasurePanel::ShowMe() {
    BasePanel::ShowMe();
    ListenTheme();
    AddUiAnimation(menus::PopupEntrance(cG.Get(), backGround.Get(), 1, 0.5f), false);
}

void TreasurePanel::HideMe() {
    // Keeps a second tap from starting another fade.
    if (HidePending()) return;
    BasePanel::HideMe();
    UnlistenTheme();
    // The openers' steps run as the popup starts to go, so none waits on its fade.
    RunHideActions();
    AddUiAnimation(menus::PanelFade(cG.Get(), 1, 0, 0.3f,
                                    [] { UIManager::Instance().HidePanel("TreasurePanel"); }),
                   false);
}

void TreasurePanel::RunHideActions() {
    // The list is moved out before it runs, because an action may append to HideMeAction, which
    // would invalidate a loop over the member itself. It also makes an action run once: after
    // HideMe, OnDestroy finds only what was added since.
    std::vector<std::function<void()>> actions = std::move(HideMeAction);
    HideMeAction.clear();
    for (auto& action : actions)
        if (action) action();
}

void TreasurePanel::OnDestroy() {
    // Runs before the base class tears down, while the panel is still whole for the actions.
    RunHideActions();
    BasePanel::OnDestroy();
}

void TreasurePanel::UpdateTheme(bool) {
    ApplyTheme(DataMgr::Instance().isBlackTheme);
}

void TreasurePanel::OnBtnClick(const std::string& btnName) {
    // Doubling the reward is not offered: both buttons close.
    if (btnName == "ExitBtn" || btnName == "Double") HideMe();
}
