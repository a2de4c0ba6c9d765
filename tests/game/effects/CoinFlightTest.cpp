// Coins shown being earned: the credit is whole at once (the record), the
// flight and the count-up only show it, frame by frame, and nothing that ends
// them early loses or adds a coin.
#include "game/effects/CoinFlight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/base/ObjectPool.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameComponents.h"
#include "game/data/DataMgr.h"
#include "game/effects/Coin.h"
#include "game/effects/CoinMsg.h"
#include "tests/support/World.h"

namespace {

using engine::SceneObject;

constexpr float kFrame = 1.0f / 60;

class CoinFlightTest : public numgrid_test::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        RegisterGameComponents();
        Coin::SeedRandom(5);
        screen_ = engine::CreateObject("GameUI");
        screen_->AddComponent<engine::Canvas>();
        coinBtn_ = Box("CoinBtn", {300, 820});
        coinBase_ = Box("CoinBase", {150, 860});
        counter_ = engine::CreateObject("CoinCount", coinBase_)->AddComponent<engine::Text>();
        digAre_ = Box("DigAre", {0, -600});
        burst_ = Box("Burst", {150, 860})->AddComponent<engine::ParticleSystem>();
        DataMgr::Instance().Coins(250);
        counter_->SetText("250");
    }

    SceneObject* Box(const std::string& name, engine::Vec2 at) {
        SceneObject* o = engine::CreateObject(name, screen_);
        o->rect().SetAnchoredPosition(at);
        o->rect().SetSizeDelta({80, 80});
        return o;
    }
    static void Frame() { engine::Engine::Get().Tick(kFrame); }
    // Coins on their way: handed out under the button and still active.
    int CoinsOut(SceneObject* from) const {
        int n = 0;
        for (int i = 0; i < from->ChildCount(); ++i)
            if (from->Child(i)->name() == "Coin" && from->Child(i)->activeSelf()) ++n;
        return n;
    }
    int Shown() const { return std::stoi(counter_->text()); }
    static int Held() { return DataMgr::Instance().Coins(); }

    SceneObject* screen_ = nullptr;
    SceneObject* coinBtn_ = nullptr;
    SceneObject* coinBase_ = nullptr;
    SceneObject* digAre_ = nullptr;
    engine::Text* counter_ = nullptr;
    engine::ParticleSystem* burst_ = nullptr;
};

TEST_F(CoinFlightTest, TheCoinButtonsRewardFrameByFrame) {
    bool landed = false;
    float t = 0;
    CoinFlight reward = CoinFlight::Credit(100, counter_);
    reward.Fly(CoinFlight::ForCoinButton(coinBtn_, coinBase_, burst_, 8), [&] { landed = true; });

    // The record holds the whole reward before anything moves; the counter
    // still shows the old amount.
    EXPECT_EQ(Held(), 350);
    EXPECT_EQ(Shown(), 250);
    EXPECT_TRUE(reward.IsFlying());
    EXPECT_TRUE(CoinFlight::AnyFlying());

    std::vector<float> leftAt;  // when each coin was handed out
    float countStart = -1, countEnd = -1, landedAt = -1;
    int previous = Shown(), seen = 0, bursts = 0;
    size_t particles = 0;
    while (t < 3.0f) {
        Frame();
        t += kFrame;
        // Handed out coins stay children of the button until they land.
        int out = 0;
        for (int i = 0; i < coinBtn_->ChildCount(); ++i)
            if (coinBtn_->Child(i)->name() == "Coin") ++out;
        for (; seen < out; ++seen) leftAt.push_back(t);
        if (burst_->particles().size() > particles) ++bursts;
        particles = burst_->particles().size();
        int shown = Shown();
        EXPECT_GE(shown, previous) << "at " << t;  // it only ever counts up
        if (shown != 250 && countStart < 0) countStart = t;
        if (shown == 350 && countEnd < 0) countEnd = t;
        previous = shown;
        if (landed && landedAt < 0) landedAt = t;
        EXPECT_EQ(Held(), 350) << "at " << t;
    }
    ASSERT_EQ(leftAt.size(), 8u);
    for (size_t i = 1; i < leftAt.size(); ++i)
        EXPECT_NEAR(leftAt[i] - leftAt[i - 1], 0.1f, 1.5f * kFrame) << "coin " << i;
    // The first lands 1.4 s after it left and starts the count; it ends a second later.
    EXPECT_NEAR(countStart, leftAt[0] + 1.4f, 3 * kFrame);
    EXPECT_NEAR(countEnd, countStart + 1.0f, 3 * kFrame);
    // The buttons come back as the eighth lands, about 2.1 s after the reward.
    EXPECT_NEAR(landedAt, leftAt[7] + 1.4f, 3 * kFrame);
    EXPECT_NEAR(landedAt, 2.1f, 0.1f);
    EXPECT_FALSE(reward.IsFlying());
    EXPECT_FALSE(CoinFlight::AnyFlying());
    EXPECT_GE(bursts, 4);
    // Every coin went back to the pool.
    EXPECT_EQ(CoinsOut(coinBtn_), 0);
    EXPECT_EQ(ObjectPool::Instance().pool["Coin"].poolList.size(), 8u);
}

TEST_F(CoinFlightTest, CoinsLandOnTheCounter) {
    CoinFlight::Credit(5, counter_).Fly(CoinFlight::ForBoardWin(digAre_, coinBase_, burst_, 2));
    engine::Vec3 target = coinBase_->rect().position();
    // The first coin's last frame before its pop: right on the counter.
    SceneObject* coin = nullptr;
    for (int i = 0; i < 200 && !coin; ++i) {
        Frame();
        for (int k = 0; k < digAre_->ChildCount(); ++k)
            if (digAre_->Child(k)->name() == "Coin") coin = digAre_->Child(k);
    }
    ASSERT_NE(coin, nullptr);
    float nearest = 1e9f;
    for (int i = 0; i < 120 && coin->Parent() == digAre_; ++i) {
        engine::Vec3 p = coin->rect().position();
        nearest = std::min(nearest, std::hypot(p.x - target.x, p.y - target.y));
        Frame();
    }
    EXPECT_LT(nearest, 1e-3f);
}

// Whatever ends the show, the record holds exactly the reward, and nothing
// is left flying or waiting.
TEST_F(CoinFlightTest, EndingTheShowEarlyNeitherLosesNorAddsCoins) {
    struct Case {
        const char* what;
        float at;  // seconds after the reward
    };
    for (Case c : {Case{"screen closed at once", 0}, Case{"closed mid-burst", 0.5f},
                   Case{"closed as the first lands", 1.45f}, Case{"closed mid-count", 1.9f},
                   Case{"closed after the count", 3.0f}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        bool landed = false;
        CoinFlight reward = CoinFlight::Credit(100, counter_);
        reward.Fly(CoinFlight::ForCoinButton(coinBtn_, coinBase_, burst_, 8),
                   [&] { landed = true; });
        for (float t = 0; t < c.at; t += kFrame) Frame();
        engine::Destroy(screen_);
        for (int i = 0; i < 180; ++i) Frame();
        EXPECT_EQ(Held(), 350);
        EXPECT_FALSE(reward.IsFlying());
        EXPECT_FALSE(CoinFlight::AnyFlying());
        EXPECT_EQ(landed, c.at >= 3.0f);
    }
}

// Quitting while the coins fly: the quit's save holds them all, and the next
// start has them.
TEST_F(CoinFlightTest, QuittingMidFlightKeepsEveryCoin) {
    DropGlobals();
    ConnectSubsystems();
    LoadPlayerData();
    ASSERT_TRUE(EnterMainScene());
    DataMgr::Instance().Coins(250);
    SceneObject* screen = engine::CreateObject("Screen");
    screen->AddComponent<engine::Canvas>();
    SceneObject* btn = engine::CreateObject("CoinBtn", screen);
    SceneObject* base = engine::CreateObject("CoinBase", screen);
    CoinFlight::Credit(100).Fly(CoinFlight::ForCoinButton(btn, base, nullptr, 8));
    for (int i = 0; i < 100; ++i) Frame();  // mid-flight, mid-count
    engine::Engine::Get().SendQuit();
    DropGlobals();
    LoadPlayerData();
    EXPECT_EQ(Held(), 350);
}

TEST_F(CoinFlightTest, ASecondRewardDuringAFlightCountsBoth) {
    CoinFlight first = CoinFlight::Credit(100, counter_);
    first.Fly(CoinFlight::ForCoinButton(coinBtn_, coinBase_, burst_, 8));
    for (int i = 0; i < 90; ++i) Frame();
    CoinFlight second = CoinFlight::Credit(100, counter_);
    second.Fly(CoinFlight::ForCoinButton(coinBtn_, coinBase_, burst_, 8));
    EXPECT_EQ(Held(), 450);
    for (int i = 0; i < 300; ++i) Frame();
    EXPECT_EQ(Held(), 450);
    EXPECT_EQ(Shown(), 450);
}

TEST_F(CoinFlightTest, CoinsSpentDuringTheCountShowTheRecord) {
    CoinFlight::Credit(100, counter_)
        .Fly(CoinFlight::ForCoinButton(coinBtn_, coinBase_, burst_, 3));
    for (int i = 0; i < 100; ++i) Frame();    // counting
    DataMgr::Instance().Coins(Held() - 100);  // a hint bought
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(Held(), 250);
    EXPECT_EQ(Shown(), 250);
}

// D20: CoinCount of 0 or 1 flies one piece, the first also being the last.
TEST_F(CoinFlightTest, TooFewPiecesFlyOneAndStillEnd) {
    for (int pieces : {0, 1, -4}) {
        SCOPED_TRACE(pieces);
        TearDown();
        SetUp();
        bool landed = false;
        CoinFlight r = CoinFlight::Credit(12, counter_);
        r.Fly(CoinFlight::ForBoardWin(digAre_, coinBase_, burst_, pieces), [&] { landed = true; });
        for (int i = 0; i < 200; ++i) Frame();
        EXPECT_TRUE(landed);
        EXPECT_EQ(Held(), 262);
        EXPECT_EQ(Shown(), 262);
        EXPECT_EQ(ObjectPool::Instance().pool["Coin"].poolList.size(), 1u);
    }
}

TEST_F(CoinFlightTest, NothingToFlyFromCountsAtOnce) {
    bool landed = false;
    CoinFlight::Credit(100, counter_)
        .Fly(CoinFlight::ForCoinButton(nullptr, coinBase_, burst_, 8), [&] { landed = true; });
    EXPECT_TRUE(landed);
    EXPECT_EQ(Shown(), 350);
    // A reward whose screen is gone credits directly.
    CoinFlight::Credit(100);
    EXPECT_EQ(Held(), 450);
}

TEST_F(CoinFlightTest, CreditsNeverOverflowOrTakeAway) {
    DataMgr::Instance().Coins(2147483600);
    EXPECT_EQ(CoinFlight::Credit(100).Coins(), 47);
    EXPECT_EQ(Held(), 2147483647);
    DataMgr::Instance().Coins(10);
    EXPECT_EQ(CoinFlight::Credit(-5).Coins(), 0);
    EXPECT_EQ(Held(), 10);
}

TEST_F(CoinFlightTest, TheMessageShowsTheAmountForOneSecond) {
    bool faded = false;
    CoinMsg::Show(digAre_, 12, [&] { faded = true; });
    SceneObject* msg = nullptr;
    for (int i = 0; i < 10 && !msg; ++i) {
        Frame();
        msg = digAre_->Find("CoinMsg");
    }
    ASSERT_NE(msg, nullptr);
    auto* text = msg->Find("CoinCount")->GetComponent<engine::Text>();
    EXPECT_EQ(text->text(), "+12");
    auto* group = msg->GetComponent<engine::CanvasGroup>();
    float peak = 0, t = 0, goneAt = -1;
    engine::Weak<SceneObject> weak(msg);
    while (t < 1.5f) {
        Frame();
        t += kFrame;
        if (weak) peak = std::max(peak, group->alpha());
        if (faded && goneAt < 0) goneAt = t;
    }
    EXPECT_FLOAT_EQ(peak, 1.0f);
    EXPECT_NEAR(goneAt, 1.0f, 2 * kFrame);
    EXPECT_FALSE(weak);  // destroyed after it has shown
}

TEST_F(CoinFlightTest, TheFlightOfOneCoin) {
    SceneObject* o = engine::CreateObject("Coin", coinBtn_);
    Coin* coin = o->AddComponent<Coin>();
    engine::Vec3 end = coinBase_->rect().position();
    engine::Sequence seq = coin->GoRandomDirection(0.6f, 0.8f, 150, {end.x, end.y}, {-100, 600});
    EXPECT_FLOAT_EQ(o->rect().localScale().x, 0);
    EXPECT_NEAR(seq.Duration(), 1.4f, 1e-4f);
    float biggest = 0;
    for (int i = 0; i < 48; ++i) {  // the burst: 0.8 s
        Frame();
        biggest = std::max(biggest, o->rect().localScale().x);
    }
    EXPECT_NEAR(biggest, 1.5f, 1e-3f);
    engine::Vec3 local = o->rect().localPosition();
    EXPECT_NEAR(std::hypot(local.x, local.y), 150, 0.5f);
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_FALSE(seq.IsActive());
    EXPECT_NEAR(o->rect().position().x, end.x, 1e-4f);
    EXPECT_NEAR(o->rect().position().y, end.y, 1e-4f);
    EXPECT_FLOAT_EQ(o->rect().localScale().x, 1);

    for (int i = 0; i < 50; ++i) {
        engine::Vec2 v = Coin::GetRandomPointOnUnitCircle();
        EXPECT_NEAR(v.x * v.x + v.y * v.y, 1, 1e-5f);
    }
}

}  // namespace
