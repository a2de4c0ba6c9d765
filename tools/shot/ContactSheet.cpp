/*
 * Draws one theme's pictures onto a single tall PNG: sample board cells on top, then the sprites
 * of the manifest in a six-column grid, grouped by folder. RunContactSheet checks the arguments
 * and hands over to Sheet, which reads the manifest and the look file, groups the sprites, adds up
 * the height, builds the scene and renders it. The height must be known before the scene is built,
 * so the sum and the later drawing step through the same distances; a change to one needs the same
 * change in the other.
 */
#include "tools/shot/ContactSheet.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/AssetPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace shot {

namespace {

using namespace engine;

// Measures are in canvas units, which equal output pixels because Sheet gives the canvas and the
// picture the same size.
constexpr float kWidth = 1080;
constexpr int kColumns = 6;
constexpr float kCellW = kWidth / kColumns;
// A cell is 180 wide and 196 tall: 8 of space, the 124 art square, 8 more, then a 56 high name
// that ends exactly at 196.
constexpr float kCellH = 196;
constexpr float kArt = 124;
constexpr float kHeading = 84;

// A sprite as the grid needs it. It counts as sliced when the manifest gives four border values,
// and as tinted when it carries a "tint" or a "preview".
struct Entry {
    std::string name;
    Vec2 size;
    SpriteBorder border;
    bool sliced = false;
    bool tinted = false;
    Color tint = Color::White();
};

// Reads "#RRGGBB" or "#RRGGBBAA". Text that is shorter or lacks the # becomes white instead of an
// error.
Color HexColour(const std::string& hex) {
    if (hex.size() < 7 || hex[0] != '#') return Color::White();
    unsigned long v = std::strtoul(hex.substr(1, 6).c_str(), nullptr, 16);
    Color c = Color::Hex(static_cast<uint32_t>(v));
    // Alpha is read at exactly nine characters: "#00000080" gives 128 / 255, about 0.5. At other
    // lengths the extra digits are ignored.
    if (hex.size() == 9) c.a = std::strtoul(hex.substr(7, 2).c_str(), nullptr, 16) / 255.0f;
    return c;
}

// Anchor and pivot both sit at the top left and y is negated, so callers count down from the
// parent's top edge while the UI's own y runs up.
SceneObject* Box(SceneObject* parent, const char* name, Vec2 topLeft, Vec2 size) {
    SceneObject* o = CreateObject(name, parent);
    o->rect().SetAnchors({0, 1}, {0, 1});
    o->rect().SetPivot({0, 1});
    o->rect().SetAnchoredPosition({topLeft.x, -topLeft.y});
    o->rect().SetSizeDelta(size);
    return o;
}

// Returns the Text so that callers can still set a style or wrapping.
Text* Label(SceneObject* parent, const std::string& s, Vec2 at, Vec2 size, int fontSize, Color c,
            TextAnchor align) {
    Text* t = Box(parent, "Label", at, size)->AddComponent<Text>();
    t->SetText(s);
    t->SetFontSize(fontSize);
    t->SetColor(c);
    t->SetAlignment(align);
    return t;
}

// The picture's box inside its cell: its own aspect within the art square;
// sliced pictures wider than they are, to show that they stretch cleanly.
Vec2 ArtSize(const Entry& e) {
    // The box is 156 wide and at most 89.28 high, or as high as the picture if that is less.
    if (e.sliced) return {kCellW - 24, std::min(e.size.y, kArt * 0.72f)};
    // The smaller ratio makes the whole picture fit. Small pictures grow as well: 62 x 31 has
    // ratios 2 and 4, takes 2 and becomes 124 x 62.
    float k = std::min(kArt / e.size.x, kArt / e.size.y);
    return {e.size.x * k, e.size.y * k};
}

// One board cell as the board draws it: shadow, background, frame, number.
void SampleCell(SceneObject* parent, Vec2 at, float size, int shape, Color bg, Color frame,
                Color number, const std::string& text, bool coarse) {
    // The shape number ends the sprite name, as in "sprites/Board/CellShadow1".
    const std::string n = std::to_string(shape);
    struct Layer {
        const char* sprite;
        float pad;
        Color colour;
    };
    for (const Layer& l : {Layer{"CellShadow", 10, Color::White()}, Layer{"Cell", 0, bg},
                           Layer{coarse ? "CellFrame" : "CellFrameThin", 0, frame}}) {
        // Layer pads are given for a cell of 128. At size 112 the shadow's 10 becomes 8.75 on each
        // side, so its box is 129.5 wide.
        float pad = l.pad * size / 128;
        SceneObject* o =
            Box(parent, "Cell", {at.x - pad, at.y - pad}, {size + 2 * pad, size + 2 * pad});
        Image* img = o->AddComponent<Image>();
        std::string sprite = std::string("sprites/Board/") + l.sprite + n;
        img->SetSprite(sprite);
        img->SetType(Image::Type::Sliced);
        SpriteStore::Info info = SpriteStore::Describe(sprite);
        float b = (info.size.x - 8) / 2;  // the pictures leave an 8-pixel centre
        img->SetBorder({b, b, b, b});
        // Shrinks the borders by the same factor as the picture. A 136 wide picture has borders of
        // 64; in a box of 112 the factor is 136 / 112, the borders come to about 52.7 each and the
        // centre to 6.6, which together fill the box.
        img->SetPixelsPerUnitMultiplier(info.size.x / (size + 2 * pad));
        img->SetColor(l.colour);
    }
    if (!text.empty()) {
        Text* t = Label(parent, text, at, {size, size}, static_cast<int>(size * 0.5f), number,
                        TextAnchor::MiddleCenter);
        t->SetFontStyle(FontStyle::Bold);
    }
}

// A row of the board per cell shape: fixed numbers, a placed tile, a blank
// waiting for one and a wrong tile, in the theme's board palette.
float BoardSample(SceneObject* root, const nlohmann::json& board, bool dark, float y, Color ink) {
    // A missing or too short list gives white, so an incomplete palette still draws.
    auto colour = [&](const std::string& list, size_t i) {
        const auto& l = board.value(list, nlohmann::json::array());
        return i < l.size() ? HexColour(l[i].get<std::string>()) : Color::White();
    };
    // The palette is indexed in two ways. Lists with the "_Dark" suffix exist once per theme, and
    // the cell backgrounds among them are indexed by shape; lists without it hold the light colour
    // at 0 and the dark one at 1, picked by t.
    const size_t t = dark ? 1 : 0;
    const std::string suffix = dark ? "_Dark" : "";
    const auto shapes = board.value("shapes", nlohmann::json::array());
    Label(root, "Board", {40, y + 20}, {1000, 50}, 36, ink, TextAnchor::MiddleLeft)
        ->SetFontStyle(FontStyle::Bold);
    y += kHeading;
    for (size_t s = 0; s < shapes.size(); ++s) {
        Color ordinary = colour("PlayAreAlreadys" + suffix, s),
              waiting = colour("PlayAreWaits" + suffix, s);
        // Shape 0 takes the blue frames and every other shape the yellow ones.
        Color frame = colour(s == 0 ? "BlueFrames" : "YelloFrames", t);
        Color halfFrame = colour(s == 0 ? "HalfBlueFrames" : "HalfYelloFrames", t);
        Color right = colour("DigAreOrRights", t), wrong = colour("Wrongs", t);
        Color rightFrame = colour("GreenFrames", t), wrongFrame = colour("RedFrames", t);
        const std::string numbers = "NumberColors" + suffix;
        Color fixedNumber = colour(numbers, 1), tileNumber = colour(numbers, 0),
              wrongNumber = colour(numbers, 2);
        const float size = 112, step = 128;
        // Moves along the row as each cell is drawn; the seventh cell starts at 840 and ends at
        // 952, inside the sheet's 1080.
        float x = 48;
        int shape = static_cast<int>(s);
        // The first five cells spell 8 + 3 = 11. After an extra gap of 24 come the waiting blank
        // and the wrong tile.
        SampleCell(root, {x, y}, size, shape, ordinary, frame, fixedNumber, "8", true);
        SampleCell(root, {x += step, y}, size, shape, ordinary, frame, fixedNumber, "+", true);
        SampleCell(root, {x += step, y}, size, shape, right, rightFrame, tileNumber, "3", true);
        SampleCell(root, {x += step, y}, size, shape, ordinary, frame, fixedNumber, "=", true);
        SampleCell(root, {x += step, y}, size, shape, right, rightFrame, fixedNumber, "11", true);
        SampleCell(root, {x += step + 24, y}, size, shape, waiting, halfFrame, fixedNumber, "",
                   true);
        SampleCell(root, {x += step, y}, size, shape, wrong, wrongFrame, wrongNumber, "5", true);
        Label(root, shapes[s].value("name", "") + (s == 1 ? " (default)" : ""), {48, y + size + 6},
              {600, 30}, 20, ink, TextAnchor::MiddleLeft);
        // A row takes 112 + 56 = 168, the number Sheet multiplies by the shape count. The name
        // below the cells fits into the 56.
        y += size + 56;
    }
    return y + 8;
}

// Returns the exit code: 0 when the picture is written, 2 when an input file is missing or not
// JSON, 3 when rendering to the PNG fails.
int Sheet(const std::string& theme, const std::string& out) {
    auto manifestText = AssetPaths::ReadResourceText("sprites/Sprites");
    auto lookText = AssetPaths::ReadResourceText("Look/Look");
    if (!manifestText || !lookText) {
        LogError(
            "shot: the sheet needs sprites/Sprites.json and Look/Look.json (run numgrid-artgen)");
        return 2;
    }
    // With exceptions switched off, bad JSON comes back as a discarded value, tested below.
    auto manifest = nlohmann::json::parse(*manifestText, nullptr, false);
    auto lookJson = nlohmann::json::parse(*lookText, nullptr, false);
    if (manifest.is_discarded() || lookJson.is_discarded()) {
        LogError("shot: sprites/Sprites.json or Look/Look.json is not JSON");
        return 2;
    }
    const auto roles = lookJson["themes"].value(theme, nlohmann::json::object());
    Color background = HexColour(roles.value("background", "#808080"));
    Color ink = HexColour(roles.value("textPrimary", "#000000"));
    Color soft = HexColour(roles.value("textSecondary", "#000000"));

    // Lay the entries out by folder.
    std::vector<std::pair<std::string, std::vector<Entry>>> groups;
    for (const auto& s : manifest.value("sprites", nlohmann::json::array())) {
        std::string t = s.value("theme", "");
        // Sprites without a theme appear on both sheets, the others just on their own.
        if (!t.empty() && t != theme) continue;
        Entry e;
        e.name = s.value("name", "");
        // A sprite without a size counts as 1 x 1, which keeps the divisions in ArtSize defined.
        auto size = s.value("size", std::vector<float>{1, 1});
        if (size.size() == 2) e.size = {size[0], size[1]};
        auto b = s.value("border", std::vector<float>{});
        if (b.size() == 4) {
            e.border = {b[0], b[1], b[2], b[3]};
            e.sliced = true;
        }
        // A template's tint, else the colour the picture takes from the board or a particle system.
        for (const char* key : {"tint", "preview"})
            if (s.contains(key) && !e.tinted) {
                // Setting the flag makes the first key found win, so "tint" goes before "preview".
                // A key with no colour for this theme gives white.
                e.tinted = true;
                e.tint = HexColour(s[key].value(theme, "#FFFFFF"));
            }
        // "Board/Cell1" goes into group "Board". A name without a slash forms a group under its
        // whole name, since substr then takes everything.
        std::string folder = e.name.substr(0, e.name.find('/'));
        // A plain search instead of a map keeps the folders in the order the manifest first names
        // them.
        auto g = std::find_if(groups.begin(), groups.end(),
                              [&](const auto& x) { return x.first == folder; });
        if (g == groups.end()) g = groups.insert(groups.end(), {folder, {}});
        g->second.push_back(std::move(e));
    }
    const auto board = lookJson.value("board", nlohmann::json::object());
    const size_t shapeCount = board.value("shapes", nlohmann::json::array()).size();
    // Mirrors BoardSample: it starts at 140, below the title, and ends 8 after the last row. Three
    // shapes give 140 + 84 + 504 + 8 = 736.
    float height = 140 + kHeading + 168 * static_cast<float>(shapeCount) + 8;
    // Rounds up to whole rows: 7 entries make (7 + 5) / 6 = 2 rows.
    for (const auto& [folder, entries] : groups)
        height +=
            kHeading + kCellH * static_cast<float>((entries.size() + kColumns - 1) / kColumns);
    // Leaves 40 below the last row and caps the picture height at 8192.
    height = std::min(height + 40, 8192.0f);

    RegisterRenderComponents();
    Engine& engine = Engine::Get();
    engine.MainCamera().SetScreenSize({kWidth, height});
    SceneObject* root = CreateObject("Sheet");
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->SetReferenceResolution({kWidth, height});
    canvas->SetMatchWidthOrHeight(0);
    // Created before all other content so that it lies behind it.
    Box(root, "Background", {0, 0}, {kWidth, height})->AddComponent<Image>()->SetColor(background);
    Label(root, "Numgrid pictures: " + theme + " theme", {40, 40}, {1000, 70}, 48, ink,
          TextAnchor::MiddleLeft)
        ->SetFontStyle(FontStyle::Bold);

    float y = BoardSample(root, board, theme == "dark", 140, ink);
    for (const auto& [folder, entries] : groups) {
        Label(root, folder, {40, y + 20}, {1000, 50}, 36, ink, TextAnchor::MiddleLeft)
            ->SetFontStyle(FontStyle::Bold);
        y += kHeading;
        for (size_t i = 0; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            // Entry 8 lands in column 2 of row 1, at x = 360 and 196 below the first row.
            float x = kCellW * static_cast<float>(i % kColumns);
            float top = y + kCellH * static_cast<float>(i / kColumns);
            Vec2 art = ArtSize(e);
            // Centres the art both ways: a 124 x 62 picture starts 28 from the cell's left edge
            // and 39 below its top.
            SceneObject* pic =
                Box(root, "Art", {x + (kCellW - art.x) / 2, top + 8 + (kArt - art.y) / 2}, art);
            Image* img = pic->AddComponent<Image>();
            img->SetSprite("sprites/" + e.name);
            if (e.sliced) {
                img->SetType(Image::Type::Sliced);
                img->SetBorder(e.border);
                // Borders shown at the scale the picture fits the box at, as on a small cell.
                float k = std::max({e.size.y / art.y, (e.border.left + e.border.right) / art.x,
                                    (e.border.top + e.border.bottom) / art.y, 1.0f});
                img->SetPixelsPerUnitMultiplier(k);
            }
            if (e.tinted) img->SetColor(e.tint);
            // Drops the folder. Without a slash, npos + 1 wraps to 0 and the whole name stays.
            std::string shortName = e.name.substr(e.name.find('/') + 1);
            Text* t = Label(root, shortName, {x + 4, top + kArt + 16}, {kCellW - 8, 56}, 18, soft,
                            TextAnchor::UpperCenter);
            t->SetHorizontalOverflow(HorizontalOverflow::Wrap);
        }
        y += kCellH * static_cast<float>((entries.size() + kColumns - 1) / kColumns);
    }
    for (int i = 0; i < 2; ++i) engine.Tick(1 / 60.0f);
    if (!RenderToPng(nullptr, {kWidth, height}, out, background)) return 3;
    LogInfo("shot: wrote the " + theme + " contact sheet to " + out);
    return 0;
}

}  // namespace

// Returning false means that no sheet was asked for and leaves exitCode untouched. Returning true
// means the request was handled, even if it failed, and exitCode holds the result.
bool RunContactSheet(int argc, char** argv, int& exitCode) {
    bool asked = false;
    for (int i = 1; i < argc; ++i) asked = asked || std::string_view(argv[i]) == "--sheet";
    if (!asked) return false;
    std::string theme, out;
    bool ok = true;
    // An unknown argument, or an option lacking its value, ends the loop and leads to the usage
    // text. If an option is repeated, the last value counts.
    for (int i = 1; i < argc && ok; ++i) {
        std::string_view a = argv[i];
        if (a == "--sheet" && i + 1 < argc)
            theme = argv[++i];
        else if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else
            ok = false;
    }
    // Sheet uses the theme as a key into both JSON files, so it must be exactly one of these two
    // words.
    if (!ok || (theme != "light" && theme != "dark") || out.empty()) {
        std::fprintf(stderr, "usage: numgrid-shot --sheet light|dark --out sheet.png\n");
        exitCode = 1;
        return true;
    }
    SetLogToStderr(true);
    exitCode = Sheet(theme, out);
    return true;
}

}  // namespace shot
