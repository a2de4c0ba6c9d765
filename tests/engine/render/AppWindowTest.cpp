#include "engine/render/AppWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/render/SpriteStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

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

// The software renderer draws into the window's surface, which a resize
// replaces: the next frame must land on the new one.
TEST(AppWindowTest, AResizedWindowIsDrawnOnItsNewSurface) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Engine::ResetForTests();
    WindowSettings settings;
    settings.sound = false;
    auto app = AppWindow::Open(settings);
    if (!app) GTEST_SKIP() << "no video driver";
    // A picture that the 270 x 480 window shows at its own size, 100 pixels square.
    SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(red, nullptr, 0xFFFF0000);
    SpriteStore::Register("test/red", red);
    SceneObject* canvas = CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* picture = CreateObject("Picture", canvas);
    picture->rect().SetSizeDelta({400, 400});
    picture->AddComponent<Image>()->SetSprite("test/red");
    ASSERT_TRUE(app->RunFrame(1 / 60.0f));

    SDL_SetWindowSize(app->window(), 270, 480);
    Engine::Get().MarkDirty();
    ASSERT_TRUE(app->RunFrame(1 / 60.0f));
    EXPECT_EQ(Engine::Get().MainCamera().ScreenSize(), (Vec2{270, 480}));
    SDL_Surface* shown = SDL_GetWindowSurface(app->window());
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->w, 270);
    auto redAt = [&](int x, int y) {
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(static_cast<const Uint32*>(shown->pixels)[y * (shown->pitch / 4) + x],
                   shown->format, &r, &g, &b);
        return r == 255 && g == 0 && b == 0;
    };
    EXPECT_TRUE(redAt(135, 240));
    EXPECT_TRUE(redAt(86, 191));
    EXPECT_FALSE(redAt(80, 240));  // beside the picture: the background
    app.reset();
    Engine::ResetForTests();
    SpriteStore::Clear();
}

}  // namespace
}  // namespace engine::testing
