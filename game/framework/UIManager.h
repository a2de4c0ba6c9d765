#pragma once
// The panel manager: every screen is a panel made from the template
// "UI/" + its class name and known by that name. It places panels on the
// main canvas's four layers, shows, finds and hides them by name, routes the
// back key to the top-most panel that takes it, and plays the panels' show
// and hide animations strictly one at a time.
//
// The canvas is bound lazily (the object tagged "MainCanvas", with children
// "bot", "mid", "top", "system"): lookups work before it exists, and showing
// a panel logs and does nothing until it does.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "game/base/SingletonBase.h"
#include "game/base/TypeName.h"
#include "game/framework/BasePanel.h"

class UIManager : public SingletonBase<UIManager> {
public:
    enum class UIM_layer { Top = 0, Mid = 1, Bottom = 2, System = 3 };

    UIManager();

    // Shows a panel on a layer; `callBack` gets it once shown (null when the
    // registered panel is not a T). A new copy whose panel is not a T is
    // logged and destroyed, and nothing is registered.
    template <typename T = BasePanel>
    void ShowPanel(const std::string& panelName, UIM_layer layer = UIM_layer::Bottom,
                   std::function<void(T*)> callBack = {}) {
        Show(panelName, Layer(layer), true, Class<T>(), Wrap<T>(std::move(callBack)));
    }
    // Shows a panel inside a container (the home screen's tabs).
    template <typename T = BasePanel>
    void ShowPanel(const std::string& panelName, engine::SceneObject* parent,
                   std::function<void(T*)> callBack = {}) {
        Show(panelName, parent, false, Class<T>(), Wrap<T>(std::move(callBack)));
    }
    // The registered panel of that name when it is a T.
    template <typename T = BasePanel>
    T* GetPanel(const std::string& panelName) const {
        auto it = pnlDictionary.find(panelName);
        return it == pnlDictionary.end() ? nullptr : dynamic_cast<T*>(it->second.Get());
    }
    // Registers a panel that already exists, under its object's name.
    template <typename T = BasePanel>
    void AddPanel(T* panel, UIM_layer /*layer*/ = UIM_layer::Mid) {
        Add(dynamic_cast<BasePanel*>(panel));
    }
    // Unregisters a panel and destroys it at the end of the frame.
    void HidePanel(const std::string& panelName);

    // The panel the back key reaches (null when none).
    BasePanel* GetCurrentPanel() const;
    void AddToPnlList(BasePanel* panel);
    // Queues a panel animation: one plays at a time, in order.
    void AddUiAinimation(engine::Sequence anim);
    // Withdraws a waiting animation (not the playing one).
    void RemoveUiAnimation(engine::Sequence anim);
    // Ends the playing animation and frees the slot.
    void SkipUiAnim(bool ifComplete);
    void PanelChangeHandle() {}

    // Pointer-event listeners on any control.
    static void AddCustomEventListener(engine::SceneObject* control, engine::PointerEventType type,
                                       std::function<void(const engine::PointerEventData&)> fn);
    static void ClearCustomEvent(engine::SceneObject* control);

    engine::SceneObject* GetLayerFather(UIM_layer layer) const;

    // The safe area's size and the 16:9 scale factors layouts use.
    static engine::Vec2 ScreenSzie() { return screenSize; }
    static float AspectRatio() { return screenSize.x > 0 ? screenSize.y / screenSize.x : 0; }
    static float GetWidthScale();
    static float GetHeightScale();
    static bool isPortrait() { return true; }
    float Height() const;
    float Width() const;

    // Whether a panel of that name is registered (the "board is open" test
    // is whether "GameUI" is).
    bool IsOpen(const std::string& panelName) const { return GetPanel(panelName) != nullptr; }

    std::map<std::string, engine::Weak<BasePanel>> pnlDictionary;
    std::vector<engine::Weak<BasePanel>> pnlList;
    std::deque<engine::Sequence> preparateSeqList;
    engine::Sequence playingSeq;
    engine::Weak<engine::SceneObject> canvasRect;
    // The main canvas's scaler (null until the canvas is bound).
    engine::Weak<engine::Canvas> canvasScaler;
    engine::Weak<engine::SceneObject> bot, mid, top, system;

private:
    template <typename T>
    static std::function<void(BasePanel*)> Wrap(std::function<void(T*)> cb) {
        if (!cb) return {};
        return [cb = std::move(cb)](BasePanel* p) { cb(dynamic_cast<T*>(p)); };
    }
    // The panel class a caller asks for: a test of a panel, and its name.
    struct PanelClass {
        bool (*fits)(BasePanel*);
        std::string (*name)();
    };
    template <typename T>
    static PanelClass Class() {
        return {[](BasePanel* p) { return dynamic_cast<T*>(p) != nullptr; }, &FullTypeName<T>};
    }
    bool BindCanvas();
    engine::SceneObject* Layer(UIM_layer layer);
    // A new copy whose panel is not of `wanted` is destroyed unregistered.
    void Show(const std::string& name, engine::SceneObject* parent, bool onLayer, PanelClass wanted,
              std::function<void(BasePanel*)> cb);
    void Add(BasePanel* panel);
    void OnEscapeDown(int);
    void OnScreenSizeUpdate(engine::Vec2);
    void ReadSafeArea();
    void Pump();

    static inline engine::Vec2 screenSize{1080, 1920};
};
