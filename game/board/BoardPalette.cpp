/*
 * Builds the board's colours and picture names for the light theme (index 0) and the dark one
 * (index 1). BuiltIn fills the colour lists, FromJson lays the look file's entries over them, and
 * ReadBorders adds borders from the sprite list; Shipped runs these once and keeps the result.
 * Colors and Pictures then answer from the finished lists. The pictures depend on the shape count
 * and on borders_, so MakePictures must run again after either changes.
 */
#include "game/board/BoardPalette.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/AssetPaths.h"
#include "engine/core/Log.h"

namespace {

using engine::Color;

// "#RRGGBB" or "#RRGGBBAA"; nothing for anything else.
std::optional<Color> ParseHex(const nlohmann::json& j) {
    if (!j.is_string()) return std::nullopt;
    const std::string& s = j.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    // The last channel starts at 255, so the six-digit form comes out with 1.0 there.
    unsigned channels[4] = {0, 0, 0, 255};
    // Each i is one pair of digits after the '#': seven characters give pairs at 1, 3 and 5, nine
    // characters add one at 7.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        unsigned v = 0;
        for (char c : s.substr(1 + 2 * i, 2)) {
            // The first digit is worth sixteen times the second: "B5" gives 11, then 11 * 16 + 5 =
            // 181.
            v *= 16;
            if (c >= '0' && c <= '9')
                v += static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                v += static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v += static_cast<unsigned>(c - 'A' + 10);
            else
                return std::nullopt;
        }
        channels[i] = v;
    }
    return Color{channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f,
                 channels[3] / 255.0f};
}

// Lays the colours of `board[key]` over `out`, entry by entry.
template <typename List>
void ReadList(const nlohmann::json& board, const char* key, List& out) {
    auto it = board.find(key);
    if (it == board.end()) return;
    if (!it->is_array()) {
        engine::LogWarning(std::string("Board palette: ") + key + " is not a list");
        return;
    }
    // Only the overlap is read: surplus entries are ignored, and a short list leaves the remaining
    // colours as they were.
    const size_t n = std::min<size_t>(it->size(), out.size());
    for (size_t i = 0; i < n; ++i) {
        // An unreadable entry keeps the colour already in its slot, and the entries after it are
        // still read.
        if (auto c = ParseHex((*it)[i]))
            out[i] = *c;
        else
            engine::LogWarning(std::string("Board palette: entry ") + std::to_string(i) + " of " +
                               key + " is not a colour");
    }
}

// A shape list may be longer than the built-in one: it offers more shapes.
void ReadShapes(const nlohmann::json& board, const char* key, std::vector<Color>& out) {
    auto it = board.find(key);
    // New slots start as copies of the last shape, so an unreadable extra entry still has a
    // colour. With three built-in shapes and five entries, slots 3 and 4 begin as slot 2. The list
    // must not be empty, since back() is taken.
    if (it != board.end() && it->is_array() && it->size() > out.size())
        out.resize(it->size(), out.back());
    ReadList(board, key, out);
}

}  // namespace

BoardPalette BoardPalette::BuiltIn() {
    // Flat lists hold the light colour, then the dark one; nested lists go by theme first, then by
    // shape or number.
    BoardPalette p;
    auto hex = [](unsigned rgb) { return Color::Hex(rgb); };
    // Three cell shapes: crisp squares with blue frames, soft and round tiles with sand frames.
    p.playAreAlreadys_ = {{{hex(0xFFFFFF), hex(0xFFFDF8), hex(0xFFFDF8)},
                           {hex(0x262B38), hex(0x2A2C33), hex(0x2A2C33)}}};
    p.playAreWaits_ = {{{hex(0xD0BFA2), hex(0xD3BF9C), hex(0xD3BF9C)},
                        {hex(0x5B5851), hex(0x5E5850), hex(0x5E5850)}}};
    p.blueFrames_ = {hex(0xBCCAE2), hex(0x3A4459)};
    p.yelloFrames_ = {hex(0xE4D5B5), hex(0x474236)};
    p.halfBlueFrames_ = {hex(0x8C9DBB), hex(0x8B93A6)};
    p.halfYelloFrames_ = {hex(0xB09A72), hex(0x8A8272)};
    p.greenFrames_ = {hex(0x4A80E4), hex(0x6A98F0)};
    p.redFrames_ = {hex(0x93302A), hex(0xFFC4B8)};
    p.digAreOrRights_ = {hex(0x7AA7F2), hex(0x2B5BB5)};
    p.wrongs_ = {hex(0xC2453A), hex(0xEE8A78)};
    p.numberColors_ = {{{hex(0x0F2A5C), hex(0x1F2A44), hex(0xFFFFFF)},
                        {hex(0xFFFFFF), hex(0xE8ECF4), hex(0x2A1410)}}};
    p.brushColors_ = {hex(0xB5D0FF), hex(0x4A7BDB)};
    p.testColors_ = {hex(0xD6E4FF), hex(0x3F6FD0)};
    p.specialTextColors_ = {hex(0x8A5A00), hex(0xF2C14E)};
    p.noramlColors_ = {hex(0x1F2A44), hex(0xE8ECF4)};
    p.backgrounds_ = {hex(0xF6F6F6), hex(0x0E1014)};
    p.glows_ = {hex(0x0254E6), hex(0x7AA7FF)};
    p.MakePictures();
    return p;
}

BoardPalette BoardPalette::FromJson(const nlohmann::json& board) {
    // Starting from the full built-in set means a key absent from the file keeps its colours.
    BoardPalette p = BuiltIn();
    if (!board.is_object()) {
        engine::LogWarning("Board palette: the look file's board entry is not an object");
        return p;
    }
    ReadShapes(board, "PlayAreAlreadys", p.playAreAlreadys_[0]);
    ReadShapes(board, "PlayAreAlreadys_Dark", p.playAreAlreadys_[1]);
    ReadShapes(board, "PlayAreWaits", p.playAreWaits_[0]);
    ReadShapes(board, "PlayAreWaits_Dark", p.playAreWaits_[1]);
    // Both themes offer the same shapes: the shortest list decides how many.
    size_t shapes = std::min({p.playAreAlreadys_[0].size(), p.playAreAlreadys_[1].size(),
                              p.playAreWaits_[0].size(), p.playAreWaits_[1].size()});
    // ReadShapes only lengthens, so the cut never goes below the three built-in shapes. An extra
    // shape survives only if all four lists have it: lengths 5, 5, 5 and 3 end as 3.
    for (auto* list :
         {&p.playAreAlreadys_[0], &p.playAreAlreadys_[1], &p.playAreWaits_[0], &p.playAreWaits_[1]})
        list->resize(shapes);
    ReadList(board, "BlueFrames", p.blueFrames_);
    ReadList(board, "YelloFrames", p.yelloFrames_);
    ReadList(board, "HalfBlueFrames", p.halfBlueFrames_);
    ReadList(board, "HalfYelloFrames", p.halfYelloFrames_);
    ReadList(board, "GreenFrames", p.greenFrames_);
    ReadList(board, "RedFrames", p.redFrames_);
    ReadList(board, "DigAreOrRights", p.digAreOrRights_);
    ReadList(board, "Wrongs", p.wrongs_);
    ReadList(board, "NumberColors", p.numberColors_[0]);
    ReadList(board, "NumberColors_Dark", p.numberColors_[1]);
    ReadList(board, "BrushColors", p.brushColors_);
    ReadList(board, "TestColors", p.testColors_);
    ReadList(board, "SpecialTextColors", p.specialTextColors_);
    ReadList(board, "NoramlColors", p.noramlColors_);
    ReadList(board, "BoardBackground", p.backgrounds_);
    // BuiltIn made its pictures for three shapes; the count may have grown since.
    p.MakePictures();
    return p;
}

void BoardPalette::ReadBorders() {
    auto text = engine::AssetPaths::ReadResourceText("sprites/Sprites");
    if (!text) return;
    // With exceptions off, malformed text gives a discarded value, which the next line turns away,
    // leaving the fallback borders in use.
    auto list = nlohmann::json::parse(*text, nullptr, false);
    if (list.is_discarded() || !list.contains("sprites") || !list["sprites"].is_array()) return;
    for (const auto& entry : list["sprites"]) {
        // A malformed entry is skipped alone, so the rest of the list still counts.
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) continue;
        auto border = entry.find("border");
        if (border == entry.end() || !border->is_array() || border->empty() ||
            !(*border)[0].is_number())
            continue;
        // Only the first number of a border is kept, and it stands for the whole picture.
        borders_.emplace_back(entry["name"].get<std::string>(), (*border)[0].get<float>());
    }
    MakePictures();
}

const BoardPalette& BoardPalette::Shipped() {
    // Built on the first call and kept until the program ends; it is not entered in GlobalObjects,
    // so DropAll leaves it as it is.
    static const BoardPalette palette = [] {
        BoardPalette p = BuiltIn();
        if (auto text = engine::AssetPaths::ReadResourceText("Look/Look")) {
            auto look = nlohmann::json::parse(*text, nullptr, false);
            // Text that failed to parse is not an object either, so it also ends in the warning
            // and the built-in colours.
            if (look.is_object() && look.contains("board"))
                p = FromJson(look["board"]);
            else
                engine::LogWarning(
                    "Board palette: Look/Look has no board colours; using the built-in ones");
        }
        // This must follow the colours: assigning FromJson's result replaces the whole palette,
        // including any borders read before it.
        p.ReadBorders();
        return p;
    }();
    return palette;
}

BoardColors BoardPalette::Colors(bool dark, int shape) const {
    const size_t t = dark ? 1 : 0;
    // An out-of-range shape takes the nearest one: with three shapes, -1 becomes 0 and 7 becomes
    // 2. At least one shape must exist, or the upper bound falls below the lower.
    const size_t s = static_cast<size_t>(std::clamp(shape, 0, ShapeCount() - 1));
    BoardColors c;
    c.PlayAreAlready = playAreAlreadys_[t][s];
    c.PlayAreWait = playAreWaits_[t][s];
    c.DigAreOrRight = digAreOrRights_[t];
    c.Wrong = wrongs_[t];
    c.BlueFrame = blueFrames_[t];
    c.YelloFrame = yelloFrames_[t];
    c.HalfBlueFrame = halfBlueFrames_[t];
    c.HalfYelloFranme = halfYelloFrames_[t];
    c.GreenFrame = greenFrames_[t];
    c.RedFrame = redFrames_[t];
    c.NumberColors = numberColors_[t];
    c.BrushColor = brushColors_[t];
    c.TestColor = testColors_[t];
    c.SpecialTextColor = specialTextColors_[t];
    c.NoramlColor = noramlColors_[t];
    c.Background = backgrounds_[t];
    c.Glow = glows_[t];
    return c;
}

void BoardPalette::MakePictures() {
    // Borders of the three shapes drawn so far, for a picture list that lacks them.
    static constexpr float kCell[] = {12, 24, 64}, kShadow[] = {22, 34, 74},
                           kLight[] = {28, 40, 80};
    // A palette can come through here several times; without the clear, old pictures would stay in
    // front and shift the indexes.
    pictures_.clear();
    for (int k = 0; k < ShapeCount(); ++k) {
        // Shapes past the third borrow its fallback borders: k = 4 gives index 2, so its cell
        // falls back to 64.
        const size_t known = static_cast<size_t>(std::min(k, 2));
        auto picture = [&](const std::string& name, float fallback) {
            const std::string full = name + std::to_string(k);
            float border = fallback;
            // For shape 1, "Cell" looks for "Board/Cell1" and keeps 24 if it is not listed. The
            // search runs to the end, so the last of several equal names wins.
            for (const auto& [n, b] : borders_)
                if (n == "Board/" + full) border = b;
            return SlicedPicture{"sprites/Board/" + full, border};
        };
        pictures_.push_back({picture("Cell", kCell[known]), picture("CellFrame", kCell[known]),
                             picture("CellFrameThin", kCell[known]),
                             picture("CellShadow", kShadow[known]),
                             picture("CellLight", kLight[known])});
    }
}

const BoardPictures& BoardPalette::Pictures(int shape) const {
    // The reference points into pictures_, so it does not outlast a rebuild by MakePictures.
    return pictures_[static_cast<size_t>(std::clamp(shape, 0, ShapeCount() - 1))];
}
