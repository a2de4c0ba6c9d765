/*
 * Turns line-based JSON text into a lookup table plus an ordered key list, and turns entries back
 * into such lines. Parse judges each line on its own: a line ended by a line feed lands either in
 * both table and order or in problems.
 */
#include "game/i18n/model/LanguageFile.h"

#include <nlohmann/json.hpp>

LanguageFile::Contents LanguageFile::Parse(std::string_view text) {
    Contents out;
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());

    int lineNo = 0;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            out.trailing = std::string(text.substr(start));
            if (!out.trailing.empty()) out.trailingLine = lineNo + 1;
            break;
        }
        ++lineNo;
        std::string_view piece = text.substr(start, end - start);
        start = end + 1;

        // With exceptions off, a malformed or empty line yields a discarded value instead of
        // throwing.
        nlohmann::json j = nlohmann::json::parse(piece, nullptr, false);
        std::string message;
        if (j.is_discarded()) {
            message = "not a JSON object";
        } else if (!j.is_object() || !j.contains("key") || !j["key"].is_string()) {
            message = "no string \"key\"";
        } else if (!j.contains("value") || !j["value"].is_string()) {
            message = "no string \"value\"";
        }
        if (message.empty()) {
            std::string key = j["key"].get<std::string>();
            // try_emplace leaves the first value untouched when the key repeats.
            auto [it, added] = out.table.try_emplace(key, j["value"].get<std::string>());
            if (added) {
                out.order.push_back(std::move(key));
                continue;
            }
            message = "duplicate key \"" + key + "\"";
        }
        out.problems.push_back({lineNo, std::move(message), std::string(piece)});
    }
    return out;
}

std::string LanguageFile::ToJson(const std::vector<KeyValuePair>& entries) {
    std::string out;
    for (const auto& [key, value] : entries) {
        // An indent of -1 keeps each object on one line, which Parse depends on; invalid UTF-8 is
        // replaced instead of throwing.
        nlohmann::json line = {{"key", key}, {"value", value}};
        // Texts are written as they read, not as \u escapes.
        out += line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        out += '\n';
    }
    return out;
}
