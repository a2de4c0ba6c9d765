/*
 * Runs the start-up splash: OnCreate prepares the canvas and theme, then OnStart starts the
 * spinner, the minimum wait and the loading routine. The routine holds the main scene back, runs
 * the player's data load in the same frame, then polls once a frame until the scene and the wait
 * are both ready. The load's done callback applies the settings and starts the fade. Scene objects
 * are held through weak handles, since they can go while a tween or the load still runs.
 */
#include "game/boot/SplashLoading.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/Scenes.h"
#include "engine/core/TemplateFields.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "game/boot/LaunchClock.h"
#include "game/data/DataMgr.h"
#include "game/framework/UIManager.h"

namespace {

std::string Elapsed() {
    return std::to_string(static_cast<long>(MillisSinceLaunch())) + " ms";
}

// The main canvas's system layer, where the splash fades over the panels.
engine::SceneObject* SystemLayer() {
    UIManager& ui = UIManager::Instance();
    // The UI manager's layer is preferred, then the one under the tagged canvas. The result is
    // null when neither exists, so the caller must test it.
    if (engine::SceneObject* layer = ui.GetLayerFather(UIManager::UIM_layer::System)) return layer;
    engine::SceneObject* main = engine::Engine::Get().FindWithTag("MainCanvas");
    return main ? main->Find("system") : nullptr;
}

}  // namespace

void SplashLoading::ReadFields(const engine::TemplateFields& f) {
    Loading = f.Object("Loading");
    splash = f.Object("splash");
    cg = f.Component<engine::CanvasGroup>("cg");
    scaler = f.Component<engine::Canvas>("scaler");
    auto it = f.Json().find("darkTheme");
    if (it == f.Json().end() || !it->is_array()) return;
    for (const auto& e : *it) {
        // Each entry is read like a component's fields, so its paths are the template's.
        engine::TemplateFields entry(e, f.Self(), f.Root(), "darkTheme");
        DarkColor dark{entry.Component<engine::Graphic>("graphic"), engine::Color::White()};
        // An entry needs both a graphic and a readable colour; without the colour, the white
        // placeholder would be painted over the picture.
        if (dark.graphic && entry.Read("color", dark.color)) darkTheme.push_back(dark);
    }
}

void SplashLoading::OnCreate() {
    canvas = Object();
    // Only the canvas outlives the change to the main scene; the splash on
    // it goes at the end of the fade.
    Object()->SetSurvivesSceneChange(true);
    Adaptation();
    UpdateTheme();
}

void SplashLoading::UpdateTheme() {
    if (!DataMgr::Instance().isBlackTheme) return;
    for (const DarkColor& e : darkTheme)
        if (engine::Graphic* g = e.graphic.Get()) g->SetColor(e.color);
}

void SplashLoading::OnStart() {
    SplashAnim();
    UpdateSplashScale();
    engine::StartRoutine(this, LoadSceneByAsync());
}

void SplashLoading::Adaptation() {
    if (engine::Canvas* c = scaler.Get())
        c->SetReferenceResolution(engine::Canvas::kReferenceResolution);
}

void SplashLoading::SplashAnim() {
    StartRotation();
    // Only raises a flag that LoadSceneByAsync polls, so a slow load simply outlasts the wait.
    splashSeq = engine::tween::DelayedCall(kSplashSeconds, [this] { isAnimComplete = true; });
    splashSeq.SetLink(Object());
}

void SplashLoading::StartRotation() {
    engine::SceneObject* spinner = Loading.Get();
    if (!spinner) return;
    // A turn of 360 degrees in 2 s is 180 a second. It ends in the pose it began from, so with
    // linear easing the restart shows no jump.
    CicleLoading =
        engine::tween::LocalRotate(spinner, -360, kTurnSeconds, engine::RotateMode::Beyond360)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart);
    // Dies with the splash canvas as well as with the spinner itself.
    CicleLoading.SetLink(Object());
}

void SplashLoading::RestartRotation() {
    // The old turn loops forever, so it is killed before its handle is overwritten; otherwise two
    // tweens would drive one spinner.
    CicleLoading.Kill();
    if (engine::SceneObject* spinner = Loading.Get()) spinner->rect().SetLocalRotation(0);
    StartRotation();
}

void SplashLoading::UpdateSplashScale() {
    engine::SceneObject* s = splash.Get();
    engine::Canvas* c = scaler.Get();
    if (!s || !c) return;
    const engine::Vec2 canvasSize = c->size(), own = s->rect().size();
    const bool byWidth = canvasSize.x != engine::Canvas::kReferenceResolution.x;
    // For a canvas of 1200 x 1920 and a splash of 1080 x 1920, width decides: 1200 / 1080 is about
    // 1.11. For a canvas of 1080 x 2400, height decides: 2400 / 1920 = 1.25. One factor serves
    // both axes, so the picture keeps its proportions.
    const float from = byWidth ? own.x : own.y, to = byWidth ? canvasSize.x : canvasSize.y;
    if (from <= 0 || to <= 0) {
        engine::LogWarning("SplashLoading: no size to scale the splash by");
        return;
    }
    s->rect().SetLocalScale({to / from, to / from, 0});
}

engine::Routine SplashLoading::LoadSceneByAsync() {
    // The first frame shows the splash alone.
    co_await engine::NextFrame();
    async = engine::Scenes::LoadAsync(kMainScene);
    if (!async) {
        engine::LogError("SplashLoading: the main scene cannot be loaded");
        co_return;
    }
    // Held before the data load begins, so the main scene cannot take over while the data is still
    // being read.
    async->SetAllowSceneActivation(false);
    engine::Weak<SplashLoading> self(this);
    async->OnDone([self] {
        if (SplashLoading* me = self.Get()) me->OnMainSceneActive();
    });
    if (LoadData) LoadData();
    if (!DataMgr::Instance().isInitialized)
        engine::LogError("SplashLoading: the player's data load did not finish; defaults are used");
    engine::LogInfo("player data loaded after " + Elapsed());
    while (!async->IsDone()) {
        // While activation is held, a progress of 0.9 counts as ready; waiting for 1 could wait
        // forever. The last test makes the release and its log line happen once.
        if (async->progress() >= 0.9f && isAnimComplete && !async->allowSceneActivation()) {
            async->SetAllowSceneActivation(true);
            engine::LogInfo("main scene allowed in after " + Elapsed());
        }
        co_await engine::NextFrame();
    }
}

void SplashLoading::OnMainSceneActive() {
    if (MainSceneActive) MainSceneActive();
    engine::LogInfo("settings applied after " + Elapsed());
    SplashDisappear();
}

void SplashLoading::SplashDisappear() {
    engine::SceneObject* s = splash.Get();
    engine::Weak<engine::SceneObject> spinner = Loading, picture = splash, root = canvas;
    // Captures weak handles by value and not `this`, because the lambda destroys the object this
    // component sits on.
    auto gone = [spinner, picture, root] {
        if (engine::SceneObject* l = spinner.Get()) l->SetActive(false);
        if (engine::SceneObject* p = picture.Get()) engine::Destroy(p);
        if (engine::SceneObject* r = root.Get()) engine::Destroy(r);
    };
    engine::CanvasGroup* group = cg.Get();
    if (!s || !group) {
        gone();
        return;
    }
    if (engine::SceneObject* layer = SystemLayer()) {
        s->SetParent(layer, false);
        s->rect().SetLocalPosition({0, 0, 0});
    } else {
        engine::LogWarning("SplashLoading: no system layer; the splash fades where it is");
    }
    // The fade stops at alpha 0.2, not 0; `gone` then removes what is left in one step.
    engine::tween::Fade(group, kFadeAlpha, kFadeSeconds).SetLink(s).OnComplete(gone);
}
