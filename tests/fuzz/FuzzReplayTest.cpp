// Every fuzz target replayed in the ordinary test suite: its whole seed
// corpus, and every input that once broke a loader (tests/fuzz/regressions/
// <target>/, each the smallest input found, named after what it broke).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/fuzz/targets/FuzzWorld.h"
#include "tests/fuzz/targets/Seeds.h"

namespace numgrid_fuzz {
namespace {

namespace fs = std::filesystem;

class FuzzReplayTest : public ::testing::TestWithParam<std::string_view> {
protected:
    void SetUp() override {
        SetFuzzFailureHandler(
            [this](const std::string& what) { ADD_FAILURE() << input_ << ": " << what; });
    }
    void TearDown() override { SetFuzzFailureHandler(nullptr); }

    void Replay(const std::string& name, const std::string& bytes) {
        input_ = name;
        SCOPED_TRACE(name);
        FindTarget(GetParam())->run({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    }

    std::string input_;
};

TEST_P(FuzzReplayTest, SeedsAndFormerCrashesLoad) {
    const FuzzTarget* target = FindTarget(GetParam());
    ASSERT_NE(target, nullptr);
    for (const Seed& seed : target->seeds()) Replay(seed.name, seed.bytes);
    std::error_code ec;
    for (const auto& entry :
         fs::directory_iterator(fs::path(NUMGRID_FUZZ_REGRESSIONS) / target->name, ec))
        Replay(entry.path().filename().string(), ReadBytes(entry.path()));
}

INSTANTIATE_TEST_SUITE_P(Loaders, FuzzReplayTest, ::testing::ValuesIn([] {
                             std::vector<std::string_view> names;
                             for (const FuzzTarget& t : AllTargets()) names.push_back(t.name);
                             return names;
                         }()),
                         [](const auto& info) {
                             std::string name(info.param);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Inputs that broke a loader, too big to keep as files, made here instead.
TEST(FuzzRegressionsTest, ARemoteConfigurationValueNestedDeepIsRefused) {
    // Turning the value back into text overflowed the service thread's stack.
    const std::string text = "{\"fromIAAAD\":" + DeepArrays(100000) + "}";
    FindTarget("developer-remoteconfig")
        ->run({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

// Each target has its fuzzer in the fuzz build, and each fuzzer its target.
TEST(FuzzTargetsTest, EveryTargetHasItsFuzzer) {
    std::set<std::string> built;
    std::istringstream names(NUMGRID_FUZZ_TARGET_NAMES);
    for (std::string name; std::getline(names, name, ';');) built.insert(name);
    std::set<std::string> registered;
    for (const FuzzTarget& t : AllTargets()) registered.insert(std::string(t.name));
    EXPECT_EQ(built, registered);
}

}  // namespace
}  // namespace numgrid_fuzz
