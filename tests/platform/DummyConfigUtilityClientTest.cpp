// The client of builds without the SDK: nothing is ever available, and its
// timed answers come one frame later.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "platform/ads/DummyConfigUtilityClient.h"

using ConfigUtility::DummyConfigUtilityClient;

namespace {
// An empty component, there because initialize has to be given one.
class Host : public engine::Component {};
}  // namespace

class DummyConfigUtilityClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine is a single shared object; resetting it before and after keeps this test's
        // host and frames out of the next test.
        engine::Engine::ResetForTests();
        host = engine::CreateObject("Host")->AddComponent<Host>();
    }
    void TearDown() override { engine::Engine::ResetForTests(); }
    Host* host = nullptr;
    DummyConfigUtilityClient client;
};

TEST_F(DummyConfigUtilityClientTest, InitializeRunsTheCallbackBeforeItReturns) {
    // A null callback is accepted, and the same client can be initialized again afterwards.
    client.initialize(host, nullptr);
    bool ready = false;
    client.initialize(host, [&] { ready = true; });
    EXPECT_TRUE(ready);
    // Initializing fills three of the listeners; the native one stays empty, so code using it has
    // to check first.
    EXPECT_TRUE(client.interadListener && client.rewardListener && client.bannerListener);
    EXPECT_FALSE(client.nativeListener);
}

TEST_F(DummyConfigUtilityClientTest, NothingIsEverAvailable) {
    client.initialize(host, [] {});
    // The loads come before the questions to show that asking for an advertisement does not change
    // the answers.
    client.LoadInterstitial();
    client.LoadRewardVideo();
    client.ShowBanner(0, ConfigUtility::BannerPosition::Bottom);
    EXPECT_FALSE(client.IsBannerLoaded());
    EXPECT_FALSE(client.IsInterstitialLoaded(0));
    EXPECT_FALSE(client.ShowInterstitial(0));
    EXPECT_FALSE(client.IsRewardLoaded());
    EXPECT_FALSE(client.ShowRewardAd());
    EXPECT_FALSE(client.IsNativeAdLoaded());
    EXPECT_EQ(client.GetValidNativeAd(), nullptr);
    // Both heights are 150 although no banner is ever loaded, so a height says nothing about a
    // banner being there.
    EXPECT_EQ(client.getSuggestBannerAdHeight(), 150);
    EXPECT_EQ(client.getCurrentSuggestBannerAdHeight(), 150);
    client.CleanUp();
}

TEST_F(DummyConfigUtilityClientTest, TimedFormsAnswerFalseAfterExactlyOneFrame) {
    client.initialize(host, [] {});
    using Form = std::function<void(DummyConfigUtilityClient&, std::function<void(bool)>)>;
    // Wraps five methods with different parameters in one shape, so that a single loop can put
    // them all through the same check.
    const std::vector<Form> forms = {
        [](auto& c, auto cb) { c.IsBannerLoadedCo(cb); },
        [](auto& c, auto cb) { c.IsInterstitialLoadedCo(0, cb); },
        [](auto& c, auto cb) { c.ShowInterstitialCo(0, cb); },
        [](auto& c, auto cb) { c.IsRewardLoadedCo(cb); },
        [](auto& c, auto cb) { c.ShowRewardAdCo(cb); },
    };
    for (size_t i = 0; i < forms.size(); ++i) {
        SCOPED_TRACE(i);
        // An optional tells "not answered yet" from an answer of false; a plain bool would pass
        // here even if the callback never ran.
        std::optional<bool> answer;
        forms[i](client, [&](bool a) { answer = a; });
        forms[i](client, nullptr);  // no callback: ends without effect
        EXPECT_FALSE(answer.has_value());
        engine::Engine::Get().Tick(1.0f / 60);
        // An empty optional does not equal false, so this fails when the answer is late as well as
        // when it is true.
        EXPECT_EQ(answer, false);
    }
}
