/*
 * Reads the developer switches afresh at each call. It starts from the defaults and overwrites
 * only what the file states usably, so a bad value is logged and leaves the other switch in force.
 */
#include "platform/config/DeveloperSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/AssetPaths.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/UserData.h"

namespace platform {

DeveloperSettings DeveloperSettings::Load() {
    DeveloperSettings settings;
    std::optional<std::string> text =
        engine::AssetPaths::ReadFile(engine::UserData::Folder() / kFile);
    if (!text) return settings;
    nlohmann::json doc = engine::ParseJson(*text);
    if (!doc.is_object()) {
        engine::LogWarning(std::string(kFile) + " is not a JSON object; developer defaults used");
        return settings;
    }
    if (auto it = doc.find("AdClient"); it != doc.end()) {
        // A value that is not a string ends in the warning below, which prints it as JSON:
        // {"AdClient": 5} logs 5 and keeps the test client.
        std::string value = it->is_string() ? it->get<std::string>() : "";
        if (value == "dummy")
            settings.adClient = AdClient::NoFill;
        else if (value != "test")
            engine::LogWarning("Developer AdClient \"" + it->dump() +
                               "\" unknown; test advertisements used");
    }
    if (auto it = doc.find("DeveloperButtons"); it != doc.end()) {
        // Only true and false count; 1 or "true" is logged and the buttons stay off.
        if (it->is_boolean())
            settings.developerButtons = it->get<bool>();
        else
            engine::LogWarning("Developer DeveloperButtons " + it->dump() +
                               " is not true or false");
    }
    return settings;
}

}  // namespace platform
