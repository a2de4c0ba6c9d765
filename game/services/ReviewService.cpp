/*
 * Runs the in-app review as one routine: ask for a review flow, wait, launch it with the info
 * received, and wait again. A nonzero code at either step, or a missing review info, leads to
 * Fallback, which opens the store page. `onReviewSuccess` is run at most once on each path, and an
 * empty callback is skipped.
 */
#include "game/services/ReviewService.h"

#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"
#include "game/services/ServiceCall.h"
#include "platform/config/ServiceSettings.h"
#include "platform/device/UrlOpener.h"
#include "platform/review/InAppReview.h"

void ReviewService::Start(Callback<> onReviewSuccess, bool succeedInOtherWay) {
    engine::StartRoutineOnHost(Flow(std::move(onReviewSuccess), succeedInOtherWay));
}

std::string ReviewService::StorePageAddress() {
    const platform::ServiceSettings& s = platform::ServiceSettings::Get();
    return std::string(s.storeDetailsAddress) + std::string(s.applicationId);
}

void ReviewService::Fallback(const Callback<>& onReviewSuccess, bool succeedInOtherWay) {
    platform::UrlOpener::Open(StorePageAddress());
    // Opening the page counts as success only if the caller asked for that; otherwise the callback
    // isn't run.
    if (succeedInOtherWay && onReviewSuccess) onReviewSuccess();
}

// The parameters are the flow's own copies, kept in its frame to the end.
engine::Routine ReviewService::Flow(Callback<> onReviewSuccess, bool succeedInOtherWay) {
    platform::InAppReview& review = platform::InAppReview::Current();
    auto request = ServiceCall<platform::ReviewFlowAnswer>::Make();
    review.RequestReviewFlow(
        [done = request->Completer()](const platform::ReviewFlowAnswer& a) { done(a); });
    co_await request->Wait();
    platform::ReviewFlowAnswer answer = request->Result();
    if (answer.errorCode != 0) {
        engine::LogInfo("requestFlowOperation: " + std::to_string(answer.errorCode) +
                        "!!!!!!!!!!!");
        Fallback(onReviewSuccess, succeedInOtherWay);
        co_return;
    }
    // Tested even after code 0, because the launch below dereferences it.
    if (!answer.reviewInfo) {
        Fallback(onReviewSuccess, succeedInOtherWay);
        co_return;
    }
    auto launch = ServiceCall<int>::Make();
    review.LaunchReviewFlow(*answer.reviewInfo, launch->Completer());
    co_await launch->Wait();
    if (int code = launch->Result(); code != 0) {
        engine::LogError("launchFlowOperation: " + std::to_string(code) + "!!!!!!!!!");
        Fallback(onReviewSuccess, succeedInOtherWay);
        co_return;
    }
    engine::LogInfo("open review over !");
    // Reached only when both codes were 0; whether a review was written isn't known here.
    if (onReviewSuccess) onReviewSuccess();
}
