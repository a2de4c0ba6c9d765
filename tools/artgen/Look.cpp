/*
 * Turns the look's JSON text into a Look and answers colour and radius lookups on it. LoadLook
 * reads the whole file and hands its text to ParseLook, which fills the Look part by part and
 * stops with a reason when the themes, a board list or the cell shapes cannot be used. Colours
 * from the file go through ParseHex, so one malformed colour in a theme or board list stops the
 * load. Lookups on the finished Look do not fail: a missing name yields a fallback value.
 */
#include "tools/artgen/Look.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace look {

namespace {

constexpr Rgba kMissing{255, 0, 255, 255};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Appends as it goes, so after a false return `out` can hold the entries before the bad one.
// ParseLook therefore passes a fresh list and moves it into the Look only on success.
bool ReadColours(const nlohmann::json& list, std::vector<Rgba>& out) {
    if (!list.is_array()) return false;
    for (const auto& v : list) {
        if (!v.is_string()) return false;
        auto c = ParseHex(v.get<std::string>());
        if (!c) return false;
        out.push_back(*c);
    }
    return true;
}

// A non-object returns false with `error` untouched, which lets ParseLook tell it from a bad role
// and supply its general message.
bool ReadRoles(const nlohmann::json& j, std::map<std::string, Rgba>& out, std::string& error) {
    if (!j.is_object()) return false;
    for (const auto& [k, v] : j.items()) {
        auto c = v.is_string() ? ParseHex(v.get<std::string>()) : std::nullopt;
        if (!c) {
            error = "role " + k + " is not a colour";
            return false;
        }
        out[k] = *c;
    }
    return true;
}

// Lenient, unlike the colour readers: a missing table arrives as an empty object, and entries that
// are not numbers are skipped.
void ReadInts(const nlohmann::json& j, std::map<std::string, int>& out) {
    if (!j.is_object()) return;
    for (const auto& [k, v] : j.items())
        if (v.is_number()) out[k] = v.get<int>();
}

}  // namespace

std::optional<Rgba> ParseHex(const std::string& t) {
    if ((t.size() != 7 && t.size() != 9) || t[0] != '#') return std::nullopt;
    uint8_t ch[4] = {0, 0, 0, 255};
    // `i` walks the digit pairs and `k` the channels: "#336699" gives 51, 102 and 153 and leaves
    // the alpha at its preset 255. The length check above keeps `i + 1` inside the text.
    for (size_t i = 1, k = 0; i < t.size(); i += 2, ++k) {
        int hi = HexDigit(t[i]), lo = HexDigit(t[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        ch[k] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Rgba{ch[0], ch[1], ch[2], ch[3]};
}

std::string ToHex(Rgba c) {
    // Room for the longest form: "#", eight digits and the closing null.
    char buf[10];
    if (c.a == 255)
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.r, c.g, c.b);
    else
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return buf;
}

Rgba Mix(Rgba a, Rgba b, double t) {
    // The bytes widen to int before subtracting, so a falling channel works: 200 towards 100 at t
    // = 0.25 gives 175. Keep t within 0..1 so the result fits a byte.
    auto m = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(x + (y - x) * t));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Rgba WithAlpha(Rgba c, double alpha) {
    c.a = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    return c;
}

Rgba Look::Role(Theme t, const std::string& role) const {
    const auto& roles = Roles(t);
    if (auto it = roles.find(role); it != roles.end()) return it->second;
    std::fprintf(stderr, "look: no %s colour \"%s\"\n", ThemeName(t), role.c_str());
    return kMissing;
}

Rgba Look::Board(const std::string& list, size_t index) const {
    if (auto it = board.find(list); it != board.end() && index < it->second.size())
        return it->second[index];
    std::fprintf(stderr, "look: no entry %zu of the board list \"%s\"\n", index, list.c_str());
    return kMissing;
}

int Look::Radius(const std::string& name) const {
    auto it = radii.find(name);
    return it == radii.end() ? 0 : it->second;
}

std::optional<Look> ParseLook(const std::string& text, std::string& error) {
    // The last argument turns parse exceptions off; bad text comes back as a discarded value,
    // tested next.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    Look look;
    const nlohmann::json themes = j.value("themes", nlohmann::json::object());
    if (!themes.contains("light") || !themes.contains("dark") ||
        !ReadRoles(themes["light"], look.light, error) ||
        !ReadRoles(themes["dark"], look.dark, error)) {
        if (error.empty()) error = "\"themes\" needs \"light\" and \"dark\"";
        return std::nullopt;
    }
    const nlohmann::json textOn = j.value("textOn", nlohmann::json::object());
    for (const auto& [k, v] : textOn.items()) {
        if (!v.is_array()) continue;
        for (const auto& bg : v)
            if (bg.is_string()) look.textOn[k].push_back(bg.get<std::string>());
    }
    const nlohmann::json board = j.value("board", nlohmann::json::object());
    for (const auto& [k, v] : board.items()) {
        // These keys do not hold colour lists, so ReadColours would reject them and fail the whole
        // load; the two shape keys are read below.
        if (k == "shapes" || k == "defaultShape" || k == "_") continue;
        std::vector<Rgba> list;
        if (!ReadColours(v, list)) {
            error = "board list " + k + " is not a list of colours";
            return std::nullopt;
        }
        look.board[k] = std::move(list);
    }
    const nlohmann::json shapes = board.value("shapes", nlohmann::json::array());
    for (const auto& s : shapes)
        look.shapes.push_back({s.value("name", std::string()), s.value("radius", 0)});
    look.defaultShape = board.value("defaultShape", 1);
    if (look.shapes.empty()) {
        error = "the board has no cell shapes";
        return std::nullopt;
    }
    ReadInts(j.value("radii", nlohmann::json::object()), look.radii);
    ReadInts(j.value("spacing", nlohmann::json::object()), look.spacing);
    ReadInts(j.value("icons", nlohmann::json::object()), look.icons);
    const nlohmann::json type = j.value("type", nlohmann::json::object());
    ReadInts(type.value("sizes", nlohmann::json::object()), look.sizes);
    return look;
}

std::optional<Look> LoadLook(const std::string& resourcesDir, std::string& error) {
    std::ifstream in(resourcesDir + "/Look/Look.json", std::ios::binary);
    if (!in) {
        error = "cannot open " + resourcesDir + "/Look/Look.json";
        return std::nullopt;
    }
    std::stringstream s;
    s << in.rdbuf();
    return ParseLook(s.str(), error);
}

}  // namespace look
