#include "game/framework/AdaptiveMgr.h"

#include "engine/ui/Canvas.h"
#include "game/base/EventsManager.h"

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
    return "Portrait";
}

void AdaptiveMgr::OnCreate() {
    SingletonMono<AdaptiveMgr>::OnCreate();
    engine::Canvas::OnScreenSizeChanged().AddListener(
        this, [this](engine::Vec2) { sizeReported_ = true; });
}

void AdaptiveMgr::OnLateUpdate() {
    if (!sizeReported_) return;
    sizeReported_ = false;
    ScreenSizeCheck();
}

void AdaptiveMgr::OnStart() {
    CurrentSize = engine::Engine::Get().MainCamera().ScreenSize();
}

void AdaptiveMgr::ScreenSizeCheck() {
    engine::Vec2 now = engine::Engine::Get().MainCamera().ScreenSize();
    if (now == CurrentSize) return;
    CurrentSize = now;
    EventsManager::Instance().EventTrigger("ScrrenSizeUpdate", now);
}

void AdaptiveMgr::ShowLock() {
    const char* lock = orientationLock ? "True" : "False";
    engine::LogInfo(std::string("lock = ") + lock);
    engine::LogInfo(std::string("lanscapeLeft = ") + (orientationLock ? "False" : "True"));
    engine::LogInfo(std::string("portrait = ") + (orientationLock ? "False" : "True"));
    engine::LogInfo(std::string("lanscapeRight = ") + (orientationLock ? "False" : "True"));
}

}  // namespace Adaptive
