#pragma once
// A fresh engine with one canvas drawn by the software renderer at a quarter
// of 1080 x 1920, and helpers to place images and read pixels back.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SpriteStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine::testing {

class RenderFixture : public ::testing::Test {
public:
    static constexpr int kW = 270, kH = 480;

protected:
    void SetUp() override {
        Engine::ResetForTests();
        Engine::Get().MainCamera().SetScreenSize({kW, kH});
        canvasObject = CreateObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }
    void TearDown() override {
        Engine::ResetForTests();
        SpriteStore::Clear();
    }

    static SceneObject* Box(std::string name, SceneObject* parent, Vec2 center, Vec2 size) {
        SceneObject* o = CreateObject(std::move(name), parent);
        o->rect().SetAnchoredPosition(center);
        o->rect().SetSizeDelta(size);
        return o;
    }
    static Image* ImageBox(SceneObject* parent, Vec2 center, Vec2 size, Color color) {
        Image* image = Box("Image", parent, center, size)->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }
    void Draw() { target.Draw(nullptr, Color::Black()); }
    // The pixel under a canvas point (canvas units from the centre; the
    // canvas is 1080 x 1920) in the last frame.
    Color At(Vec2 canvasPoint) const {
        return target.PixelAt(static_cast<int>(canvasPoint.x / 4 + kW / 2.0f),
                              static_cast<int>(kH / 2.0f - canvasPoint.y / 4));
    }
    // A 3 x 3 grid of coloured cells, each `cell` pixels wide, as sprite `name`.
    static void RegisterGrid(const std::string& name, int cell, const Uint32 (&colors)[3][3]) {
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, cell * 3, cell * 3, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                SDL_Rect r{col * cell, row * cell, cell, cell};
                SDL_FillRect(s, &r, colors[row][col]);
            }
        SpriteStore::Register(name, s);
    }

    OffscreenTarget target{kW, kH};
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

// Colours compared by channel, within a byte or two.
MATCHER_P(LooksLike, color, "") {
    return std::abs(arg.r - color.r) < 0.02f && std::abs(arg.g - color.g) < 0.02f &&
           std::abs(arg.b - color.b) < 0.02f;
}

}  // namespace engine::testing
