/*
 * Builds fuzz seeds by damaging a sample in known ways, each seed a pair of a name and its raw
 * bytes. For a JSON text, the damage is first done to the bytes as they stand; if the sample also
 * parses as a non-empty object, its top-level values are then replaced key by key. Values that a
 * JSON object can hold are set and dumped, while the others go in as text through a marker string.
 * For a file of lines nothing is parsed: the seeds are edits of the text or hand-written lines,
 * some followed by the intact sample.
 */
#include "tests/fuzz/targets/Seeds.h"

#include <nlohmann/json.hpp>

namespace numgrid_fuzz {

namespace {

using Json = nlohmann::json;

// A parser that recurses once per level makes this many nested calls. The seeds stay modest in
// size: 200000 bytes as arrays, 600001 as objects.
constexpr int kDeep = 100000;
constexpr size_t kLong = 256 * 1024;
const std::string kBom = "\xEF\xBB\xBF";
// An overlong encoding, a lone continuation byte, a surrogate, a cut sequence.
const std::string kBadUtf8 = "\xC0\x80 \x80 \xED\xA0\x80 \xF4\x90\x80\x80 \xE2\x82";

// JSON text of `j` with `marker` (a string value) replaced by raw `bytes`.
std::string Splice(const Json& j, const std::string& marker, const std::string& bytes) {
    // The marker holds control characters, which dump() writes as escapes, so the search text is
    // dumped the same way to match. Its quotes are replaced too, which lets a bare number such as
    // 1e400 stand as the value.
    std::string text = j.dump();
    const std::string quoted = Json(marker).dump();
    if (size_t at = text.find(quoted); at != std::string::npos)
        text.replace(at, quoted.size(), bytes);
    return text;
}

}  // namespace

std::string DeepArrays(int levels) {
    return std::string(static_cast<size_t>(levels), '[') +
           std::string(static_cast<size_t>(levels), ']');
}

std::string DeepObjects(int levels) {
    std::string text;
    // Each level takes five characters to open and one to close, plus the innermost 1: two levels
    // give {"a":{"a":1}}, 13 characters.
    text.reserve(static_cast<size_t>(levels) * 6 + 2);
    for (int i = 0; i < levels; ++i) text += "{\"a\":";
    text += "1";
    text.append(static_cast<size_t>(levels), '}');
    return text;
}

std::vector<Seed> HostileForms(const std::string& name, const std::string& sample) {
    std::vector<Seed> seeds;
    auto add = [&](const std::string& form, std::string bytes) {
        seeds.push_back({name + "-" + form, std::move(bytes)});
    };
    add("as-shipped", sample);
    add("bom", kBom + sample);
    add("cut-half", sample.substr(0, sample.size() / 2));
    add("cut-last-byte", sample.substr(0, sample.empty() ? 0 : sample.size() - 1));
    add("empty", "");
    add("deep-arrays", DeepArrays(kDeep));
    add("deep-objects", DeepObjects(kDeep));
    add("invalid-utf8", kBadUtf8);

    // With exceptions off, a sample that does not parse comes back as a discarded value, which is
    // no object, so the seeds above are still returned.
    const Json j = Json::parse(sample, nullptr, false);
    if (!j.is_object() || j.empty()) return seeds;
    // Under every key, numbers no field can hold; the first key also gets the rest.
    const std::vector<std::pair<std::string, std::string>> numbers = {
        {"huge", "1e400"},
        {"past-int", "2147483648"},
    };
    // The first two lie one past the unsigned and one below the signed 64-bit range.
    const std::vector<std::pair<std::string, std::string>> firstNumbers = {
        {"past-int64", "18446744073709551616"},
        {"below-int64", "-9223372036854775809"},
        {"fraction", "2.5"},
        {"negative", "-1"},
        {"tiny", "1e-400"},
    };
    const std::string marker = "\x01marker\x01";
    int k = 0;
    // A big file (the legacy one holds every key) gets the two plainest forms
    // past its first keys, so its corpus stays quick to replay.
    constexpr int kFullyVaried = 12;
    for (const auto& [key, value] : j.items()) {
        // The name takes the index before the increment and the tests below see it after: the
        // first key is "0-" with k at 1, and "11-" is the last varied in full. Keys come in sorted
        // order, not in the file's.
        const std::string at = std::to_string(k++) + "-";
        const bool full = k <= kFullyVaried;
        for (const auto& [form, number] : numbers) {
            if (!full && form != "huge") continue;
            Json damaged = j;
            damaged[key] = marker;
            add(at + form, Splice(damaged, marker, number));
        }
        for (const auto& [form, other] : std::vector<std::pair<std::string, Json>>{
                 {"string", "7"}, {"list", Json::array({1, "a", nullptr})}}) {
            if (!full && form != "string") continue;
            Json damaged = j;
            damaged[key] = other;
            add(at + form, damaged.dump());
        }
        Json damaged = j;
        damaged[key] = marker;
        // Spliced in as well, because dump() throws on a string that is not valid UTF-8.
        if (full) add(at + "invalid-utf8", Splice(damaged, marker, "\"" + kBadUtf8 + "\""));
        if (k == 1) {
            for (const auto& [form, number] : firstNumbers)
                add(at + form, Splice(damaged, marker, number));
            for (const auto& [form, other] : std::vector<std::pair<std::string, Json>>{
                     {"object", Json{{"x", 1}}}, {"null", nullptr}, {"bool", true}}) {
                Json wrong = j;
                wrong[key] = other;
                add(at + form, wrong.dump());
            }
            damaged[key] = std::string(kLong, 'a');
            add(at + "long-string", damaged.dump());
            // The long string took the marker's place, and Splice would return the text unchanged
            // without it.
            damaged[key] = marker;
            add(at + "deep", Splice(damaged, marker, DeepArrays(kDeep)));
            Json longKey = j;
            longKey[std::string(kLong, 'k')] = 1;
            add("long-key", longKey.dump());
        }
    }
    return seeds;
}

std::vector<Seed> HostileLines(const std::string& name, const std::string& sample) {
    std::vector<Seed> seeds;
    auto add = [&](const std::string& form, std::string bytes) {
        seeds.push_back({name + "-" + form, std::move(bytes)});
    };
    add("as-shipped", sample);
    add("bom", kBom + sample);
    add("crlf", [&] {
        std::string out;
        for (char c : sample) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return out;
    }());
    add("cut-half", sample.substr(0, sample.size() / 2));
    add("no-last-line-feed", sample.substr(0, sample.empty() ? 0 : sample.size() - 1));
    add("empty", "");
    // The sample follows the bad line, so a loader also meets good lines after it.
    add("deep-line", DeepArrays(kDeep) + "\n" + sample);
    add("invalid-utf8-line", "{\"key\":\"Bad\",\"value\":\"" + kBadUtf8 + "\"}\n" + sample);
    add("long-value", "{\"key\":\"Long\",\"value\":\"" + std::string(kLong, 'v') + "\"}\n");
    add("placeholders", "{\"key\":\"Fmt\",\"value\":\"{0}{1}{2}{3}{{}}{-1}{99999999999}{x}\"}\n");
    add("duplicate", sample + sample);
    add("numbers", "{\"key\":1e400,\"value\":-9223372036854775809}\n");
    return seeds;
}

}  // namespace numgrid_fuzz
