// The test advertisement's card: says what it is, and closes only once its
// delay has passed.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TestDriver.h"
#include "engine/ui/Text.h"
#include "platform/ads/TestAdCard.h"

using platform::TestAdCard;

class TestAdCardTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::ResetForTests(); }
    void TearDown() override { engine::Engine::ResetForTests(); }
};

TEST_F(TestAdCardTest, SaysItIsATestAdvertisementAndClosesAfterItsDelay) {
    int closes = 0;
    // The callback takes the card down from within the card's own tap, so hiding has to work at
    // that moment too.
    TestAdCard::Show(platform::TestAdKind::Rewarded, 2, [&] {
        ++closes;
        TestAdCard::Hide();
    });
    engine::SceneObject* root = engine::Engine::Get().Find(TestAdCard::kName);
    ASSERT_NE(root, nullptr);
    auto* title = root->FindDeep("Title")->GetComponent<engine::Text>();
    EXPECT_EQ(title->text(), "Test advertisement");
    EXPECT_EQ(root->FindDeep("Kind")->GetComponent<engine::Text>()->text(), "Rewarded");
    auto* countdown = root->Find("Background/CloseBtn/Label")->GetComponent<engine::Text>();
    EXPECT_EQ(countdown->text(), "2");

    // The player taps the cross: nothing until the delay has passed.
    engine::TestDriver driver;
    // The label shows the seconds left, rounded up: 1.5 left reads 2, 1.0 reads 1 and 0.5 still
    // reads 1.
    driver.Advance(0.5f);
    EXPECT_EQ(countdown->text(), "2");
    driver.Advance(0.5f);  // one second in, as sixty frames
    EXPECT_EQ(countdown->text(), "1");
    driver.Advance(0.5f);
    EXPECT_EQ(countdown->text(), "1");
    // Tap answering true means only that the driver found and pressed the button; `closes` tells
    // whether the card took it.
    EXPECT_TRUE(driver.Tap("TestAdCard/Background/CloseBtn")) << driver.LastError();
    EXPECT_EQ(closes, 0);
    // At least 2.1 seconds have now passed, beyond the delay of 2, so the cross replaces the
    // number.
    driver.Advance(0.6f);
    EXPECT_EQ(countdown->text(), "X");
    EXPECT_TRUE(driver.Tap("TestAdCard/Background/CloseBtn")) << driver.LastError();
    driver.Step();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(engine::Engine::Get().Find(TestAdCard::kName), nullptr);
}

TEST_F(TestAdCardTest, NothingOfTheGameShowsThroughTheCard) {
    // The same size as the offscreen target below, so that the points read there match the layout.
    engine::Engine::Get().MainCamera().SetScreenSize({270, 480});
    engine::SceneObject* game = engine::CreateObject("Game");
    game->AddComponent<engine::Canvas>();
    // A white picture stretched over the whole screen: a gap in the card or a see-through
    // background would lighten the pixels read below.
    auto* white = engine::CreateObject("White", game)->AddComponent<engine::Image>();
    white->Object()->rect().SetAnchors({0, 0}, {1, 1});
    white->SetColor(engine::Color::White());
    TestAdCard::Show(platform::TestAdKind::Interstitial, 2, {});
    // One frame lets the new objects settle before they are drawn.
    engine::Engine::Get().Tick(1 / 60.0f);
    engine::OffscreenTarget target(270, 480);
    ASSERT_TRUE(target.ok());
    target.Draw(nullptr, engine::Color::Black());
    // Two opposite corners, ten pixels in from the edges, and a point between them.
    for (auto [x, y] : {std::pair{10, 10}, std::pair{135, 400}, std::pair{260, 470}}) {
        engine::Color c = target.PixelAt(x, y);
        // 0x14 / 255 is about 0.078, and the tolerance allows some two and a half colour steps;
        // white would read 1.
        EXPECT_NEAR(c.r, 0x14 / 255.0f, 0.01f) << x << "," << y;
        EXPECT_NEAR(c.b, 0x1c / 255.0f, 0.01f) << x << "," << y;
    }
}

TEST_F(TestAdCardTest, TheBannerStripComesAndGoes) {
    TestAdCard::ShowBannerStrip(true);
    engine::SceneObject* strip = engine::Engine::Get().Find(TestAdCard::kBannerName);
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->activeSelf());
    TestAdCard::ShowBannerStrip(false);
    // Hiding only switches the strip off, so the pointer found above stays valid.
    EXPECT_FALSE(strip->activeSelf());
    TestAdCard::ShowBannerStrip(true);
    // Showing it again must bring back the same object instead of adding a second.
    EXPECT_EQ(engine::Engine::Get().Find(TestAdCard::kBannerName), strip);
}
