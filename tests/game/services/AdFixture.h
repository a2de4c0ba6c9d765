#pragma once
// A running advertising set-up for tests: a fresh engine, the analytics fake,
// and the test-advertisement SDK behind the real client, with frames stepped
// at 60 a second while the SDK's thread answers between them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "game/base/DelayManager.h"
#include "game/data/DataMgr.h"
#include "game/data/StatisticsMgr.h"
#include "game/services/AdCtrl.h"
#include "game/services/AdManager.h"
#include "game/services/ConfigUtilityClient.h"
#include "platform/ads/TestAdSdk.h"
#include "tests/support/World.h"

class AdFixture : public numgrid_test::GameWorld {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        GameWorld::SetUp();
        analytics = &numgrid_test::InstallFakeAnalytics();
        sdk = adSdkShared();
    }
    void TearDown() override {
        sdk.reset();
        GameWorld::TearDown();
    }

    // One frame, after the SDK's thread has answered what was posted.
    void Frame() {
        sdk->Drain();
        engine::Engine::Get().Tick(kFrame);
    }
    void Advance(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Frame();
    }
    // Steps frames until `done` holds; false when it does not within `limit` frames.
    bool StepUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // Starts the advertising rules for a player with `totalWins` wins and
    // waits until the SDK is ready.
    AdCtrl& StartAds(int totalWins) {
        DataMgr::Instance().NormalTotalWins = {totalWins, 0, 0, 0};
        AdCtrl& ctrl = AdCtrl::Instance();
        EXPECT_TRUE(StepUntil([&] { return ctrl.adMgr() && ctrl.adMgr()->IsReady(); }));
        Frame();
        return ctrl;
    }

    // The values of the events named `name`'s parameter `param`, in order.
    std::vector<std::string> Values(const std::string& name, const std::string& param) const {
        std::vector<std::string> out;
        for (const auto& e : analytics->Events())
            if (e.name == name)
                for (const auto& p : e.parameters)
                    if (p.name == param) out.push_back(p.value);
        return out;
    }
    std::string LastInterResult() const {
        auto v = Values("try_inter_play", "result");
        return v.empty() ? std::string() : v.back();
    }

    numgrid_test::FakeAnalytics* analytics = nullptr;
    std::shared_ptr<platform::TestAdSdk> sdk;
};
