#include "engine/render/AppWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"

namespace engine::testing {
namespace {

TEST(AppWindowTest, LetterboxKeepsThePortraitShapeCentred) {
    struct Case {
        Vec2 window;
        SDL_Rect area;
    };
    const Case cases[] = {
        {{540, 960}, {0, 0, 540, 960}},
        {{1000, 960}, {230, 0, 540, 960}},  // wide: bars left and right
        {{540, 1200}, {0, 120, 540, 960}},  // tall: bars above and below
        {{0, 960}, {0, 0, 0, 0}},           // minimised
    };
    for (const Case& c : cases) {
        SDL_Rect r = AppWindow::Letterbox(c.window, {1080, 1920});
        EXPECT_EQ(r.x, c.area.x) << c.window.x << "x" << c.window.y;
        EXPECT_EQ(r.y, c.area.y) << c.window.x << "x" << c.window.y;
        EXPECT_EQ(r.w, c.area.w) << c.window.x << "x" << c.window.y;
        EXPECT_EQ(r.h, c.area.h) << c.window.x << "x" << c.window.y;
    }
    // Window pixels (y down) become game screen points (y up) inside the area.
    SDL_Rect area{230, 0, 540, 960};
    EXPECT_EQ(AppWindow::WindowToScreen({230, 960}, area), (Vec2{0, 0}));
    EXPECT_EQ(AppWindow::WindowToScreen({770, 0}, area), (Vec2{540, 960}));
}

TEST(AppWindowTest, FramesAreDueOneFrameApartAndNeverInThePast) {
    struct Case {
        double due, now, next;
    };
    const Case cases[] = {
        {10.0, 10.004, 10.02},  // a quick frame waits for the rest of its time
        {10.0, 10.019, 10.02},
        {10.0, 10.05, 10.05},  // a slow one: the next starts at once, not in a hurry of catch-ups
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(AppWindow::NextFrameDue(c.due, c.now, 0.02), c.next) << c.now;
}

TEST(AppWindowTest, FramesTurnEventsIntoInputAndDrawOnlyWhenDirty) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);  // no real window in tests
    Engine::ResetForTests();
    WindowSettings settings;
    settings.sound = false;
    auto app = AppWindow::Open(settings);
    if (!app) GTEST_SKIP() << "no video driver";
    CreateObject("Canvas")->AddComponent<Canvas>();
    EXPECT_EQ(Engine::Get().MainCamera().ScreenSize(), (Vec2{540, 960}));

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 270;
    down.button.y = 60;
    SDL_PushEvent(&down);
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&back);
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, "7é", sizeof typed.text.text);
    SDL_PushEvent(&typed);
    SDL_Event erase{};
    erase.type = SDL_KEYDOWN;
    erase.key.keysym.sym = SDLK_BACKSPACE;
    SDL_PushEvent(&erase);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = -2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&wheel);
    ASSERT_TRUE(app->RunFrame(1 / 60.0f));
    EXPECT_TRUE(Input::ButtonDown(0));
    EXPECT_EQ(Input::PointerPosition(), (Vec2{270, 900}));
    EXPECT_TRUE(Input::BackDown());
    std::vector<InputEvent::Kind> kinds;
    for (const InputEvent& e : Input::FrameEvents()) {
        kinds.push_back(e.kind);
        if (e.kind == InputEvent::Kind::Text) {
            EXPECT_EQ(e.text, "7é");
        } else if (e.kind == InputEvent::Kind::Wheel) {
            EXPECT_EQ(e.wheel, (Vec2{0, -2}));
        }
    }
    using K = InputEvent::Kind;
    EXPECT_EQ(kinds, (std::vector<K>{K::PointerDown, K::BackKey, K::Text, K::Erase, K::Wheel}));
    EXPECT_FALSE(Engine::Get().TakeDirty());  // the frame drew and took it

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(app->RunFrame(1 / 60.0f));
    app.reset();
    Engine::ResetForTests();
}

}  // namespace
}  // namespace engine::testing
