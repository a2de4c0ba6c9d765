// Every #include of the source tree against the layer table of game/Layers.txt:
// the game's folders include only downwards, the engine knows nothing above
// it, the platform only the engine, and the model folders (and their tests)
// no engine, no platform and no SDL. A header-only include escapes the link
// check of the split libraries; this test does not.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Layer name -> the layers it names as its direct dependencies.
using LayerTable = std::map<std::string, std::vector<std::string>>;

// Reads the table: "folder  dep dep ..." per line, "-" for none, "#" comments.
LayerTable ReadTable(std::istream& in) {
    LayerTable table;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string layer, dep;
        fields >> layer;
        if (layer.empty()) continue;
        std::vector<std::string>& deps = table[layer];
        while (fields >> dep)
            if (dep != "-") deps.push_back(dep);
    }
    table.emplace("engine", std::vector<std::string>{});
    table.emplace("platform", std::vector<std::string>{"engine"});
    return table;
}

// Each layer with everything it may include: itself and its dependencies'
// closures. A dependency missing from the table is reported in `errors`.
std::map<std::string, std::set<std::string>> Closures(const LayerTable& table,
                                                      std::vector<std::string>& errors) {
    std::map<std::string, std::set<std::string>> closed;
    std::function<const std::set<std::string>&(const std::string&, int)> close =
        [&](const std::string& layer, int depth) -> const std::set<std::string>& {
        if (auto it = closed.find(layer); it != closed.end()) return it->second;
        std::set<std::string> all{layer};
        auto row = table.find(layer);
        if (depth > 64) {
            errors.push_back("the table has a cycle through " + layer);
        } else if (row != table.end()) {
            for (const std::string& dep : row->second) {
                if (!table.contains(dep)) {
                    errors.push_back(layer + " builds on " + dep + ", which the table lacks");
                    continue;
                }
                const std::set<std::string>& below = close(dep, depth + 1);
                all.insert(below.begin(), below.end());
            }
        }
        return closed[layer] = std::move(all);
    };
    for (const auto& [layer, deps] : table) close(layer, 0);
    return closed;
}

// The layer a project path belongs to: "game/data/model/ZTType.h" ->
// "data/model", "game/services/AdCtrl.h" -> "services", "engine/..." ->
// "engine"; "tests/game/board/model/X.cpp" -> "board/model". Empty for a
// path outside every layer (app, tools, other tests).
std::string LayerOf(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream ss(path);
    for (std::string p; std::getline(ss, p, '/');) parts.push_back(p);
    if (parts.size() >= 2 && (parts[0] == "engine" || parts[0] == "platform")) return parts[0];
    size_t at = 0;
    if (parts.size() >= 2 && parts[0] == "tests" && parts[1] == "game") {
        at = 1;
        // Only the model tests are held to a layer; other tests reach any layer.
        if (parts.size() < 5 || parts[3] != "model") return {};
    }
    if (parts.size() < at + 3 || parts[at] != "game") return {};
    if (parts.size() >= at + 4 && parts[at + 2] == "model") return parts[at + 1] + "/model";
    return parts[at + 1];
}

bool IsModel(const std::string& layer) {
    return layer.size() > 6 && layer.ends_with("/model");
}

struct Include {
    std::string target;
    bool angled = false;
    int line = 0;
};

std::vector<Include> IncludesOf(const fs::path& file) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> out;
    std::ifstream in(file);
    std::string text;
    int n = 0;
    while (std::getline(in, text)) {
        ++n;
        std::smatch m;
        if (std::regex_search(text, m, kInclude)) out.push_back({m[2], m[1] == "<", n});
    }
    return out;
}

// The engine's headers that a model folder may include as well: the one
// checked conversion of numbers read from files, which needs nothing but
// the standard and the JSON library (held to that below).
const std::set<std::string> kPureEngineHeaders = {"engine/save/CheckedInt.h"};

// An angled include a model folder may use: the standard library and the JSON library.
bool PureAngled(const std::string& header, bool inTest) {
    if (header.starts_with("nlohmann/")) return true;
    if (inTest && (header.starts_with("gtest/") || header.starts_with("gmock/"))) return true;
    return header.find('.') == std::string::npos && header.find('/') == std::string::npos;
}

// Every include of the files under `root` (relative paths like "game/data/X.h")
// that the table does not allow, one line each.
std::vector<std::string> Violations(const fs::path& root, const LayerTable& table) {
    std::vector<std::string> errors;
    auto closures = Closures(table, errors);
    for (const char* top : {"engine", "platform", "game", "app", "tests/game"}) {
        if (!fs::exists(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::string rel = fs::relative(entry.path(), root).generic_string();
            std::string from = LayerOf(rel);
            bool inTest = rel.starts_with("tests/");
            bool inGame = rel.starts_with("game/");
            if (inGame && from.empty()) {
                errors.push_back(rel + ": lies in no folder of the layer table");
                continue;
            }
            if (!from.empty() && !closures.contains(from)) {
                errors.push_back(rel + ": its folder " + from + " is not in the layer table");
                continue;
            }
            const bool pureHeader = kPureEngineHeaders.contains(rel);
            for (const Include& inc : IncludesOf(entry.path())) {
                std::string where = rel + ":" + std::to_string(inc.line) + " includes " +
                                    (inc.angled ? "<" + inc.target + ">" : inc.target);
                if (pureHeader && !(inc.angled && PureAngled(inc.target, false))) {
                    errors.push_back(where + ": a header the models include stays pure");
                    continue;
                }
                if (inc.angled) {
                    if (inGame && inc.target.starts_with("SDL"))
                        errors.push_back(where + ": the game reaches SDL only through the engine");
                    else if (IsModel(from) && !PureAngled(inc.target, inTest))
                        errors.push_back(where + ": a model includes only the standard library");
                    continue;
                }
                std::string to = LayerOf(inc.target);
                if (from.empty()) {
                    // The program may include any game folder, never a test.
                    if (rel.starts_with("app/") && inc.target.starts_with("tests/"))
                        errors.push_back(where + ": the program includes no test code");
                    continue;
                }
                if (to.empty()) {
                    errors.push_back(where + ": outside every layer");
                } else if (IsModel(from) && kPureEngineHeaders.contains(inc.target)) {
                    continue;
                } else if (!closures[from].contains(to)) {
                    errors.push_back(where + ": " + from + " may not include " + to);
                }
            }
        }
    }
    return errors;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "  " + l + "\n";
    return out;
}

const fs::path kSource = NUMGRID_SOURCE_DIR;

TEST(IncludeTable, EveryIncludeOfTheTreeIsAllowed) {
    std::ifstream in(kSource / "game/Layers.txt");
    ASSERT_TRUE(in) << "game/Layers.txt is missing";
    LayerTable table = ReadTable(in);
    std::vector<std::string> errors = Violations(kSource, table);
    EXPECT_TRUE(errors.empty()) << Joined(errors);
}

TEST(IncludeTable, EveryFolderOfTheGameIsInTheTable) {
    std::ifstream in(kSource / "game/Layers.txt");
    LayerTable table = ReadTable(in);
    for (const auto& entry : fs::directory_iterator(kSource / "game")) {
        if (!entry.is_directory()) continue;
        std::string name = entry.path().filename().string();
        EXPECT_TRUE(table.contains(name)) << "game/" << name << " has no row in Layers.txt";
        if (fs::exists(entry.path() / "model")) {
            EXPECT_TRUE(table.contains(name + "/model")) << "game/" << name << "/model";
        }
    }
}

// The checker itself, on a small tree whose wrong includes are known.
class IncludeCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("numgrid-layers-" + std::to_string(::getpid()) + "-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        std::istringstream text(
            "# folder builds on\n"
            "board/model -\n"
            "base engine\n"
            "data base board/model\n"
            "services data\n");
        table_ = ReadTable(text);
    }
    void TearDown() override { fs::remove_all(root_); }

    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << text;
    }
    std::vector<std::string> Check() { return Violations(root_, table_); }

    fs::path root_;
    LayerTable table_;
};

TEST_F(IncludeCheckerTest, DownwardIncludesPassThroughTheClosure) {
    Write("game/services/Ads.cpp",
          "#include \"game/data/Record.h\"\n#include \"game/base/Hub.h\"\n"
          "#include \"engine/core/Log.h\"\n#include \"game/board/model/Rules.h\"\n");
    Write(
        "game/board/model/Rules.h",
        "#include <vector>\n#include <nlohmann/json.hpp>\n#include \"engine/save/CheckedInt.h\"\n");
    Write("engine/save/CheckedInt.h", "#include <optional>\n#include <nlohmann/json.hpp>\n");
    Write("tests/game/board/model/RulesTest.cpp",
          "#include <gtest/gtest.h>\n#include \"game/board/model/Rules.h\"\n");
    Write("tests/game/data/RecordTest.cpp", "#include \"game/services/Ads.h\"\n");
    Write("app/main.cpp", "#include \"game/services/Ads.h\"\n#include <SDL.h>\n");
    EXPECT_TRUE(Check().empty()) << Joined(Check());
}

TEST_F(IncludeCheckerTest, EachWrongIncludeIsNamed) {
    struct Case {
        std::string file, text, expected;
    };
    const std::vector<Case> cases = {
        {"game/data/Record.h", "#include \"game/services/Ads.h\"\n",
         "data may not include services"},
        {"game/base/Hub.h", "#include \"platform/device/Vibrator.h\"\n",
         "base may not include platform"},
        {"game/board/model/Rules.h", "#include \"engine/core/Log.h\"\n",
         "board/model may not include engine"},
        {"game/board/model/Grid.h", "#include <SDL.h>\n", "only through the engine"},
        {"game/board/model/Grid.cpp", "#include <spdlog/spdlog.h>\n", "only the standard library"},
        {"tests/game/board/model/GridTest.cpp", "#include \"game/base/Hub.h\"\n",
         "board/model may not include base"},
        {"engine/core/Log.cpp", "#include \"game/base/Hub.h\"\n", "engine may not include base"},
        {"platform/ads/Sdk.cpp", "#include \"game/data/Record.h\"\n",
         "platform may not include data"},
        {"game/data/Record.cpp", "#include \"tests/support/World.h\"\n", "outside every layer"},
        {"game/screens/Home.cpp", "", "not in the layer table"},
        {"app/main.cpp", "#include \"tests/support/World.h\"\n", "no test code"},
        {"engine/save/CheckedInt.h", "#include \"engine/core/Log.h\"\n",
         "a header the models include stays pure"},
    };
    for (const Case& c : cases) {
        fs::remove_all(root_);
        Write(c.file, c.text);
        std::vector<std::string> errors = Check();
        ASSERT_EQ(errors.size(), 1u) << c.file << "\n" << Joined(errors);
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.file), std::string::npos) << errors[0];
    }
}

TEST_F(IncludeCheckerTest, ATableNamingAnUnknownFolderIsReported) {
    std::istringstream text("data base nowhere\nbase engine\n");
    table_ = ReadTable(text);
    std::vector<std::string> errors = Check();
    ASSERT_EQ(errors.size(), 1u) << Joined(errors);
    EXPECT_NE(errors[0].find("nowhere"), std::string::npos);
}

}  // namespace
