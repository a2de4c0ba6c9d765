/*
 * Checks how asset names are turned into files below a chosen root, and which names are refused.
 * The fixture builds a small folder tree under the user data folder and makes it the root before a
 * test; afterwards it clears the root again, because the root is shared state behind static calls.
 * One test covers lookups that succeed, the other names that must not resolve.
 */
#include "engine/core/AssetPaths.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/UserData.h"

namespace engine {
namespace {

class AssetPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = UserData::Folder() / "assets-fixture";
        std::filesystem::create_directories(root_ / "Resources/Prefab");
        std::filesystem::create_directories(root_ / "StreamingAssets/Language");
        Write(root_ / "Resources/Prefab/Coin.json", "{\"name\":\"Coin\"}");
        Write(root_ / "Resources/Prefab/Coin.svg", "<svg/>");
        Write(root_ / "Resources/notes.txt", "hello");
        Write(root_ / "StreamingAssets/Language/English.txt", "{}");
        AssetPaths::SetRoot(root_);
    }
    void TearDown() override { AssetPaths::SetRoot({}); }
    static void Write(const std::filesystem::path& p, const std::string& text) {
        std::ofstream(p) << text;
    }
    std::filesystem::path root_;
};

// Coin exists as both .json and .svg, so the extension argument decides which file comes back.
// Without one, ReadResourceText still has to find Coin.json and notes.txt from their bare names.
TEST_F(AssetPathsTest, FindsResourcesIgnoringCaseAndPrefersTheAskedExtension) {
    auto json = AssetPaths::Resource("prefab/coin", ".json");
    ASSERT_TRUE(json);
    EXPECT_EQ(json->extension(), ".json");
    auto svg = AssetPaths::Resource("PREFAB/Coin", ".svg");
    ASSERT_TRUE(svg);
    EXPECT_EQ(svg->extension(), ".svg");
    EXPECT_EQ(AssetPaths::ReadResourceText("Prefab/Coin"), "{\"name\":\"Coin\"}");
    EXPECT_EQ(AssetPaths::ReadResourceText("notes"), "hello");
    EXPECT_FALSE(AssetPaths::Resource("prefab/missing"));
    EXPECT_EQ(AssetPaths::ReadStreamingText("language/english.txt"), "{}");
}

TEST_F(AssetPathsTest, RefusesPathsThatLeaveTheRoot) {
    LogCapture log;
    for (const char* bad : {"/etc/passwd", "../secret", "Prefab/../../x", "a\\b", "", "a;b"}) {
        EXPECT_FALSE(AssetPaths::IsSafe(bad)) << bad;
        EXPECT_FALSE(AssetPaths::Resource(bad)) << bad;
    }
    // The explicit length of 3 keeps the zero byte inside the view. Passed as a plain C string,
    // the name would end after "a" and the check would never see it.
    EXPECT_FALSE(AssetPaths::IsSafe(std::string_view("a\0b", 3)));
    EXPECT_TRUE(log.Contains("refused resource path"));
    EXPECT_TRUE(AssetPaths::IsSafe("Board/ModeSelect/Simple/Level-12"));
    EXPECT_TRUE(AssetPaths::IsSafe("Prefab/v1.2..x"));  // ".." only as a whole segment
}

}  // namespace
}  // namespace engine
