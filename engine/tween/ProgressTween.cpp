#include "engine/tween/ProgressTween.h"

namespace engine {

void ProgressTween::Render(long long loop, double loopTime, bool /*events*/) {
    // The manager checks the links of the top tween before it moves.
    if (!apply) return;
    apply(EasedProgress(loop, loopTime, duration), loopType == LoopType::Incremental ? loop : 0);
}

}  // namespace engine
