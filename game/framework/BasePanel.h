#pragma once
// The base of every screen and dialog. It binds the panel's buttons and
// toggles to OnBtnClick / OnToggleValueChange by their object names, holds
// the theme lists, and gives every panel the same show and hide contract
// with the panel manager:
//
//   ShowMe:  build the entrance sequence, listen to "UpdateTheme", then
//            AddUiAnimation(seq, false)
//   HideMe:  build the exit sequence whose completion calls
//            UIManager::HidePanel(name), stop listening, AddUiAnimation
//
// While a panel's animation plays its canvas group takes no input. A hide
// already under way is not started again: a second back key during a hide
// animation does nothing. An exit animation that is killed before its end
// (a tween cleared, the slot skipped) completes the hide all the same.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/AdaptiveElement.h"
#include "game/framework/ThemeEntries.h"

class BasePanel : public engine::Component {
public:
    // Controls found under the panel, by their object's name.
    std::map<std::string, std::vector<engine::Weak<engine::Component>>> ctrlDictionary;
    bool pauseOnShow = false;
    bool withoutEscBtn = false;
    engine::Weak<Adaptive::AdaptiveElement> adaptive;
    engine::Sequence nowSeq;
    engine::Weak<engine::CanvasGroup> cG;
    std::vector<ImageColorEntry> ImageThemeChangeItems;
    std::vector<TextColorEntry> TextThemeChangeItems;
    std::vector<SpriteEntry> SpriteThemeChangeItems;

    // What pausing the board timer means; the board fills it in.
    static inline std::function<void()> PauseBoardTimer;

    // Applies the per-orientation layout of the current orientation.
    virtual void DoAdaptive();
    virtual void OnOrienChange(int /*index*/) {}
    // Shows the panel (the base pauses the board timer when pauseOnShow).
    virtual void ShowMe();
    // Repaints from the player's stored theme; the argument is not used.
    virtual void UpdateTheme(bool /*v*/) {}
    // Starts hiding the panel (the base marks a hide as under way).
    virtual void HideMe();
    virtual void OnBtnClick(const std::string& /*btnName*/) {}
    virtual void OnToggleValueChange(const std::string& /*toggleName*/, bool /*value*/) {}
    // The back key: hides the panel, unless a hide is already under way.
    virtual void OnEscape();

    // True from the first HideMe until the panel is gone.
    bool HidePending() const { return hidePending_; }

    // Binds every control under the panel (inactive ones too).
    void GetAllControllor();
    // The first control of type T listed under `objname`.
    template <typename T>
    T* GetControler(const std::string& objname) const {
        auto it = ctrlDictionary.find(objname);
        if (it == ctrlDictionary.end()) return nullptr;
        for (auto& c : it->second)
            if (auto* t = dynamic_cast<T*>(c.Get())) return t;
        return nullptr;
    }

    // Submits a show or hide animation to the panel manager's queue.
    void AddUiAnimation(engine::Sequence anim, bool interactable);
    void RemoveUiAnimation(engine::Sequence anim);
    // A click on `btn` turns its image white again.
    void MaskDiffusion(engine::SceneObject* btn);
    void OnButtonRelease(engine::SceneObject* btn);
    void SwapDark() { ApplyTheme(true); }
    void SwapWhite() { ApplyTheme(false); }
    // Applies the three theme lists for a theme.
    void ApplyTheme(bool dark);

    // Template fields: pauseOnShow, withoutEscBtn, cG, and the theme lists
    // "imageTheme" [{image, color}], "textTheme" [{text, white, dark}],
    // "spriteTheme" [{image, white, dark}].
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnCreate() override;

    // Listens to "UpdateTheme" with this panel's UpdateTheme, once.
    void ListenTheme();
    void UnlistenTheme();

private:
    template <typename T>
    void FindeChildrenControl();
    // Completes a hide whose exit animation was killed before its end.
    void FinishCutHide();

    bool hidePending_ = false;
};
