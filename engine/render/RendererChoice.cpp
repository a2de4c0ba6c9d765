/*
 * Picks a renderer by a chain of tests in which the first match wins, and gathers the device names
 * that feed it by listing two folders and comparing file name prefixes, without opening a device.
 */
#include "engine/render/RendererChoice.h"

#include <algorithm>
#include <system_error>

namespace engine {

RendererChoice ChooseRenderer(std::string_view userDriver, std::string_view videoDriver,
                              const std::vector<std::string>& gpuDevices) {
    if (!userDriver.empty())
        return {std::string(userDriver), userDriver == "software",
                "SDL_RENDER_DRIVER asks for " + std::string(userDriver)};
    // These drivers have no screen to accelerate: they draw into memory.
    if (videoDriver == "dummy" || videoDriver == "offscreen")
        return {"software", true,
                "the " + std::string(videoDriver) + " video driver draws into memory"};
    if (gpuDevices.empty())
        return {"software", true, "no GPU (no /dev/dri/renderD*, no /dev/nvidia*)"};
    return {"", false, "GPU at /dev/" + gpuDevices.front()};
}

std::vector<std::string> FindGpuDevices(const std::filesystem::path& dev) {
    std::vector<std::string> found;
    std::error_code error;
    auto scan = [&](const std::filesystem::path& folder, std::string_view prefix,
                    const std::string& shown) {
        // A folder that is missing or unreadable sets `error` instead of throwing, and the loop
        // then adds nothing.
        std::filesystem::directory_iterator it(folder, error), end;
        for (; !error && it != end; it.increment(error)) {
            std::string name = it->path().filename().string();
            if (name.rfind(prefix, 0) == 0) found.push_back(shown + name);
        }
        error.clear();
    };
    scan(dev / "dri", "renderD", "dri/");
    scan(dev, "nvidia", "");
    // Listing order is unspecified, so sorting fixes which name comes first and ends up in the
    // reason: "dri/renderD128" goes before "nvidia0".
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace engine
