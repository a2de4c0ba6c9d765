#pragma once
// Small key-value settings of the program that are not part of the player's
// record (for example whether the install came from an offer wall), kept in
// one JSON file, "Preferences.json", in the user data folder. Each change is
// written at once.

#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
    // The file the preferences live in.
    static constexpr std::string_view kFile = "Preferences.json";

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Removes every preference.
    static void DeleteAll();

    // Reads answer `fallback` when the key is absent or holds another type.
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string fallback = {});

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
};

}  // namespace engine
