// Holds the shipped pictures to the look: regenerating them from the look
// changes nothing; every picture loads through the sprite store at its
// manifest size and shows something; sliced pictures keep a centre to
// stretch; paired pictures come in both themes; the calendar's trophies and
// the language list's badges are all there; and every picture a shipped
// template names exists.

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/AssetPaths.h"
#include "engine/render/SpriteStore.h"
#include "game/i18n/model/MySystemLanguage.h"
#include "tools/artgen/Artgen.h"

namespace {

namespace fs = std::filesystem;
using namespace look;

fs::path Resources() {
    return engine::AssetPaths::Root() / "Resources";
}

// The look and the catalogue are function-local statics, so they are built on the first call and
// every test then compares against the same drawing run. The catalogue is constructed from the
// look, which is therefore static as well and set up first. A load or draw error is recorded as a
// failure in whichever test calls this first, and that test carries on.
const Catalogue& Fresh() {
    static Look theLook = [] {
        std::string error;
        auto l = LoadLook(Resources().string(), error);
        EXPECT_TRUE(l) << error;
        return l.value_or(Look{});
    }();
    static Catalogue catalogue = [] {
        Catalogue c(theLook);
        std::string error;
        EXPECT_TRUE(DrawEverything(c, error)) << error;
        return c;
    }();
    return catalogue;
}

// Returns null for an unknown name, so a test can use the result directly as its check. Names
// include the folder but no extension: the file Daily/Trophy3_G.svg is found as "Daily/Trophy3_G".
const Picture* Find(const std::string& name) {
    for (const Picture& p : Fresh().pictures())
        if (p.name == name) return &p;
    return nullptr;
}

TEST(LookPictures, RegeneratingChangesNothing) {
    std::vector<std::string> diff = CompareCatalogue(Fresh(), (Resources() / "sprites").string());
    std::string list;
    for (const auto& d : diff) list += "\n  " + d;
    EXPECT_TRUE(diff.empty()) << "run numgrid-artgen and commit assets/Resources/sprites:" << list;
}

TEST(LookPictures, ComparisonSpotsAChangedAMissingAndALeftoverPicture) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    // Clearing it first matters because a stray file from an earlier run with the same id would be
    // reported as no longer drawn.
    fs::path dir = fs::temp_directory_path() / ("numgrid-look-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::string error;
    ASSERT_TRUE(WriteCatalogue(Fresh(), dir.string(), error)) << error;
    // The untouched copy must compare as equal first, otherwise the differences below could not be
    // put down to the three edits.
    EXPECT_TRUE(CompareCatalogue(Fresh(), dir.string()).empty());
    // The unnamed stream closes at the end of the statement, so the new text is on disk before the
    // comparison reads it.
    std::ofstream(dir / "Common/Coin.svg") << "<svg/>";
    fs::remove(dir / "Daily/Trophy3_G.svg");
    std::ofstream(dir / "Common/Old.svg") << "<svg/>";
    auto diff = CompareCatalogue(Fresh(), dir.string());
    // A set makes the checks independent of the order in which differences are reported.
    std::set<std::string> lines(diff.begin(), diff.end());
    EXPECT_TRUE(lines.count("Common/Coin.svg: changed"));
    EXPECT_TRUE(lines.count("Daily/Trophy3_G.svg: missing"));
    EXPECT_TRUE(lines.count("Common/Old.svg: no longer drawn"));
    // Writing again repairs all three.
    ASSERT_TRUE(WriteCatalogue(Fresh(), dir.string(), error)) << error;
    // This passes only if writing also removes Old.svg, since overwriting the known pictures would
    // leave it behind.
    EXPECT_TRUE(CompareCatalogue(Fresh(), dir.string()).empty());
    fs::remove_all(dir);
}

TEST(LookPictures, EveryPictureLoadsAtItsSizeAndShowsSomething) {
    engine::SpriteStore::Clear();
    for (const Picture& p : Fresh().pictures()) {
        const std::string path = "sprites/" + p.name;
        engine::SpriteStore::Info info = engine::SpriteStore::Describe(path);
        ASSERT_TRUE(info.found) << path;
        // A picture without SVG text must not be described as a vector one.
        EXPECT_EQ(info.vector, !p.svg.empty()) << path;
        EXPECT_EQ(info.size.x, p.width) << path;
        EXPECT_EQ(info.size.y, p.height) << path;
        SDL_Surface* s = engine::SpriteStore::Load(path, {p.width * 2, p.height * 2});
        ASSERT_TRUE(s) << path;
        // After conversion every pixel is 32 bits with alpha in the top byte, whatever format the
        // store returned. The result is a new surface, so both it and the source have to be freed.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        ASSERT_TRUE(argb);
        int visible = 0;
        for (int y = 0; y < argb->h; ++y) {
            // Rows are stepped in bytes by the pitch, which may be larger than four times the
            // width.
            auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
            // A pixel counts as visible when its alpha is above 8 out of 255, so a nearly
            // transparent haze does not pass for a picture.
            for (int x = 0; x < argb->w; ++x) visible += (row[x] >> 24) > 8;
        }
        SDL_FreeSurface(argb);
        EXPECT_GT(visible, 16) << path << " draws nothing";
    }
}

TEST(LookPictures, SlicedPicturesKeepACentreAndPairsMatch) {
    // Uniqueness is checked first because Find returns the first match and would hide a second
    // picture of the same name.
    std::set<std::string> names;
    for (const Picture& p : Fresh().pictures())
        EXPECT_TRUE(names.insert(p.name).second) << p.name << " twice";
    for (const Picture& p : Fresh().pictures()) {
        const auto& [left, bottom, right, top] = p.border;
        // An all-zero border marks a picture that is not sliced. For the rest the comparison is
        // strict: with a width of 20, borders of 10 and 10 fail because no column is left to
        // stretch.
        if (p.border != std::array<int, 4>{}) {
            EXPECT_LT(left + right, p.width) << p.name;
            EXPECT_LT(top + bottom, p.height) << p.name;
        }
        if (!p.pair.empty()) {
            const Picture* other = Find(p.pair);
            ASSERT_TRUE(other) << p.name << " has no partner " << p.pair;
            // The link must lead back, so two pictures cannot both claim a partner that names only
            // one of them.
            EXPECT_EQ(other->pair, p.name);
            EXPECT_NE(other->theme, p.theme);
            EXPECT_EQ(other->width, p.width);
            EXPECT_EQ(other->height, p.height);
            EXPECT_EQ(other->border, p.border);
        }
    }
}

TEST(LookPictures, FamiliesAreComplete) {
    const Look& l = Fresh().look();
    for (int m = 1; m <= 12; ++m)
        for (const char* kind : {"_A", "_G"})
            EXPECT_TRUE(Find("Daily/Trophy" + std::to_string(m) + kind)) << m << kind;
    // The shape's index, from 0, ends the picture name, so each shape added to the look needs five
    // more pictures here.
    for (size_t s = 0; s < l.shapes.size(); ++s)
        for (const char* part : {"Cell", "CellFrame", "CellFrameThin", "CellShadow", "CellLight"})
            EXPECT_TRUE(Find("Board/" + std::string(part) + std::to_string(s))) << part << s;
    for (const char* language : {"English", "French", "German", "Spanish", "Portuguese", "Italian",
                                 "Russian", "ChineseSimplified", "ChineseHK", "Japanese", "Korean",
                                 "Hindi", "Thai", "Malay", "Vietnamese"}) {
        // Each name is checked on both sides: the game must know the language and a badge must be
        // drawn for it.
        EXPECT_TRUE(SystemLanguages::FromName(language))
            << language << " is not a language of the game";
        EXPECT_TRUE(Find(std::string("Language/") + language)) << language;
    }
    // The parts join in this order to give 3 x 2 x 2 = 12 names, for example
    // "Tabs/HomeSelected_Dark".
    for (const char* tab : {"Home", "Daily", "Statistics"})
        for (const char* state : {"", "Selected"})
            for (const char* theme : {"", "_Dark"})
                EXPECT_TRUE(Find(std::string("Tabs/") + tab + state + theme))
                    << tab << state << theme;
}

// Every picture a template names: values under a key that names a sprite, and
// any string that starts with "sprites/".
void CollectSprites(const nlohmann::json& j, const std::string& key, std::set<std::string>& out) {
    if (j.is_object()) {
        for (const auto& [k, v] : j.items()) CollectSprites(v, k, out);
    } else if (j.is_array()) {
        // Elements inherit the key of their array, so a list stored under a sprite key is
        // collected as well.
        for (const auto& v : j) CollectSprites(v, key, out);
    } else if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // The match is case-sensitive: "sprite" must be the whole key, while "Sprite" may stand
        // anywhere in it, as in "WhiteSprite".
        bool spriteKey = key == "sprite" || key.find("Sprite") != std::string::npos;
        // Searching backwards from position 0 tests the prefix only. Empty strings are left out
        // because they name no picture.
        if (!s.empty() && (spriteKey || s.rfind("sprites/", 0) == 0)) out.insert(s);
    }
}

// Going through a set gives each missing name once and in sorted order, however often the template
// uses it.
std::vector<std::string> MissingPictures(const nlohmann::json& templ) {
    std::set<std::string> named;
    CollectSprites(templ, "", named);
    std::vector<std::string> missing;
    for (const std::string& s : named)
        if (!engine::AssetPaths::Resource(s, ".svg")) missing.push_back(s);
    return missing;
}

TEST(LookPictures, TheCheckFindsAMissingPicture) {
    // Two of the three names exist, and one of those sits in a nested child next to the missing
    // one. The test thus shows that children are searched and that shipped pictures are not
    // reported.
    auto templ = nlohmann::json::parse(
        R"({"name": "P", "components": [{"type": "Image", "sprite": "sprites/Common/Coin"}],
        "children": [{"name": "Q", "components": [{"type": "SpriteSwap", "WhiteSprite": "sprites/Game/Undo",
        "DarkSprite": "sprites/Game/NoSuchIcon"}]}]})");
    EXPECT_EQ(MissingPictures(templ), std::vector<std::string>{"sprites/Game/NoSuchIcon"});
}

TEST(LookPictures, EveryPictureThatAShippedTemplateNamesExists) {
    int templates = 0;
    std::string report;
    // Where file names ignore case, "prefab" and "Prefab" open the same folder and its templates
    // count twice, which the check for more than zero tolerates.
    for (const char* folder : {"UI", "prefab", "Prefab", "Scene"}) {
        fs::path dir = Resources() / folder;
        std::error_code ec;
        // Absent folders are skipped, so the count after the loop is what stops the test from
        // passing without having read a template.
        if (!fs::is_directory(dir, ec)) continue;
        for (const auto& e : fs::recursive_directory_iterator(dir, ec)) {
            if (e.path().extension() != ".json") continue;
            std::ifstream in(e.path());
            std::stringstream text;
            text << in.rdbuf();
            // With exceptions switched off, bad JSON comes back as a discarded value, and the
            // assertion can then name the file.
            auto templ = nlohmann::json::parse(text.str(), nullptr, false);
            ASSERT_FALSE(templ.is_discarded()) << e.path();
            ++templates;
            for (const std::string& m : MissingPictures(templ))
                report += "\n  " + fs::relative(e.path(), Resources()).string() + ": " + m;
        }
    }
    EXPECT_GT(templates, 0);
    EXPECT_TRUE(report.empty()) << "pictures named by templates but not shipped:" << report;
}

}  // namespace
