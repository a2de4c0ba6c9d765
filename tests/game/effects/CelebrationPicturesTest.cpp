// The celebration as the player sees it: frames drawn offscreen over a page,
// with coins flying to a counter. Set NUMGRID_EFFECTS_FRAMES to a folder to
// keep the frames as PNGs and look at them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boot/GameComponents.h"
#include "game/data/DataMgr.h"
#include "game/effects/Coin.h"
#include "game/effects/CoinFlight.h"
#include "game/effects/GameWinParticle.h"
#include "tests/support/World.h"

namespace {

using engine::Color;
using engine::SceneObject;

constexpr float kFrame = 1.0f / 60;
const Color kPage{0.965f, 0.965f, 0.965f, 1};

class CelebrationPicturesTest : public numgrid_test::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        RegisterGameComponents();
        // A fixed seed gives the coins the same random values on each run, so the pixel counts do
        // not vary because of them.
        Coin::SeedRandom(3);
        canvas_ = engine::CreateObject("Canvas");
        canvas_->AddComponent<engine::Canvas>();
        SceneObject* page = engine::CreateObject("Page", canvas_);
        // Anchors at the corners with no size delta stretch the page over the whole canvas. It is
        // created before the other children, so they are drawn over it, and what they leave free
        // has the colour that DrawAndCount compares with.
        page->rect().SetAnchors({0, 0}, {1, 1});
        page->rect().SetSizeDelta({0, 0});
        page->AddComponent<engine::Image>()->SetColor(kPage);
        SceneObject* o = engine::Resources::Instantiate("prefab/GameWinParticle", canvas_);
        ASSERT_NE(o, nullptr);
        win_ = o->GetComponent<GameWinParticle>();
        coinBase_ = engine::CreateObject("CoinBase", canvas_);
        coinBase_->rect().SetAnchoredPosition({300, 820});
        coinBase_->rect().SetSizeDelta({230, 84});
        coinBase_->AddComponent<engine::Image>()->SetColor({1, 1, 1, 1});
        counter_ = engine::CreateObject("CoinCount", coinBase_)->AddComponent<engine::Text>();
        counter_->SetFontSize(44);
        counter_->SetColor({0.12f, 0.16f, 0.27f, 1});
        digAre_ = engine::CreateObject("DigAre", canvas_);
        digAre_->rect().SetAnchoredPosition({0, -620});
        // The starting balance: the credit of 12 in the test has to bring the counter to 252.
        DataMgr::Instance().Coins(240);
    }

    // Draws the frame, keeps it when asked, and counts the pixels that are not the page.
    int DrawAndCount(engine::OffscreenTarget& target, const std::string& name) {
        target.Draw(nullptr, Color::Black());
        if (const char* dir = std::getenv("NUMGRID_EFFECTS_FRAMES")) {
            std::filesystem::create_directories(dir);
            target.SavePng(std::string(dir) + "/" + name + ".png");
        }
        // Looks at every fourth pixel in both directions. At 540 x 960 that is 135 x 240 = 32400
        // samples, so the 400 extra ones the test asks for are a little over 1% of the screen.
        int busy = 0;
        for (int y = 0; y < target.height(); y += 4)
            for (int x = 0; x < target.width(); x += 4) {
                Color c = target.PixelAt(x, y);
                // The differences of the three channels are added, so a slight blending or
                // rounding error still passes as page.
                if (std::abs(c.r - kPage.r) + std::abs(c.g - kPage.g) + std::abs(c.b - kPage.b) >
                    0.1f)
                    ++busy;
            }
        return busy;
    }

    SceneObject* canvas_ = nullptr;
    SceneObject* coinBase_ = nullptr;
    SceneObject* digAre_ = nullptr;
    engine::Text* counter_ = nullptr;
    GameWinParticle* win_ = nullptr;
};

TEST_F(CelebrationPicturesTest, TheCelebrationFillsTheScreenAndClearsAway) {
    engine::OffscreenTarget target(540, 960);
    ASSERT_TRUE(target.ok());
    // The count is not zero before the start: the counter's white plate differs from the page by 3
    // x 0.035 = 0.105, just over the limit. Later counts are therefore compared with this one.
    int before = DrawAndCount(target, "0-before");
    win_->StartParticle();
    CoinFlight::Credit(12, counter_).Fly(CoinFlight::ForBoardWin(digAre_, coinBase_, nullptr, 8));

    struct Shot {
        float at;
        const char* name;
    };
    int busiest = 0;
    float t = 0;
    for (Shot s : {Shot{0.15f, "1-star"}, Shot{0.45f, "2-pop"}, Shot{0.8f, "3-wave"},
                   Shot{1.2f, "4-coins"}, Shot{1.8f, "5-drift"}, Shot{2.6f, "6-late"}}) {
        // t runs on from shot to shot in whole frames, so the shots have to be listed in rising
        // order of time.
        while (t < s.at) {
            engine::Engine::Get().Tick(kFrame);
            t += kFrame;
        }
        busiest = std::max(busiest, DrawAndCount(target, s.name));
    }
    // Confetti and streaks cover a good part of the screen at their peak.
    EXPECT_GT(busiest, before + 400);
    win_->ClearAll();
    for (int i = 0; i < 150; ++i) engine::Engine::Get().Tick(kFrame);  // the coins have landed
    // An exact match is possible because the counter's digits lie on the plate, which already
    // counts as busy, so the new number does not shift the count.
    EXPECT_EQ(DrawAndCount(target, "7-cleared"), before);
    EXPECT_EQ(counter_->text(), "252");
}

}  // namespace
