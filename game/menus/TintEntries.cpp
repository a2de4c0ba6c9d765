#include "game/menus/TintEntries.h"

#include <string>

#include "engine/core/Log.h"

namespace menus {

std::vector<TintEntry> ReadTints(const engine::TemplateFields& f, std::string_view key) {
    std::vector<TintEntry> out;
    if (!f.Has(key)) return out;
    const nlohmann::json& list = f.Json()[std::string(key)];
    if (!list.is_array()) {
        engine::LogWarning("Tints: \"" + std::string(key) + "\" is not a list");
        return out;
    }
    for (const nlohmann::json& entry : list) {
        const nlohmann::json fields = entry.is_object() ? entry : nlohmann::json::object();
        engine::TemplateFields e(fields, f.Self(), f.Root(), "tintTheme");
        TintEntry t;
        if (e.Has("image")) t.image = e.Component<engine::Image>("image");
        e.Read("white", t.white);
        e.Read("dark", t.dark);
        if (!t.image) {
            engine::LogWarning("Tints: an entry of \"" + std::string(key) + "\" names no image");
            continue;
        }
        out.push_back(t);
    }
    return out;
}

void ApplyTints(const std::vector<TintEntry>& tints, bool dark) {
    for (const TintEntry& t : tints)
        if (engine::Image* image = t.image.Get()) image->SetColor(dark ? t.dark : t.white);
}

}  // namespace menus
