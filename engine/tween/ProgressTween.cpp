#include "engine/tween/ProgressTween.h"

namespace engine {

void ProgressTween::Render(long long loop, double loopTime, bool /*events*/) {
    if (!apply || !LinksAlive()) return;
    float u = duration > kEpsilon ? static_cast<float>(loopTime / duration) : 1.0f;
    if (loopType == LoopType::Yoyo && (loop & 1)) u = 1 - u;
    apply(easing(u), loopType == LoopType::Incremental ? loop : 0);
}

}  // namespace engine
