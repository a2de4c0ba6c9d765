/*
 * Runs delayed and timed advertising work as engine coroutines. The delayed forms log the wait,
 * then hand a small wrapper coroutine to the routine runner on the client's weakly held host
 * component, while the timed form starts the routine as it is.
 */
#include "platform/ads/IConfigUtilityClient.h"

#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"

namespace ConfigUtility {

namespace {

// std::to_string gives six decimals, so trailing zeros go first and then a bare point: 1.5 turns
// from "1.500000" into "1.5", and 2 from "2.000000" through "2." into "2".
std::string DelayLine(float delay) {
    std::string d = std::to_string(delay);
    d.erase(d.find_last_not_of('0') + 1);
    if (!d.empty() && d.back() == '.') d.pop_back();
    return "Delay Run function in " + d + " second";
}

engine::Routine WaitThenRun(float delay, std::function<void()> action) {
    co_await engine::WaitSeconds(delay);
    if (action) action();
}

engine::Routine WaitThenAwait(float delay, engine::Routine routine) {
    co_await engine::WaitSeconds(delay);
    co_await std::move(routine);
}

}  // namespace

void IConfigUtilityClient::TryInvoke(std::function<void()> action, float delay,
                                     bool directCallIfFailed) {
    engine::LogInfo(DelayLine(delay));
    if (engine::Component* host = monoBehaviourRef.Get()) {
        engine::RoutineRunner::Get().Start(host, WaitThenRun(delay, std::move(action)));
    } else if (directCallIfFailed && action) {
        action();
    }
}

void IConfigUtilityClient::CallStartCoroutine(engine::Routine routine, float delay) {
    engine::LogInfo(DelayLine(delay));
    if (engine::Component* host = monoBehaviourRef.Get())
        engine::RoutineRunner::Get().Start(host, WaitThenAwait(delay, std::move(routine)));
}

void IConfigUtilityClient::StartTimed(engine::Routine routine) {
    // An inactive or disabled host counts as gone here, unlike in the two delayed forms above.
    if (engine::Component* host = monoBehaviourRef.Get(); host && host->IsActiveAndEnabled())
        engine::RoutineRunner::Get().Start(host, std::move(routine));
    else
        engine::RoutineRunner::Get().StartOnHost(std::move(routine));
}

}  // namespace ConfigUtility
