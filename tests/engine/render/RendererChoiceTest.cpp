/*
 * Checks the renderer choice in two halves: the decision from a requested driver, a video driver
 * and a list of GPU devices, and the search of a device folder that yields such a list. The
 * decision gets its inputs as plain values, and the search runs on a made-up folder, so neither
 * result depends on the machine's hardware.
 */
#include "engine/render/RendererChoice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace engine {
namespace {

TEST(RendererChoiceTest, TheUsersDriverWinsElseNoGpuMeansSoftware) {
    struct Case {
        std::string user, video;
        std::vector<std::string> gpus;
        std::string driver;
        bool software;
    };
    const Case cases[] = {
        {"", "x11", {}, "software", true},
        {"", "wayland", {"dri/renderD128"}, "", false},
        {"", "x11", {"nvidia0", "nvidiactl"}, "", false},
        {"opengl", "x11", {}, "opengl", false},  // the user's word holds on a GPU-less machine
        {"software", "x11", {"dri/renderD128"}, "software", true},
        {"", "dummy", {"dri/renderD128"}, "software", true},  // nothing on screen to accelerate
        {"", "offscreen", {"dri/renderD128"}, "software", true},
    };
    for (const Case& c : cases) {
        RendererChoice choice = ChooseRenderer(c.user, c.video, c.gpus);
        SCOPED_TRACE(c.user + " / " + c.video + " / " + std::to_string(c.gpus.size()));
        EXPECT_EQ(choice.driver, c.driver);
        EXPECT_EQ(choice.software, c.software);
        EXPECT_FALSE(choice.reason.empty());
    }
}

TEST(RendererChoiceTest, GpuDevicesAreRenderNodesAndNvidiaNodes) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const fs::path dev = fs::temp_directory_path() / ("numgrid-dev-" + std::to_string(::getpid()));
    fs::remove_all(dev);
    EXPECT_TRUE(FindGpuDevices(dev).empty());  // no such folder
    fs::create_directories(dev / "dri");
    // The second render node is created before the first, yet the result must list 128 before 129;
    // card0 and null must be left out.
    for (const char* name : {"dri/card0", "dri/renderD129", "dri/renderD128", "nvidia0", "null"})
        std::ofstream(dev / name).put('\n');
    EXPECT_EQ(FindGpuDevices(dev),
              (std::vector<std::string>{"dri/renderD128", "dri/renderD129", "nvidia0"}));
    fs::remove_all(dev);
}

}  // namespace
}  // namespace engine
