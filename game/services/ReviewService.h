#pragma once
// The review request behind five stars in the rating dialog. The dialog
// closes at once, so the flow must not read it: `Start` takes copies of the
// success action and of the fallback rule, and the flow runs on the engine's
// long-lived routine host to its end.
//
// The flow asks the store for a review flow and launches it. A request or a
// launch that fails, or a request that gives nothing to launch, opens the
// store's page of the game instead, which counts as a review only when
// `succeedInOtherWay` says so.

#include <string>

#include "engine/core/Routine.h"
#include "game/base/Callback.h"

class ReviewService {
public:
    // Starts one review flow; `onReviewSuccess` (which may be empty) runs on
    // the game thread when the review was shown, unless its owner is gone.
    static void Start(Callback<> onReviewSuccess, bool succeedInOtherWay);
    // The store's page of the game: the details address with the application's identifier.
    static std::string StorePageAddress();

private:
    static engine::Routine Flow(Callback<> onReviewSuccess, bool succeedInOtherWay);
    // Opens the store page, then the success action when it counts as one.
    static void Fallback(const Callback<>& onReviewSuccess, bool succeedInOtherWay);
};
