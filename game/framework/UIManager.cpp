/*
 * Keeps the register of open panels and the queue of their animations. Showing a panel either
 * wakes the registered one or loads a template, checks its class, registers it and then runs its
 * show steps. The name map answers lookups, while pnlList holds just the panels that the back key
 * may reach. Animations share one playing slot: a kill callback frees it, and the per-frame Pump
 * starts the next in line. The canvas and panels are held weakly, so handles are tested before
 * use.
 */
#include "game/framework/UIManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "game/base/EventsManager.h"
#include "game/base/MonoController.h"
#include "game/base/ResManager.h"

namespace {
// Puts a panel at its parent's origin, unscaled, with no edge offsets, so
// that it fills the layer it is in.
void FillParent(engine::RectTransform& r) {
    r.SetLocalPosition({0, 0, 0});
    r.SetLocalScale({1, 1, 1});
    r.SetOffsetMin({0, 0});
    r.SetOffsetMax({0, 0});
}

// `fmt` must hold exactly one floating-point conversion; text beyond 63 characters is cut off.
std::string Format(const char* fmt, float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}
}  // namespace

UIManager::UIManager() {
    // May find no canvas yet. The result is ignored because Layer tries again at each request for
    // a layer.
    BindCanvas();
    EventsManager::Instance().AddEventsListener(
        "ScrrenSizeUpdate", Callback<engine::Vec2>::Bind(this, &UIManager::OnScreenSizeUpdate));
    // Event names are plain text, so a listener's spelling has to match the name that is raised.
    EventsManager::Instance().AddEventsListener(
        "OnEscapeDown", Callback<int>::Bind(this, &UIManager::OnEscapeDown));
    MonoController::Instance().AddUpdateListener(Callback<>::Bind(this, &UIManager::Pump));
}

bool UIManager::BindCanvas() {
    // Binding is done once per canvas: the weak handle empties if the canvas is destroyed, and the
    // next call then binds a new one.
    if (canvasRect) return true;
    engine::Engine& e = engine::Engine::Get();
    engine::SceneObject* canvas = e.FindWithTag("MainCanvas");
    if (!canvas) return false;
    // Only a root object is marked to outlive the scene; one with a parent is left as it is.
    if (!canvas->Parent()) canvas->SetSurvivesSceneChange(true);
    if (engine::SceneObject* events = e.FindWithTag("MainEventSystem"); events && !events->Parent())
        events->SetSurvivesSceneChange(true);
    canvasRect = canvas;
    bot = canvas->Find("bot");
    mid = canvas->Find("mid");
    top = canvas->Find("top");
    system = canvas->Find("system");
    canvasScaler = canvas->GetComponent<engine::Canvas>();
    if (engine::Canvas* c = canvasScaler.Get()) c->SetReferenceResolution({1080, 1920});
    ReadSafeArea();
    engine::LogInfo("ScreenSize = " + Format("(%.1f, ", screenSize.x) +
                    Format("%.1f)", screenSize.y));
    engine::LogInfo("AspectRatio = " + Format("%g", AspectRatio()));
    return true;
}

void UIManager::ReadSafeArea() {
    engine::SceneObject* canvas = canvasRect.Get();
    auto* c = canvas ? canvas->GetComponent<engine::Canvas>() : nullptr;
    // Without a canvas component the full screen size of the main camera stands in for the safe
    // area.
    screenSize = c ? c->SafeArea().Size() : engine::Engine::Get().MainCamera().ScreenSize();
}

void UIManager::OnScreenSizeUpdate(engine::Vec2) {
    // The size sent with the event is ignored, and the safe area is read afresh.
    ReadSafeArea();
}

float UIManager::GetWidthScale() {
    // The ratio is height over width and 1.7777778 is 16:9. A 1080 x 2400 area gives 2.2222, so
    // this returns 1.25 while GetHeightScale returns 1; at 1080 x 1440 this returns 1 and
    // GetHeightScale 1.3333.
    return std::max(1.0f, AspectRatio() / 1.7777778f);
}

float UIManager::GetHeightScale() {
    float ratio = AspectRatio();
    // A ratio of 0 means the width is not positive; the test avoids dividing by it.
    return ratio > 0 ? std::max(1.0f, 1.7777778f / ratio) : 1.0f;
}

float UIManager::Height() const {
    engine::SceneObject* c = canvasRect.Get();
    return c ? c->rect().size().y : 0;
}

float UIManager::Width() const {
    engine::SceneObject* c = canvasRect.Get();
    return c ? c->rect().size().x : 0;
}

// A pure lookup that does not bind the canvas, so it returns null for a layer that is not bound.
engine::SceneObject* UIManager::GetLayerFather(UIM_layer layer) const {
    switch (layer) {
        case UIM_layer::Top:
            return top.Get();
        case UIM_layer::Mid:
            return mid.Get();
        case UIM_layer::Bottom:
            return bot.Get();
        case UIM_layer::System:
            return system.Get();
    }
    return nullptr;
}

engine::SceneObject* UIManager::Layer(UIM_layer layer) {
    BindCanvas();
    // Any value that is not another layer shows on the bottom one.
    engine::SceneObject* father = GetLayerFather(layer);
    // The bottom layer also stands in for a named layer the canvas does not have. Null is left
    // only when that is absent too, and Show then logs it.
    return father ? father : bot.Get();
}

void UIManager::Show(const std::string& name, engine::SceneObject* parent, bool onLayer,
                     PanelClass wanted, std::function<void(BasePanel*)> cb) {
    // A panel already registered is shown again where it is: `parent` and `wanted` are not looked
    // at, and its place among its siblings does not change. On a layer the theme is applied before
    // the callback, in a container after it.
    if (BasePanel* panel = GetPanel(name)) {
        panel->ShowMe();
        if (onLayer) {
            panel->UpdateTheme(false);
            if (cb) cb(panel);
        } else {
            if (cb) cb(panel);
            panel->UpdateTheme(false);
        }
        return;
    }
    if (!parent) {
        engine::LogError("Show panel " + name + ": the main canvas is not there yet");
        return;
    }
    engine::SceneObject* obj =
        ResManager::Instance().Load<engine::SceneObject>("UI/" + name, parent);
    if (!obj) return;  // logged as a missing resource
    FillParent(obj->rect());
    // GetCurrentPanel takes a layer's last child as the top-most, so a new panel has to be placed
    // there.
    obj->SetAsLastSibling();
    obj->SetName(name);
    BasePanel* panel = obj->GetComponent<BasePanel>();
    if (!panel) {
        engine::LogError("Panel template UI/" + name + " has no panel component");
        engine::Destroy(obj);
        return;
    }
    // Checked before the panel is registered, so a wrong class leaves nothing to undo but the copy
    // itself.
    if (!wanted.fits(panel)) {
        engine::LogError("Panel template UI/" + name + " holds no " + wanted.name() +
                         "; it is not shown");
        engine::Destroy(obj);
        return;
    }
    // Registered before any show step runs, so ShowMe and the callback can already find the panel
    // by name.
    pnlDictionary[name] = panel;
    AddToPnlList(panel);
    // ShowMe or the callback may destroy the panel, so the weak handle is tested again before each
    // step that follows them.
    engine::Weak<BasePanel> alive(panel);
    if (onLayer) {
        panel->ShowMe();
        if (alive) panel->DoAdaptive();
        if (alive && cb) cb(panel);
        if (alive) panel->UpdateTheme(false);
    } else {
        // In a container the callback comes first, so the caller can set the panel up before it
        // adapts and shows. On a layer it comes after both.
        if (cb) cb(panel);
        if (alive) panel->DoAdaptive();
        if (alive) panel->ShowMe();
        if (alive) panel->UpdateTheme(false);
    }
    PanelChangeHandle();
}

// Registers and stretches the panel but does not call ShowMe, DoAdaptive or UpdateTheme. When
// another panel holds the name, that one stays registered.
void UIManager::Add(BasePanel* panel) {
    if (!panel) {
        engine::LogWarning("Add panel not found");
        return;
    }
    const std::string& name = panel->Object()->name();
    if (BasePanel* existing = GetPanel(name)) {
        if (existing != panel) engine::LogWarning("Add panel already exist");
        return;  // registering the same panel again changes nothing
    }
    FillParent(panel->Object()->rect());
    pnlDictionary[name] = panel;
    AddToPnlList(panel);
}

void UIManager::HidePanel(const std::string& panelName) {
    auto it = pnlDictionary.find(panelName);
    if (it == pnlDictionary.end()) return;
    BasePanel* panel = it->second.Get();
    // Also sweeps out entries whose panels have died. The object lasts until the end of the frame,
    // and being off this list is what keeps the back key from reaching it meanwhile.
    std::erase_if(pnlList,
                  [&](const engine::Weak<BasePanel>& p) { return !p || p.Get() == panel; });
    pnlDictionary.erase(it);
    if (panel) engine::Destroy(panel->Object());
}

void UIManager::AddToPnlList(BasePanel* panel) {
    // A panel marked withoutEscBtn stays out of the list, so the back key does not reach it.
    if (!panel || panel->withoutEscBtn) return;
    for (auto& p : pnlList)
        if (p.Get() == panel) return;
    pnlList.emplace_back(panel);
}

BasePanel* UIManager::GetCurrentPanel() const {
    // Any child on the top layer hides the bottom one from the back key; the mid and system layers
    // are not considered. Only the last child counts: if it is no listed panel the result is null,
    // with no search further down.
    engine::SceneObject* layer = top && top->ChildCount() > 0 ? top.Get() : bot.Get();
    if (!layer || layer->ChildCount() == 0) return nullptr;
    engine::SceneObject* last = layer->Child(layer->ChildCount() - 1);
    BasePanel* panel = last->GetComponent<BasePanel>();
    if (!panel) return nullptr;
    for (auto& p : pnlList)
        if (p.Get() == panel) return panel;
    return nullptr;
}

void UIManager::OnEscapeDown(int) {
    if (BasePanel* panel = GetCurrentPanel()) panel->OnEscape();
}

void UIManager::AddUiAinimation(engine::Sequence anim) {
    if (!anim.IsActive()) return;
    // Completing or being killed both end the animation's life: the slot is
    // freed (or the waiting entry dropped) either way.
    anim.OnKill([this, anim] {
        // The captured handle tells the two cases apart: the playing animation gives up the slot,
        // and a waiting one leaves the queue.
        if (playingSeq == anim) {
            playingSeq = {};
        } else {
            std::erase(preparateSeqList, anim);
        }
    });
    if (playingSeq.IsActive()) {
        // Holds the animation still until Pump reaches it. With A playing, B and then C wait here
        // and play in that order.
        anim.Pause();
        preparateSeqList.push_back(anim);
    } else {
        playingSeq = anim;
        anim.Play();
    }
}

void UIManager::RemoveUiAnimation(engine::Sequence anim) {
    // Dropped from the queue but not killed, so Pump will no longer start it.
    std::erase(preparateSeqList, anim);
}

void UIManager::SkipUiAnim(bool ifComplete) {
    engine::Sequence playing = playingSeq;
    // Emptied before the kill, so the kill callback finds no match in the slot and cannot clear an
    // animation that was put there in the meantime.
    playingSeq = {};
    if (playing.IsActive()) playing.Kill(ifComplete);
}

// Runs every frame. A freed slot is filled from here, not from the kill callback, so the next
// animation does not start inside the end of the last one.
void UIManager::Pump() {
    if (playingSeq.IsActive()) return;
    while (!preparateSeqList.empty()) {
        engine::Sequence next = preparateSeqList.front();
        preparateSeqList.pop_front();
        // Entries that are no longer active are passed over in the same call, so they cost no
        // extra frame; the first active one takes the slot.
        if (!next.IsActive()) continue;
        playingSeq = next;
        next.Play();
        return;
    }
}

void UIManager::AddCustomEventListener(engine::SceneObject* control, engine::PointerEventType type,
                                       std::function<void(const engine::PointerEventData&)> fn) {
    if (!control) return;
    auto* trigger = control->GetComponent<engine::PointerEvents>();
    // One component serves the whole control, so further listeners join the earlier ones.
    if (!trigger) trigger = control->AddComponent<engine::PointerEvents>();
    trigger->AddListener(type, std::move(fn));
}

void UIManager::ClearCustomEvent(engine::SceneObject* control) {
    if (!control) return;
    // Clears the listeners of every event type on the control, whoever added them; the component
    // itself stays.
    if (auto* trigger = control->GetComponent<engine::PointerEvents>())
        trigger->RemoveAllListeners();
}
