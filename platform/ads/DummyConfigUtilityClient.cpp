/*
 * Answers the advertising interface without an SDK: initialisation completes inside the call,
 * while callback queries get false one frame later.
 */
#include "platform/ads/DummyConfigUtilityClient.h"

namespace ConfigUtility {

namespace {

// Takes the callback by value so the suspended routine owns it across the frame.
engine::Routine FalseAfterOneFrame(IConfigUtilityClient::BoolCallback callback) {
    co_await engine::NextFrame();
    if (callback) callback(false);
}

}  // namespace

void DummyConfigUtilityClient::initialize(engine::Component* host,
                                          std::function<void()> initializeCallback) {
    monoBehaviourRef = host;
    interadListener = std::make_shared<DummyInterstitialAdListener>();
    rewardListener = std::make_shared<DummyRewardVideoAdListener>();
    bannerListener = std::make_shared<DummyBannerAdListener>();
    // Runs last, so the callback can already subscribe to the listeners.
    if (initializeCallback) initializeCallback();
}

void DummyConfigUtilityClient::AnswerFalseNextFrame(BoolCallback callback) {
    StartTimed(FalseAfterOneFrame(std::move(callback)));
}

}  // namespace ConfigUtility
