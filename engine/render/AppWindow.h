#pragma once
// The desktop host: a portrait window that keeps the game's aspect
// (letterboxed when the window has another shape), SDL's events turned into
// engine input, frames at the target rate, and drawing only when something
// on screen changed. A phone port replaces this file.

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

struct WindowSettings {
    std::string title = "Numgrid";
    int width = 540, height = 960;      // window size in points at start
    Vec2 aspect{1080, 1920};            // the shape the game is drawn in
    Color background = Color::Black();  // the bars beside the game
    bool sound = true;                  // open the mixer (else the silent device)
    // Run without a display: SDL's dummy video driver and the silent device.
    // Without it, a machine with no display is refused (see Open).
    bool headless = false;
};

class AppWindow {
public:
    // Opens the window, its renderer and (when asked) the sound; null
    // (logged) when there is no display. Unless headless, or SDL_VIDEODRIVER
    // names a driver, a machine with neither DISPLAY nor WAYLAND_DISPLAY, or
    // one where SDL only finds its offscreen or dummy driver, has no display.
    static std::unique_ptr<AppWindow> Open(const WindowSettings& settings);
    ~AppWindow();
    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;

    // One frame: events, one engine tick of `dt` seconds, a draw when dirty.
    // False once the player closed the window (or RequestQuit was called).
    bool RunFrame(float dt);
    // Runs frames at the engine's target frame rate until the window closes.
    void Run();
    void RequestQuit() { quit_ = true; }
    // Leaves to the desktop, as a phone goes back to its home screen.
    void Minimize();
    // Runs `fn` once, right after the first frame has been shown.
    void OnFirstFrameShown(std::function<void()> fn) { firstShown_ = std::move(fn); }

    // The part of the window the game is drawn in (window pixels, y down).
    const SDL_Rect& canvasArea() const { return area_; }
    SDL_Window* window() const { return window_; }

    // The largest rectangle of `aspect` centred in a window of `window` pixels.
    static SDL_Rect Letterbox(Vec2 window, Vec2 aspect);
    // When the frame after one due at `due` is due (seconds), at `now`,
    // for frames `frame` seconds apart: never in the past.
    static double NextFrameDue(double due, double now, double frame);
    // A window pixel (y down) as a screen point of the game (y up, from the
    // lower-left corner of `area`).
    static Vec2 WindowToScreen(Vec2 pixel, const SDL_Rect& area);

private:
    AppWindow() = default;
    void HandleEvent(const SDL_Event& e);
    // Re-reads the drawable size and tells the canvases when it changed.
    void Relayout();
    Vec2 ToScreen(float windowX, float windowY) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    WindowSettings settings_;
    SDL_Rect area_{0, 0, 0, 0};
    Vec2 pixelsPerPoint_{1, 1};
    bool quit_ = false;
    bool minimized_ = false;
    bool software_ = false;  // SDL's software renderer, on the window's surface
    float sinceDraw_ = 0;    // seconds since the last drawn frame
    std::function<void()> firstShown_;
};

// Opens the window, runs `start` once with it (it builds the first scene),
// then runs frames until the window closes, and shuts the engine down before
// the sound and the window go. Returns the process exit code: 1 without a
// display.
int RunGameWindow(const WindowSettings& settings, const std::function<void(AppWindow&)>& start);

}  // namespace engine
