/*
 * Opens the SDL window, feeds its events to the engine and draws the engine's frames into it. Open
 * sets up video, window, renderer and sound in that order, then Relayout works out the letterboxed
 * area that both drawing and pointer positions depend on. Run paces the loop, and each RunFrame
 * drains the events, ticks the engine and draws only when there is a reason to. RunGameWindow ties
 * these together, from opening to the order of shutdown.
 */
#include "engine/render/AppWindow.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/RendererChoice.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Other buttons give -1, which HandleEvent takes as a sign to drop the event.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

bool IsSet(const char* name) {
    const char* v = SDL_getenv(name);
    return v && *v;
}

// Drivers that draw into memory: running on one means there is no screen.
bool IsVirtualDriver(const char* name) {
    return name && (SDL_strcmp(name, "offscreen") == 0 || SDL_strcmp(name, "dummy") == 0);
}

// The index of SDL's render driver called `name`, or -1.
int RenderDriverIndex(const std::string& name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
    }
    return -1;
}

// The window's renderer as `choice` says, else whichever SDL can make.
SDL_Renderer* CreateRenderer(SDL_Window* window, const RendererChoice& choice) {
    SDL_Renderer* made = nullptr;
    if (choice.software) {
        // Without this, SDL puts the window's surface on an OpenGL texture,
        // starting the very GL driver the software renderer is chosen to avoid.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // If SDL lists no driver of that name the index is -1, which leaves SDL to pick one that
        // fits the flags.
        made = SDL_CreateRenderer(window, RenderDriverIndex("software"), SDL_RENDERER_SOFTWARE);
    } else {
        // SDL tries a driver named by SDL_RENDER_DRIVER first.
        made = SDL_CreateRenderer(window, -1, choice.driver.empty() ? SDL_RENDERER_ACCELERATED : 0);
    }
    // Last resort for both branches: a failed accelerated or named driver still ends in software
    // drawing if SDL can provide it.
    if (!made) made = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return made;
}

}  // namespace

// With a frame of 0.02 and a last due time of 1.00, the next is 1.02 if now is 1.01, but 1.05 if
// now is already 1.05.
double AppWindow::NextFrameDue(double due, double now, double frame) {
    due += frame;
    // A frame that ran long is not made up for by hurrying the next ones.
    return due < now ? now : due;
}

// Finds the largest centred rectangle of the wanted aspect. A 1000 x 500 window with aspect 9:16
// is wider than 0.5625, so the height stays 500, the width becomes 281 and x is (1000 - 281) / 2 =
// 359. Sizes that are not positive give an empty rectangle, which also keeps the divisions below
// valid.
SDL_Rect AppWindow::Letterbox(Vec2 window, Vec2 aspect) {
    if (window.x <= 0 || window.y <= 0 || aspect.x <= 0 || aspect.y <= 0) return {0, 0, 0, 0};
    float want = aspect.x / aspect.y;
    int w = static_cast<int>(window.x), h = static_cast<int>(window.y);
    if (window.x / window.y > want)
        w = std::max(1, static_cast<int>(std::lround(window.y * want)));
    else
        h = std::max(1, static_cast<int>(std::lround(window.x / want)));
    return {(static_cast<int>(window.x) - w) / 2, (static_cast<int>(window.y) - h) / 2, w, h};
}

// Window y runs down from the top and screen y up from the bottom of the area. With the area {359,
// 0, 281, 500}, the point (400, 100) becomes (41, 400). Points on the bars come out beyond the
// area's bounds and are not clamped.
Vec2 AppWindow::WindowToScreen(Vec2 p, const SDL_Rect& area) {
    return {p.x - area.x, static_cast<float>(area.h) - (p.y - area.y)};
}

std::unique_ptr<AppWindow> AppWindow::Open(const WindowSettings& settings) {
    constexpr const char* kNoDisplay =
        "Window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); run with --headless "
        "to play without a window";
    // A driver named by the user is taken at their word: both checks for a missing display are
    // skipped.
    bool chosen = IsSet("SDL_VIDEODRIVER");
    if (settings.headless) {
        // SDL picks its video driver during initialisation, so the hint has to be set before that.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    } else if (!chosen && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        LogError(kNoDisplay);
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        LogError(std::string("Window: no display: ") + SDL_GetError());
        return nullptr;
    }
    // Initialisation can succeed on a driver without a screen. Unless that was asked for, it
    // counts as having no display.
    if (!settings.headless && !chosen && IsVirtualDriver(SDL_GetCurrentVideoDriver())) {
        LogError(kNoDisplay);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // From here on an early return destroys the half-opened window through ~AppWindow, which is
    // why that checks each handle.
    std::unique_ptr<AppWindow> app(new AppWindow());
    app->settings_ = settings;
    // SDL reads this hint when a texture is created, so it is set before there is a renderer to
    // create any.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    app->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!app->window_) {
        LogError(std::string("Window: cannot open: ") + SDL_GetError());
        return nullptr;
    }
    const char* userDriver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const char* videoDriver = SDL_GetCurrentVideoDriver();
    RendererChoice choice = ChooseRenderer(userDriver ? userDriver : "",
                                           videoDriver ? videoDriver : "", FindGpuDevices());
    app->sdl_ = CreateRenderer(app->window_, choice);
    if (!app->sdl_) {
        LogError(std::string("Window: no renderer: ") + SDL_GetError());
        return nullptr;
    }
    // The fallback in CreateRenderer may have made something other than the choice, so software_
    // is read from the renderer itself.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(app->sdl_, &info);
    app->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    LogInfo(std::string("Window: renderer ") + (info.name ? info.name : "?") + " (" +
            choice.reason + ")");
    app->renderer_ = std::make_unique<Renderer>(app->sdl_);
    if (settings.sound && !settings.headless) {
        // When no mixer can be opened the audio device already in use stays, and the game goes on.
        if (auto mixer = MixerAudioDevice::Open()) AudioDevice::Use(std::move(mixer));
    }
    // Sets area_ and pixelsPerPoint_ before the first event or frame uses them.
    app->Relayout();
    LogInfo("Window: opened " + std::to_string(settings.width) + " x " +
            std::to_string(settings.height));
    return app;
}

AppWindow::~AppWindow() {
    // Taken down in reverse order of creation: renderer_ works on sdl_, and sdl_ belongs to the
    // window.
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
}

void AppWindow::Relayout() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdl_, &dw, &dh);
    if (ww <= 0 || wh <= 0 || dw <= 0 || dh <= 0) return;  // minimised
    // On a high-density display the output has more pixels than the window has points: 1600 pixels
    // over 800 points gives 2.
    pixelsPerPoint_ = {static_cast<float>(dw) / ww, static_cast<float>(dh) / wh};
    SDL_Rect area = Letterbox({static_cast<float>(dw), static_cast<float>(dh)}, settings_.aspect);
    // The canvas hears only of a new size. Widening a window that already has side bars just
    // shifts the area, which needs no more than a redraw.
    bool resized = area.w != area_.w || area.h != area_.h;
    area_ = area;
    if (resized)
        Canvas::ScreenSizeChanged({static_cast<float>(area_.w), static_cast<float>(area_.h)});
    Engine::Get().MarkDirty();
}

// SDL reports positions in window points but area_ is in pixels, so the scaling comes first.
Vec2 AppWindow::ToScreen(float x, float y) const {
    return WindowToScreen({x * pixelsPerPoint_.x, y * pixelsPerPoint_.y}, area_);
}

void AppWindow::HandleEvent(const SDL_Event& e) {
    Engine& engine = Engine::Get();
    switch (e.type) {
        case SDL_QUIT:
            engine.SendQuit();
            // RunFrame stops on this flag before ticking, so SendQuit is not repeated there.
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    Relayout();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    engine.MarkDirty();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine.SendFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    engine.SendFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimized_ = true;
                    engine.SendPause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    // SDL also sends this event when a maximised window returns to normal size, so
                    // the pause is lifted only if minimising began one.
                    if (minimized_) engine.SendPause(false);
                    minimized_ = false;
                    Relayout();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the finger events carry it
            int button = ButtonIndex(e.button.button);
            if (button < 0) break;
            Vec2 p = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN)
                Input::QueuePointerDown(p, button);
            else
                Input::QueuePointerUp(p, button);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::QueuePointerMove(
                ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            int ww = 0, wh = 0;
            // Finger positions come as fractions of the window, so 0.5 in a window 800 points wide
            // becomes 400, the unit ToScreen expects.
            SDL_GetWindowSize(window_, &ww, &wh);
            Vec2 p = ToScreen(e.tfinger.x * ww, e.tfinger.y * wh);
            if (e.type == SDL_FINGERDOWN)
                Input::QueuePointerDown(p);
            else if (e.type == SDL_FINGERUP)
                Input::QueuePointerUp(p);
            else
                Input::QueuePointerMove(p);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            // A flipped direction means SDL reports the amounts with reversed sign; multiplying by
            // -1 turns them back.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::QueueWheel(ToScreen(static_cast<float>(x), static_cast<float>(y)),
                              {e.wheel.preciseX * flip, e.wheel.preciseY * flip});
            break;
        }
        case SDL_TEXTINPUT:
            Input::QueueText(e.text.text);
            break;
        case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    if (!e.key.repeat) Input::QueueBack();
                    break;
                case SDLK_BACKSPACE:
                    Input::QueueErase();  // held down, it goes on erasing
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    if (!e.key.repeat) Input::QueueEnter();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

bool AppWindow::RunFrame(float dt) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    if (quit_) return false;
    Engine& engine = Engine::Get();
    engine.Tick(dt);
    // The game asked to quit during the tick. This frame may still be drawn, and the return value
    // then ends the loop.
    if (engine.QuitRequested() && !quit_) {
        engine.SendQuit();
        quit_ = true;
    }
    // Besides marked changes, a frame with pointer input is drawn (a dragged
    // tile may be moved by code that marks nothing), and an idle screen is
    // refreshed now and then, so a missed mark never leaves it stale for long.
    sinceDraw_ += dt;
    // TakeDirty stands first so that the short-circuit cannot skip it.
    bool dirty = engine.TakeDirty() || !Input::FrameEvents().empty() || sinceDraw_ >= 0.5f;
    // sinceDraw_ goes on growing while minimised, since only drawing resets it, so a long-hidden
    // window is drawn as soon as it is back.
    if (dirty && !minimized_) {
        sinceDraw_ = 0;
        SDL_RenderSetViewport(sdl_, nullptr);
        SDL_Color bg{static_cast<Uint8>(settings_.background.r * 255),
                     static_cast<Uint8>(settings_.background.g * 255),
                     static_cast<Uint8>(settings_.background.b * 255), 255};
        SDL_SetRenderDrawColor(sdl_, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(sdl_);
        // The clear above has painted the whole window, bars included; from here drawing is
        // confined to the letterboxed area.
        SDL_RenderSetViewport(sdl_, &area_);
        // The software renderer draws into the window's surface, which a
        // resize replaces: it is asked for anew each frame.
        if (software_) renderer_->SetCanvas(SDL_GetWindowSurface(window_));
        renderer_->DrawFrame(settings_.background);
        SDL_RenderPresent(sdl_);
        // The callback is emptied before it runs, so it is called once, after the first picture
        // has been presented.
        if (firstShown_) std::exchange(firstShown_, nullptr)();
    }
    return !quit_;
}

void AppWindow::Run() {
    Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    auto seconds = [freq] { return static_cast<double>(SDL_GetPerformanceCounter()) / freq; };
    double due = seconds();
    float dt = 0;
    while (RunFrame(dt)) {
        // At least 1, so the frame length below never divides by zero.
        int fps = std::max(1, Engine::Get().Time().targetFrameRate);
        // Frames start 1/fps apart whatever arrives meanwhile: input waits
        // for the next frame anyway, and nothing presents with vsync to pace
        // the loop (the software renderer has none).
        due = NextFrameDue(due, seconds(), 1.0 / fps);
        // A late frame leaves no time to wait and the next one starts at once.
        if (double wait = due - seconds(); wait > 0)
            SDL_Delay(static_cast<Uint32>(std::lround(wait * 1000)));
        Uint64 now = SDL_GetPerformanceCounter();
        // A step is capped at 0.1 seconds, so after a two-second stall the game moves on by 0.1
        // instead of leaping ahead.
        dt = static_cast<float>(std::min(0.1, static_cast<double>(now - last) / freq));
        last = now;
    }
}

void AppWindow::Minimize() {
    SDL_MinimizeWindow(window_);
}

// Gives the process exit code: 1 when no window could be opened, in which case `start` is not
// called, and 0 after a normal run.
int RunGameWindow(const WindowSettings& settings, const std::function<void(AppWindow&)>& start) {
    auto app = AppWindow::Open(settings);
    if (!app) return 1;
    if (start) start(*app);
    app->Run();
    // The scene goes first, while everything its hooks reach still exists.
    Engine::Shutdown();
    // The window outlasts both the scene and the sound, as `app` is destroyed only on return.
    AudioDevice::Use(nullptr);
    return 0;
}

}  // namespace engine
