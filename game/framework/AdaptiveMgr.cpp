/*
 * Gathers the canvas's size events into one check late in the frame. The canvas listener only
 * raises a flag; the late update lowers it and compares the main camera's size with CurrentSize,
 * which the start hook seeds, so an unchanged size is not announced. The lock functions stand
 * apart from this and deal with the device's auto-rotation.
 */
#include "game/framework/AdaptiveMgr.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "game/base/EventsManager.h"
#include "platform/device/DeviceBridge.h"

namespace Adaptive {

const char* OrientationName(orientation o) {
    switch (o) {
        case orientation::Portrait:
            return "Portrait";
        case orientation::Portrait_LeftHand:
            return "Portrait_LeftHand";
        case orientation::Landscape:
            return "Landscape";
        case orientation::Landscape_LeftHand:
            return "Landscape_LeftHand";
    }
    // Reached only by a value cast from outside the enumeration, since the switch covers all four
    // members.
    return "Portrait";
}

void AdaptiveMgr::OnCreate() {
    SingletonMono<AdaptiveMgr>::OnCreate();
    engine::Canvas::OnScreenSizeChanged().AddListener(
        this, [this](engine::Vec2) { sizeReported_ = true; });
}

void AdaptiveMgr::OnLateUpdate() {
    if (!sizeReported_) return;
    // Lowered before the check, so a size report that arrives while the check is running is kept
    // for the next late update.
    sizeReported_ = false;
    ScreenSizeCheck();
}

void AdaptiveMgr::OnStart() {
    CurrentSize = engine::Engine::Get().MainCamera().ScreenSize();
}

void AdaptiveMgr::ScreenSizeCheck() {
    engine::Vec2 now = engine::Engine::Get().MainCamera().ScreenSize();
    if (now == CurrentSize) return;
    // Stored before the event goes out, so a listener that calls ScreenSizeCheck again finds the
    // sizes equal and does not raise it twice.
    CurrentSize = now;
    EventsManager::Instance().EventTrigger("ScrrenSizeUpdate", now);
}

void AdaptiveMgr::SetOrientaitonLock() {
    const bool turns = !orientationLock;
    platform::DeviceBridge::Current().SetAutoRotation({turns, turns, turns});
}

void AdaptiveMgr::ShowLock() {
    auto said = [](bool b) { return b ? "True" : "False"; };
    const platform::DeviceBridge::AutoRotation allowed =
        platform::DeviceBridge::Current().GetAutoRotation();
    engine::LogInfo(std::string("lock = ") + said(orientationLock));
    engine::LogInfo(std::string("lanscapeLeft = ") + said(allowed.landscapeLeft));
    engine::LogInfo(std::string("portrait = ") + said(allowed.portrait));
    engine::LogInfo(std::string("lanscapeRight = ") + said(allowed.landscapeRight));
}

}  // namespace Adaptive
