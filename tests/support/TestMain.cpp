// The test runner: quiet logs (failures print what a test captured), a
// temporary user data folder per program, and the real assets folder.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/UserData.h"

int main(int argc, char** argv) {
    // Headless: no display and no sound card, unless the caller chose drivers.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    engine::SetLogToStderr(std::getenv("NUMGRID_TEST_LOG") != nullptr);
    std::filesystem::path tmp =
        std::filesystem::temp_directory_path() / ("numgrid-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(tmp);
    engine::UserData::SetFolder(tmp);
    int rc = RUN_ALL_TESTS();
    // The last test's scene goes before the statics its hooks reach.
    engine::Engine::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(tmp, ec);
    return rc;
}
