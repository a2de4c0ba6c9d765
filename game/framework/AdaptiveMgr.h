#pragma once
// The screen watcher: late in each frame it compares the screen's size with
// the last one seen and raises "ScrrenSizeUpdate" when it changed.

#include "engine/core/Math.h"
#include "game/base/SingletonMono.h"

namespace Adaptive {

enum class orientation {
    Portrait = 0,
    Portrait_LeftHand = 1,
    Landscape = 2,
    Landscape_LeftHand = 3
};

// The name of an orientation as the layout files spell it.
const char* OrientationName(orientation o);

class AdaptiveMgr : public SingletonMono<AdaptiveMgr> {
public:
    orientation curOrientation = orientation::Portrait;
    engine::Vec2 CurrentSize;
    bool orientationLock = false;
    bool leftHanded = false;

    // Raises "ScrrenSizeUpdate" when the screen's size differs from CurrentSize.
    void ScreenSizeCheck();

    // Operations the game never calls.
    void SetOrientaitonLock() {}
    void ShowLock();
    void OrientationCheck() {}

protected:
    void OnStart() override;
    void OnLateUpdate() override { ScreenSizeCheck(); }
};

}  // namespace Adaptive
