#pragma once
// The language files: one entry per line, each line a JSON object
// {"key": ..., "value": ...}, every line (the last included) ending with a
// line feed. Text after the last line feed is not an entry.
//
// Reading never fails as a whole: a line that does not parse, or repeats a
// key, is reported and skipped, and the first occurrence of a key wins.

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class LanguageFile {
public:
    // One entry: a line {"key": ..., "value": ...}.
    struct KeyValuePair {
        std::string key;
        std::string value;
    };

    // A line that was skipped: its 1-based number, why, and its text.
    struct Problem {
        int line = 0;
        std::string message;
        std::string text;
    };

    // What a file gave: the key -> text table, the keys in file order, and
    // the skipped lines.
    struct Contents {
        std::unordered_map<std::string, std::string> table;
        std::vector<std::string> order;
        std::vector<Problem> problems;
        // Text after the last line feed (ignored; kept so checks can see it):
        // a file cut short ends in one. `trailingLine` is the line it stands on.
        std::string trailing;
        int trailingLine = 0;
    };

    // Reads a whole file's text. A leading UTF-8 byte order mark and a
    // carriage return before a line feed are tolerated.
    static Contents Parse(std::string_view text);

    // Writes entries in the same format, one line each, in the given order.
    static std::string ToJson(const std::vector<KeyValuePair>& entries);
};
