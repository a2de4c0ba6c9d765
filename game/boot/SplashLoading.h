#pragma once
// The splash scene's component: the first thing drawn. It shows the splash
// with its turning spinner for at least 0.75 s while the main scene
// "MainScene" loads with its activation held and the player's data is read,
// lets the main scene in once all three are ready, applies the settings
// before the main scene's entry opens the first screen, and fades the splash
// out over the panels.
//
// The data load waits for the frame after the first, so the splash is on
// screen before anything heavy runs. Only the theme choice is read before
// the first frame (start-up does it), so the splash is drawn in the player's
// theme from the start: light on a very first start.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Graphic;
class SceneLoad;
class SceneObject;
class TemplateFields;
}  // namespace engine

class SplashLoading : public engine::Component {
public:
    // The shortest time the splash shows, one turn of the spinner, and the
    // fade at the end.
    static constexpr float kSplashSeconds = 0.75f;
    static constexpr float kTurnSeconds = 2.0f;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kFadeAlpha = 0.2f;
    // The main scene it loads.
    static constexpr const char* kMainScene = "MainScene";

    // ---- Template references ----
    // The spinner, the splash object that fades (its canvas group) and the
    // splash canvas with its scaler (the component's own object).
    engine::Weak<engine::SceneObject> Loading, splash, canvas;
    engine::Weak<engine::CanvasGroup> cg;
    engine::Weak<engine::Canvas> scaler;
    // What the dark theme repaints: each picture or text with its dark
    // colour. The template's own colours are the light theme's.
    struct DarkColor {
        engine::Weak<engine::Graphic> graphic;
        engine::Color color;
    };
    std::vector<DarkColor> darkTheme;

    // ---- Run time ----
    // The main scene's load operation.
    std::shared_ptr<engine::SceneLoad> async;
    // The shortest splash time has passed.
    bool isAnimComplete = false;
    // The 0.75 s wait and the spinner's endless turn (dies with the splash).
    engine::Tween splashSeq, CicleLoading;

    // The player's data load that runs behind the splash (start-up sets it;
    // empty loads nothing), and the work once the main scene is active, in
    // its first frame before its entry (the settings).
    static inline std::function<void()> LoadData;
    static inline std::function<void()> MainSceneActive;

    // The splash canvas's reference resolution, 1080 x 1920.
    void Adaptation();
    // Starts the spinner and the 0.75 s splash wait.
    void SplashAnim();
    // Scales the splash to the canvas: by width when the canvas is not 1080
    // wide, else by height.
    void UpdateSplashScale();
    // The timed load: the main scene held, the data read, activation allowed
    // once the data, the scene and the splash time are all there.
    engine::Routine LoadSceneByAsync();
    // Moves the splash onto the main canvas's system layer, fades it and
    // destroys it with the splash canvas.
    void SplashDisappear();
    // Starts the spinner's turn again from the beginning.
    void RestartRotation();
    // Paints the splash in the player's theme (`DataMgr.isBlackTheme`); it
    // runs once, as the splash is built.
    void UpdateTheme();

    // "Loading", "splash", "cg" and "scaler" by path, and "darkTheme"
    // [{graphic, color}]; the canvas is the component's own object.
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    // The spinner's turn.
    void StartRotation();
    // The main scene is active: its first frame, before its entry.
    void OnMainSceneActive();
};
