#pragma once
// Reading JSON text that comes from disk. Every file the engine reads
// (templates, tables, save files, settings) is parsed here, and a value that
// nests arrays and objects deeper than kJsonMaxDepth is refused: copying,
// comparing and writing a JSON value recurse once per level, so a file of
// 60,000 '[' would overflow the stack long after it parsed. The deepest
// file we ship nests 7 levels.
//
//   engine::JsonError why;
//   nlohmann::json j = engine::ParseJson(text, &why);
//   if (j.is_discarded()) LogError("Settings.json is damaged: " + engine::Describe(why));

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Numbers read from such a file go through CheckedInt and CheckedFloat.
#include "engine/save/CheckedInt.h"

namespace engine {

// How deep arrays and objects may nest in a file we read.
inline constexpr int kJsonMaxDepth = 64;

// Why a text gave no JSON value.
enum class JsonError { None, Invalid, TooDeep };

// `text` parsed as one JSON value; a discarded value (is_discarded()) when it
// is not valid JSON or nests deeper than `maxDepth`. `error`, when given,
// says which. Never throws.
nlohmann::json ParseJson(std::string_view text, JsonError* error = nullptr,
                         int maxDepth = kJsonMaxDepth);

// The error in a few words for a log line: "not valid JSON", "nested deeper
// than 64 levels".
std::string Describe(JsonError error, int maxDepth = kJsonMaxDepth);

}  // namespace engine
