// The exit dialog: "Yes" leaves the game with its quit save, "No" and the
// back key only close it, and the home question runs its own action.
#include <filesystem>

#include "engine/save/SaveFiles.h"
#include "game/data/DataMgr.h"
#include "game/i18n/LocalizerText.h"
#include "game/menus/FallBackPanel.h"
#include "tests/game/menus/MenuFixture.h"

namespace menus_test {
namespace {

class FallBackPanelTest : public MenuTest {
protected:
    FallBackPanel* Open() { return Show<FallBackPanel>("FallBackPanel", Layer::Top); }
};

TEST_F(FallBackPanelTest, YesLeavesTheGameAndTheQuitSaveKeepsWhereThePlayerWas) {
    FallBackPanel* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Msg->key, "Fallback_exit");  // as the template has it
    DataMgr::Instance().Coins(321);
    Tap("top/FallBackPanel/Card/Yes");
    EXPECT_TRUE(engine::Engine::Get().QuitRequested());

    // The host ends the program the way closing its window does.
    engine::Engine::Get().SendQuit();
    EXPECT_EQ(engine::SaveFiles::Load<int>("coin", "Normal.json", 0), 321);
}

TEST_F(FallBackPanelTest, NoAndTheBackKeyOnlyCloseTheDialog) {
    Open();
    Tap("top/FallBackPanel/Card/No");
    driver_.Advance(0.4f);
    EXPECT_EQ(UIManager::Instance().GetPanel("FallBackPanel"), nullptr);
    Open();
    driver_.PressBack();
    driver_.Advance(0.4f);
    EXPECT_EQ(UIManager::Instance().GetPanel("FallBackPanel"), nullptr);
    EXPECT_FALSE(engine::Engine::Get().QuitRequested());
}

TEST_F(FallBackPanelTest, TheHomeQuestionRunsItsActionInsteadOfLeaving) {
    FallBackPanel* dialog = Open();
    dialog->FallbackHomeOrExit(true);
    EXPECT_EQ(dialog->Msg->key, "Fallback_home");
    EXPECT_EQ(TextOf("top/FallBackPanel/Card/Msg"), Localizer::GetString("Fallback_home"));
    int ran = 0;
    dialog->HideAction = [&] { ++ran; };
    Tap("top/FallBackPanel/Card/Yes");
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(engine::Engine::Get().QuitRequested());
    driver_.Advance(0.4f);
    EXPECT_EQ(UIManager::Instance().GetPanel("FallBackPanel"), nullptr);
}

}  // namespace
}  // namespace menus_test
