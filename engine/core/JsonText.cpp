#include "engine/core/JsonText.h"

namespace engine {
namespace {

// True when the arrays and objects of `text` nest at most `maxDepth` deep.
// Exact for valid JSON (brackets inside strings are skipped); whatever it
// says of invalid text, the parser refuses that text anyway, and the parser
// itself does not recurse.
bool DepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > maxDepth) return false;
                break;
            case ']':
            case '}':
                --depth;
                break;
            default:
                break;
        }
    }
    return true;
}

}  // namespace

nlohmann::json ParseJson(std::string_view text, JsonError* error, int maxDepth) {
    JsonError why = JsonError::None;
    nlohmann::json j(nlohmann::json::value_t::discarded);
    if (!DepthWithin(text, maxDepth)) {
        why = JsonError::TooDeep;
    } else {
        j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded()) why = JsonError::Invalid;
    }
    if (error) *error = why;
    return j;
}

std::string Describe(JsonError error, int maxDepth) {
    switch (error) {
        case JsonError::None:
            return "valid JSON";
        case JsonError::Invalid:
            return "not valid JSON";
        case JsonError::TooDeep:
            return "nested deeper than " + std::to_string(maxDepth) + " levels";
    }
    return "?";
}

}  // namespace engine
