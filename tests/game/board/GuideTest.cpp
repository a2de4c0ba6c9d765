// The first guide board, played as a player would: the hand points at the
// first blank, then at its number, then shows the drag of the last one; each
// step sends its guide event and its text. Other guide boards get the plain
// guide screen and the normal input.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/i18n/LocalizerText.h"
#include "tests/game/board/BoardFixture.h"

namespace {

using equalitys::GameMode;

class GuideTest : public BoardTest {
protected:
    // A press and release on `target`, a frame each.
    void Press(engine::SceneObject* target) {
        const engine::Vec2 at = engine::TestDriver::ScreenCenter(target);
        driver_->PointerDown(at);
        driver_->PointerUp(at);
    }
    bool PlayButtonsShown() const {
        for (engine::Selectable* b : {desk_->UndoBtn, desk_->HintBtn, desk_->ReplayBtn,
                                      desk_->SortBtn, desk_->PauseTimeBtn, desk_->SettingBtn})
            if (b->Object()->activeSelf()) return true;
        return false;
    }
};

TEST_F(GuideTest, TheHandWalksThroughTheFirstBoard) {
    ASSERT_TRUE(Build(Guide(1), GameMode::Novice));
    ASSERT_EQ(desk_->reback.size(), 2u);
    EXPECT_FALSE(desk_->TimeText->Object()->activeSelf());
    EXPECT_FALSE(desk_->CoinBase->Object()->Parent()->activeSelf());
    EXPECT_FALSE(PlayButtonsShown());
    EXPECT_EQ(desk_->localizerText->key, "Novice1-1");
    EXPECT_TRUE(desk_->Leg->Object()->activeInHierarchy());
    EXPECT_EQ(EventCount("game_start"), 0);

    // Nothing but the first blank answers: the tiles wait for their step.
    Press(desk_->DigitalAreList[0]->ClickAre->Object());
    EXPECT_EQ(EventCount("guide_1_1_complete"), 0);
    Diamond* first = desk_->reback[0];
    Press(first->Bg->Object());
    EXPECT_EQ(EventCount("guide_1_1_complete"), 1);
    EXPECT_EQ(InteractionMgr::Instance().LightOnDiamond.Get(), first);
    EXPECT_EQ(desk_->localizerText->key, "Novice1-2");

    Diamond* tile = desk_->DigitalAreList[0];
    Press(tile->ClickAre->Object());
    EXPECT_EQ(EventCount("guide_1_2_complete"), 1);
    EXPECT_EQ(desk_->Play()->TileIn(first->id), tile->id);
    EXPECT_EQ(desk_->localizerText->key, "Novice1-3");
    EXPECT_FALSE(InteractionMgr::Instance().LightOnDiamond);
    // The last drag cannot land on the first blank.
    EXPECT_FALSE(desk_->WaitForAddList.contains(first));
    driver_->Advance(1);

    desk_->SendGuideSkip();
    EXPECT_EQ(EventCount("guide_1_3_skip"), 1);
    // The last number dropped into place wins the board.
    InteractionMgr::Instance().PlaceTile(desk_->DigitalAreList[1], desk_->reback[1], 0, true);
    EXPECT_TRUE(desk_->AlreadWin);
}

TEST_F(GuideTest, SkippingSendsTheStepOnScreen) {
    ASSERT_TRUE(Build(Guide(1), GameMode::Novice));
    desk_->SendGuideSkip();
    EXPECT_EQ(EventCount("guide_1_1_skip"), 1);
    desk_->Table->SetActive(false);  // the second guide view is up
    desk_->SendGuideSkip();
    EXPECT_EQ(EventCount("guide_2_1_skip"), 1);
}

TEST_F(GuideTest, OtherGuideBoardsArePlayedWithTheNormalInput) {
    engine::LogCapture log;
    ASSERT_TRUE(Build(Guide(2), GameMode::Novice));
    EXPECT_FALSE(PlayButtonsShown());
    EXPECT_FALSE(desk_->TimeText->Object()->activeSelf());
    EXPECT_FALSE(desk_->Leg->Object()->activeSelf());
    EXPECT_FALSE(log.Contains("pointer guide"));  // not the first: no script to run
    // A tap on a blank and a tap on its number place it.
    Diamond* blank = desk_->reback[0];
    Press(blank->Bg->Object());
    EXPECT_EQ(InteractionMgr::Instance().LightOnDiamond.Get(), blank);
    Press(desk_->DigitalAreList[0]->ClickAre->Object());
    EXPECT_EQ(desk_->Play()->TileIn(blank->id), desk_->DigitalAreList[0]->id);
}

TEST_F(GuideTest, AFirstGuideBoardWithoutTwoBlanksIsPlayedNormally) {
    engine::LogCapture log;
    ZTType recipe = Guide(2);
    recipe.id = 1;  // the first guide's id on a board of three blanks
    ASSERT_TRUE(Build(recipe, GameMode::Novice));
    EXPECT_TRUE(log.Contains("not the two the pointer guide needs"));
    EXPECT_FALSE(desk_->Leg->Object()->activeSelf());
    Diamond* blank = desk_->reback[0];
    Press(blank->Bg->Object());
    EXPECT_EQ(InteractionMgr::Instance().LightOnDiamond.Get(), blank);
}

}  // namespace
