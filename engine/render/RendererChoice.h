#pragma once
// Which of SDL's renderers the window draws with. A driver the user names
// (SDL_RENDER_DRIVER) always wins. Otherwise a machine without a GPU gets
// SDL's software renderer: OpenGL there is Mesa's llvmpipe, which takes a
// tenth of a second and well over a hundred megabytes to start, while the
// software renderer starts at once and, with our own blits, draws a frame of
// this game in a few milliseconds. A machine with a GPU gets the accelerated
// renderer SDL prefers.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RendererChoice {
    // The SDL render driver to ask for by name; empty: SDL's own accelerated choice.
    std::string driver;
    bool software = false;  // SDL's software renderer, drawing into the window's surface
    std::string reason;     // why, for the log
};

// The choice for a user's driver name (empty when none is set), SDL's
// current video driver and the GPU device nodes present (FindGpuDevices).
RendererChoice ChooseRenderer(std::string_view userDriver, std::string_view videoDriver,
                              const std::vector<std::string>& gpuDevices);

// The GPU device nodes under `dev`: DRM render nodes ("dri/renderD128")
// and NVIDIA's ("nvidia0"), sorted; none on a machine without a GPU.
std::vector<std::string> FindGpuDevices(const std::filesystem::path& dev = "/dev");

}  // namespace engine
