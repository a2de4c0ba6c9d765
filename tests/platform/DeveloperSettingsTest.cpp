// The developer switch that picks the desktop's advertising client.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/UserData.h"
#include "platform/config/DeveloperSettings.h"

using platform::DeveloperSettings;

TEST(DeveloperSettingsTest, TheFilePicksTheAdClientAndAnythingElseKeepsTestAds) {
    struct Case {
        const char* file;  // null: no file
        DeveloperSettings::AdClient expected;
        bool warns;
    };
    // A missing file is normal and an extra key is ignored, both without a word; a value of the
    // wrong kind or broken JSON keeps test ads too, but warns.
    const std::vector<Case> cases = {
        {nullptr, DeveloperSettings::AdClient::TestAds, false},
        {R"({"AdClient": "dummy"})", DeveloperSettings::AdClient::NoFill, false},
        {R"({"AdClient": "test", "Other": 1})", DeveloperSettings::AdClient::TestAds, false},
        {R"({"AdClient": 3})", DeveloperSettings::AdClient::TestAds, true},
        {"{not json", DeveloperSettings::AdClient::TestAds, true},
    };
    // The file sits in the folder other tests use as well, so it is removed before each case and
    // once more at the end.
    std::filesystem::path path = engine::UserData::Folder() / DeveloperSettings::kFile;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        std::filesystem::remove(path);
        if (c.file) std::ofstream(path) << c.file;
        // Begun afresh for each case, so that the lines seen come from this one Load.
        engine::LogCapture log;
        EXPECT_EQ(DeveloperSettings::Load().adClient, c.expected);
        EXPECT_EQ(!log.Lines().empty(), c.warns);
    }
    std::filesystem::remove(path);
}
