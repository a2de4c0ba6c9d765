#pragma once
// Pictures of a test's screen for a person to look at: written as
// $NUMGRID_PICTURES/<name>.png over the light page colour when that
// variable names a folder, and skipped otherwise, so an ordinary run draws
// nothing.
//
//   NUMGRID_PICTURES=/tmp/looks ctest --preset default -R Layout

#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/OffscreenTarget.h"

namespace testsupport {

// The frame at `size` pixels (the main camera's screen when not given).
inline void ScreenPicture(const std::string& name, engine::Vec2 size = {}) {
    const char* dir = std::getenv("NUMGRID_PICTURES");
    if (!dir) return;
    if (!(size.x > 0 && size.y > 0)) size = engine::Engine::Get().MainCamera().ScreenSize();
    engine::RenderToPng(nullptr, size, std::string(dir) + "/" + name + ".png",
                        engine::Color{0.965f, 0.965f, 0.965f, 1});
}

// "1080x1920": a screen's size as picture names spell it.
inline std::string SizeName(engine::Vec2 size) {
    return std::to_string(static_cast<int>(size.x)) + "x" +
           std::to_string(static_cast<int>(size.y));
}

}  // namespace testsupport
