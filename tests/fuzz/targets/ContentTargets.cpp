// The shipped content as fuzz targets: level layout files, recipe tables,
// language files and their settings, panel templates and per-orientation
// layouts. Content ships with the game, but a damaged install or an edited
// file must still not crash it: each input is read by the game's own loader
// and what it gives is used the way the game uses it.

#include <cmath>

#include "engine/core/AssetPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "game/base/EventsManager.h"
#include "game/board/model/BoardGeometry.h"
#include "game/board/model/LayoutCheck.h"
#include "game/board/model/PlayState.h"
#include "game/boot/GameComponents.h"
#include "game/data/DataMgr.h"
#include "game/data/RecipePools.h"
#include "game/framework/AdaptiveElement.h"
#include "game/i18n/LanguageInfo.h"
#include "game/i18n/model/LanguageFile.h"
#include "game/i18n/model/TextFormat.h"
#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/fuzz/targets/FuzzWorld.h"
#include "tests/fuzz/targets/Seeds.h"

namespace numgrid_fuzz {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// The view shares the input's memory and copies nothing, so it holds only while the caller keeps
// the bytes, which lasts for one run.
std::string_view Text(Bytes input) {
    return {reinterpret_cast<const char*>(input.data()), input.size()};
}

// Seeds from shipped files under `folder` (relative to the assets) whose
// names end in `ending`: the first `hostile` of them also in every hostile
// form, the rest as they ship (at most `count`).
std::vector<Seed> ShippedSeeds(const std::string& folder, size_t count, size_t hostile,
                               bool lines = false) {
    std::vector<fs::path> files;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception, and the target simply gets no seeds from it.
    std::error_code ec;
    for (const auto& entry :
         fs::recursive_directory_iterator(FuzzWorld::ShippedAssets() / folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    // Directory order is unspecified. Sorting fixes which files fall within `hostile` and `count`,
    // so the corpus comes out the same wherever the same files ship.
    std::sort(files.begin(), files.end());
    std::vector<Seed> seeds;
    // With `count` 6 and `hostile` 1, file 0 goes in through the hostile forms, files 1 to 5 go in
    // as they ship, and the rest are left out.
    for (size_t i = 0; i < files.size() && i < count; ++i) {
        const std::string name = files[i].stem().string();
        const std::string bytes = ReadBytes(files[i]);
        if (i < hostile) {
            for (Seed& s : lines ? HostileLines(name, bytes) : HostileForms(name, bytes))
                seeds.push_back(std::move(s));
        } else {
            seeds.push_back({name, bytes});
        }
    }
    return seeds;
}

// --- Level layout files ---

void RunLevel(Bytes input) {
    std::string error;
    std::optional<Diamonds::DataList> parsed = Diamonds::DataList::Parse(Text(input), &error);
    // Refusing the bytes is a valid outcome, so the run ends here without a failure.
    if (!parsed) return;
    // Geometry and board are both built from the layout CheckLayout gives back, not from the raw
    // parsed one, so they agree about the cells even when the check changed something.
    const Diamonds::DataList layout = boardmodel::CheckLayout(*parsed).layout;
    const boardmodel::BoardGeometry geometry = boardmodel::MakeBoardGeometry(layout, 120, 0.5f);
    geometry.CropSize();
    boardmodel::BoardBuild build = boardmodel::BuildBoard(layout);
    if (!build) return;
    // This refers to the board owned by `build`, which has to stay in scope for as long as the
    // play states below use it.
    const boardmodel::BoardGrid& board = *build.board;
    boardmodel::ShowsShadow(board);
    for (const auto& cell : board.Cells()) geometry.CellCentre(cell.pos);

    for (equalitys::GameMode mode :
         {equalitys::GameMode::Relax, equalitys::GameMode::EndLess, equalitys::GameMode::Daily}) {
        boardmodel::PlayState state(board, mode);
        std::vector<Diamonds::PoolSlot> homes;
        // Every tile gets its own slot, 10 units apart in a row: three tiles sit at x = 0, 10 and
        // 20, with ids counted up from FirstTile().
        for (int i = 0; i < state.TileCount(); ++i)
            homes.push_back({state.FirstTile() + i, {10.0f * static_cast<float>(i), 0}});
        state.SetHomes(homes);
        // Each tile onto the blank whose number it carries, one wrong swap, a hint, an undo.
        const std::vector<int>& blanks = state.Blanks();
        // The index is shifted by one and wraps round: with three blanks, tile 0 goes to
        // blanks[1], tile 1 to blanks[2] and tile 2 to blanks[0]. Without blanks the body is never
        // entered, so the remainder is never taken by zero.
        for (size_t i = 0; i < blanks.size(); ++i)
            state.Drop(state.FirstTile() + static_cast<int>(i), blanks[(i + 1) % blanks.size()]);
        // The seed is the input's length, not a clock or a device, so replaying a saved input
        // starts the hint planner from the same seed.
        boardmodel::LevelRandom random(input.size());
        if (auto plan = state.PlanHint(std::nullopt, random)) state.ApplyHint(*plan);
        state.Undo();
        // Commit is tried only on an endless board with every blank filled; the drops above can
        // lead there, but the hint and the undo may change it again.
        if (state.IsEndless() && state.AllBlanksFilled()) state.Commit();
        state.Sort();

        // A board's own save must go back onto the same board.
        const boardmodel::BoardSave save = state.Save();
        boardmodel::PlayState again(board, mode);
        // Restore answers with the reason it refused, and an empty string means it accepted the
        // save. The save was taken after the drops, hint, undo and sort, so this tests a played
        // board rather than a fresh one. Under the test suite's handler FuzzFailure returns and
        // the remaining modes still run.
        if (std::string why = again.Restore(save); !why.empty())
            FuzzFailure("a board's own save does not restore onto it: " + why);
        state.Replay();
    }
}

// At most 27 shipped files are used: three guides and six for each of the four modes. The first
// file of each folder is the one expanded into hostile forms.
std::vector<Seed> LevelSeeds() {
    std::vector<Seed> seeds = ShippedSeeds("Resources/Board/Guide", 3, 1);
    for (const char* mode : {"Simple", "Ordinary", "Difficult", "Expert"})
        for (Seed& s : ShippedSeeds(std::string("Resources/Board/ModeSelect/") + mode, 6, 1))
            seeds.push_back(std::move(s));
    return seeds;
}

// --- Recipe tables ---

void RunRecipes(Bytes input) {
    FuzzWorld& world = FuzzWorld::Get();
    // The fresh run comes before the write because it drops the singletons and the resource cache.
    // The table always has the same path, so a cached copy from the previous input could otherwise
    // answer for this one.
    world.FreshRun();
    world.WriteAsset("Resources/TableJson/FuzzTable.json", Text(input));
    DataMgr& data = DataMgr::Instance();
    data.Start();
    std::vector<ZTType> types = RecipePools::Instance().ReadTyep("TableJson/FuzzTable");
    // All three pools are overwritten after Start(), so the draws below work on the input's
    // recipes rather than on whatever the start-up put there.
    RecipePools::Instance().SimpleTyesPool() = types;
    RecipePools::Instance().RelaxTypePool() = types;
    RecipePools::Instance().MasterTypePool() = types;
    // Every recipe drawn as a board would be, its layout looked up where it names it.
    for (size_t i = 0; i <= types.size(); ++i) {
        // The loop allows one draw more than there are recipes: three recipes give up to four
        // draws, and an empty table still gives one. Each drawn recipe is handed to QueneInput
        // before the next draw, and the first invalid one ends the loop.
        ZTType drawn = RecipePools::Instance().GetPoolType(equalitys::Mode::Simple);
        if (!RecipePools::IsValid(drawn)) break;
        engine::AssetPaths::Resource(drawn.name);
        RecipePools::Instance().QueneInput(drawn);
    }
    // These indices are set without regard to the table's size, so the lookups also meet positions
    // far past its end. The last value is the largest 32-bit int, where adding even one would
    // overflow.
    for (int idx : {0, 1, 27, 28, 1000, 2147483647}) {
        data.RelaxIdx = idx;
        data.ExpertIdx = idx;
        RecipePools::Instance().GetZTType(RecipePools::ZTTypeLevel::Relax);
        RecipePools::Instance().GetZTType(RecipePools::ZTTypeLevel::Expert);
        RecipePools::Instance().GetEndlessZTType(idx);
    }
    RecipePools::Instance().SaveTypesAndEqueus();
}

std::vector<Seed> RecipeSeeds() {
    std::vector<Seed> seeds;
    for (const char* table : {"ModeGuide", "RelaxTypes", "NewJson/ModeSimple"}) {
        const std::string bytes = ReadBytes(FuzzWorld::ShippedAssets() / "Resources/TableJson" /
                                            (std::string(table) + ".json"));
        // Only the last part of the path is kept, so "NewJson/ModeSimple" becomes "ModeSimple".
        // The seed name is used as a file name directly inside the target's folder.
        std::string name = fs::path(table).filename().string();
        // This holds for the first table only, since the branch itself fills the list. The later
        // tables are added once each, as they ship.
        if (seeds.empty()) {
            // Assigning replaces the list, so the handwritten seeds have to be added afterwards.
            // In the first of them 1e400 is beyond the range of a double, and 1e10 fits a double
            // but not a 32-bit int.
            seeds = HostileForms(name, bytes);
            // A recipe whose fields hold the wrong kinds, and one naming a path out of the assets.
            seeds.push_back({"recipe-kinds", R"({"ztTypes":[{"id":"7","name":3,"mode":9,)"
                                             R"("addCount":1e400,"isLock":"yes"},{"id":1e10}]})"});
            seeds.push_back({"recipe-paths",
                             R"({"ztTypes":[{"id":1,"name":"../../etc/passwd"},)"
                             R"({"id":2,"name":"/etc/passwd"},{"id":3,"name":""}]})"});
        } else {
            seeds.push_back({name, bytes});
        }
    }
    return seeds;
}

// --- Language files and their settings ---

void RunLanguage(Bytes input) {
    const LanguageFile::Contents contents = LanguageFile::Parse(Text(input));
    std::vector<LanguageFile::KeyValuePair> entries;
    for (const std::string& key : contents.order) {
        // at() throws when the key is absent, so a key listed in `order` but missing from `table`
        // ends the run as a crash. The parser has to keep the two in step.
        const std::string& value = contents.table.at(key);
        // The text may hold any placeholders, so it is formatted with an integer, a string, a
        // fraction and an empty argument. The result is dropped; formatting only has to survive.
        TextFormat::Format(value, {FormatArg(12), FormatArg("two"), FormatArg(2.5), FormatArg()});
        entries.push_back({key, value});
    }
    // What the file format writes, it reads back as it was.
    const LanguageFile::Contents again = LanguageFile::Parse(LanguageFile::ToJson(entries));
    // Problems found in the input itself are accepted. The second parse must report none, because
    // its text came from ToJson, and it must keep the order of the keys as well as their values.
    if (again.order != contents.order || again.table != contents.table || !again.problems.empty())
        FuzzFailure("a language table written and read back is not the same");
}

std::vector<Seed> LanguageSeeds() {
    // The last argument selects HostileLines, so the first two language files are varied by that
    // function instead of HostileForms.
    return ShippedSeeds("StreamingAssets/Language", 15, 2, true);
}

void RunLanguageInfo(Bytes input) {
    const LanguageInfo info = LanguageInfo::FromJson(std::string(Text(input)));
    // The loop runs from -1 to one past Unknown, so the lookup also meets integers just outside
    // that span. Whatever language it answers with is what the path is then built from.
    for (int l = -1; l <= static_cast<int>(MySystemLanguage::Unknown) + 1; ++l) {
        const MySystemLanguage language = info.GetLanguage(static_cast<MySystemLanguage>(l));
        LanguageInfo::LanguagePath(language);
    }
}

std::vector<Seed> LanguageInfoSeeds() {
    return HostileForms("LanguageInfoSettings", ReadBytes(FuzzWorld::ShippedAssets() /
                                                          "Resources/LanguageInfoSettings.json"));
}

// --- Panel templates ---

void RunTemplate(Bytes input) {
    FuzzWorld& world = FuzzWorld::Get();
    world.FreshRun();
    // The path is the one the "self-template" seed refers to, which is what makes that input
    // include itself. Renaming the file here means changing the seed too.
    world.WriteAsset("Resources/UI/FuzzPanel.json", Text(input));
    RegisterGameComponents();
    engine::Engine& engine = engine::Engine::Get();
    engine::Resources::Instantiate("UI/FuzzPanel");
    // Three ticks of a sixtieth of a second let the new objects live through several frames, so
    // trouble that appears only after creation is reached as well.
    for (int frame = 0; frame < 3; ++frame) engine.Tick(1.0f / 60);
}

std::vector<Seed> TemplateSeeds() {
    // Only the first panel is expanded into hostile forms. The scenes pass 0 for `hostile`, so
    // they go in just as they ship.
    std::vector<Seed> seeds = ShippedSeeds("Resources/UI", 50, 1);
    for (Seed& s : ShippedSeeds("Resources/Scene", 50, 0)) seeds.push_back(std::move(s));
    // Each of the 100000 levels opens an object and an array, so the text nests 200000 deep around
    // the innermost "{}". It is well-formed JSON of about 2.6 MB, which means a syntax check alone
    // will not turn it away.
    seeds.push_back({"deep-children", [] {
                         std::string text;
                         for (int i = 0; i < 100000; ++i) text += R"({"name":"n","children":[)";
                         text += "{}";
                         for (int i = 0; i < 100000; ++i) text += "]}";
                         return text;
                     }()});
    // RunTemplate stores the input as UI/FuzzPanel, so each expansion of this template asks for
    // the same template again, without end unless the loader stops it.
    seeds.push_back(
        {"self-template", R"({"name":"Loop","children":[{"template":"UI/FuzzPanel"}]})"});
    seeds.push_back(
        {"escaping-template", R"({"children":[{"template":"../../../../etc/passwd"}]})"});
    return seeds;
}

// --- Per-orientation layouts ---

void RunLayout(Bytes input) {
    FuzzWorld& world = FuzzWorld::Get();
    world.FreshRun();
    world.WriteAsset("StreamingAssets/PanelRectData/FuzzPanel.json", Text(input));
    // The panel bears the name of the layout file, and its children bear the names the seeds
    // place: "Board", "Top" and "Title". "Board" sits one level deeper, under "Top". The objects
    // exist before LoadCurrent() runs.
    engine::SceneObject* panel = engine::CreateObject("FuzzPanel");
    engine::SceneObject* top = engine::CreateObject("Top", panel);
    engine::CreateObject("Board", top);
    engine::CreateObject("Title", panel);
    auto* element = panel->AddComponent<Adaptive::AdaptiveElement>();
    // Set before loading, so that the first load already sees a panel with left-handed layouts,
    // such as the seeds' "Portrait_LeftHand".
    element->hasLeftHanded = true;
    element->LoadCurrent();
    // The changes go through the event manager instead of straight to the element, so its own
    // subscription, if it has one, is exercised too.
    for (int orientation = 0; orientation < 4; ++orientation)
        EventsManager::Instance().EventTrigger("OrientationChange", orientation);
    engine::Engine::Get().Tick(1.0f / 60);
}

// The basic seed places objects in two orientations and leaves the left-handed one empty. Its
// rotation, 0.7071 in both z and w, is a quarter turn about the z axis.
std::vector<Seed> LayoutSeeds() {
    const std::string place =
        R"({"anchoredPos":{"x":10,"y":-40},"anchorMax":{"x":0.5,"y":0.5},"anchorMin":{"x":0.5,"y":0.5},)"
        R"("pivot":{"x":0.5,"y":0.5},"sizeDelta":{"x":300,"y":200},)"
        R"("localScale":{"x":1,"y":1,"z":1},"rotation":{"x":0,"y":0,"z":0.7071,"w":0.7071}})";
    const std::string layout = R"({"Portrait":{"Board":)" + place + R"(,"Top":)" + place +
                               R"(},"Landscape":{"Title":)" + place +
                               R"(},"Portrait_LeftHand":{}})";
    std::vector<Seed> seeds = HostileForms("FuzzPanel", layout);
    // 1e39 and 1e308 fit a double but not a float, whose limit is about 3.4e38. 3e38 still fits,
    // yet overflows once doubled. The all-zero rotation has no length, so normalising it would
    // divide by zero.
    seeds.push_back(
        {"huge-floats",
         R"({"Portrait":{"Board":{"anchoredPos":{"x":1e308,"y":-1e308},)"
         R"("anchorMax":{"x":1e39,"y":0},"anchorMin":{"x":-1e39,"y":0},)"
         R"("pivot":{"x":0,"y":0},"sizeDelta":{"x":3e38,"y":3e38},)"
         R"("localScale":{"x":0,"y":0,"z":0},"rotation":{"x":0,"y":0,"z":0,"w":0}}}})"});
    return seeds;
}

}  // namespace

// The names must match the list the fuzz build is given, which EveryTargetHasItsFuzzer compares,
// and they also name the regression folders. Renaming a target means renaming those along with it.
std::vector<FuzzTarget> ContentTargets() {
    return {
        {"level", &RunLevel, &LevelSeeds},
        {"recipes", &RunRecipes, &RecipeSeeds},
        {"language", &RunLanguage, &LanguageSeeds},
        {"language-info", &RunLanguageInfo, &LanguageInfoSeeds},
        {"template", &RunTemplate, &TemplateSeeds},
        {"layout", &RunLayout, &LayoutSeeds},
    };
}

}  // namespace numgrid_fuzz
