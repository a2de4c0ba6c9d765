// The test advertisement's card: says what it is, and closes only once its
// delay has passed.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "platform/ads/TestAdCard.h"

using platform::TestAdCard;

class TestAdCardTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::ResetForTests(); }
    void TearDown() override { engine::Engine::ResetForTests(); }
    static void Advance(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
            engine::Engine::Get().Tick(1.0f / 60);
    }
};

TEST_F(TestAdCardTest, SaysItIsATestAdvertisementAndClosesAfterItsDelay) {
    int closes = 0;
    TestAdCard* card = TestAdCard::Show(platform::TestAdKind::Rewarded, 2, [&] {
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

    Advance(1.5f);
    EXPECT_FALSE(card->TryClose());
    EXPECT_EQ(countdown->text(), "1");
    Advance(0.6f);
    EXPECT_EQ(countdown->text(), "X");
    EXPECT_TRUE(card->TryClose());
    engine::Engine::Get().Tick(1.0f / 60);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(engine::Engine::Get().Find(TestAdCard::kName), nullptr);
}

TEST_F(TestAdCardTest, TheBannerStripComesAndGoes) {
    TestAdCard::ShowBannerStrip(true);
    engine::SceneObject* strip = engine::Engine::Get().Find(TestAdCard::kBannerName);
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->activeSelf());
    TestAdCard::ShowBannerStrip(false);
    EXPECT_FALSE(strip->activeSelf());
    TestAdCard::ShowBannerStrip(true);
    EXPECT_EQ(engine::Engine::Get().Find(TestAdCard::kBannerName), strip);
}
