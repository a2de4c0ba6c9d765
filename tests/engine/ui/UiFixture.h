#pragma once
// A fresh engine with one 1080 x 1920 canvas, and helpers to put rectangles on it.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine::testing {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        Canvas::ResetSafeArea();
        canvasObject = CreateObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }
    void TearDown() override { Engine::ResetForTests(); }

    // An object centred at `center` (canvas units from the canvas centre) of `size`.
    static SceneObject* Box(std::string name, SceneObject* parent, Vec2 center, Vec2 size) {
        SceneObject* o = CreateObject(std::move(name), parent);
        o->rect().SetAnchoredPosition(center);
        o->rect().SetSizeDelta(size);
        return o;
    }
    // The same with an Image, so the pointer can hit it.
    static SceneObject* ImageBox(std::string name, SceneObject* parent, Vec2 center,
                                 Vec2 size = {200, 200}) {
        SceneObject* o = Box(std::move(name), parent, center, size);
        o->AddComponent<Image>();
        return o;
    }
    // Screen pixels of a canvas point (the canvas is 1:1 with a 1080 x 1920 screen).
    static Vec2 Screen(Vec2 canvasPoint) { return canvasPoint + Vec2{540, 960}; }

    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace engine::testing
