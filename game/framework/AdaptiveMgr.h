#pragma once
// The screen watcher: it hears the canvas's size event (the one path by which
// a resized window reaches the game) and, late in that frame, raises
// "ScrrenSizeUpdate" with the new size when it differs from the last one
// seen. The main scene holds it from the start.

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
    // With `orientationLock` the screen turns by itself to no orientation
    // (it stays as it is held now); without, to portrait and both landscapes.
    void SetOrientaitonLock();
    // Logs the lock and the three turns the device allows.
    void ShowLock();
    void OrientationCheck() {}

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;

private:
    // The canvas reported a new size this frame.
    bool sizeReported_ = false;
};

}  // namespace Adaptive
