/*
 * Reads lists of themed colours from a template and applies them to images and texts. ReadTints
 * and ReadTextTints share ReadList, which takes the JSON key and the member that receives the
 * graphic. Components keep the returned lists and pass them to ApplyTints whenever the theme
 * changes.
 */
#include "game/menus/TintEntries.h"

#include <string>

#include "engine/core/Log.h"

namespace menus {

namespace {

// Reads each entry of the list at `key` as a T whose graphic lies at `target`.
template <typename T, typename G>
std::vector<T> ReadList(const engine::TemplateFields& f, std::string_view key, const char* target,
                        engine::Weak<G> T::*graphic) {
    std::vector<T> out;
    if (!f.Has(key)) return out;
    const nlohmann::json& list = f.Json()[std::string(key)];
    if (!list.is_array()) {
        engine::LogWarning("Tints: \"" + std::string(key) + "\" is not a list");
        return out;
    }
    for (const nlohmann::json& entry : list) {
        // An entry that is not an object is read as an empty one, so it ends in the warning below
        // like an entry without a graphic.
        const nlohmann::json fields = entry.is_object() ? entry : nlohmann::json::object();
        engine::TemplateFields e(fields, f.Self(), f.Root(), key);
        T t;
        if (e.Has(target)) t.*graphic = e.Component<G>(target);
        e.Read("white", t.white);
        e.Read("dark", t.dark);
        if (!(t.*graphic)) {
            engine::LogWarning("Tints: an entry of \"" + std::string(key) + "\" names nothing");
            continue;
        }
        out.push_back(t);
    }
    return out;
}

}  // namespace

std::vector<TintEntry> ReadTints(const engine::TemplateFields& f, std::string_view key) {
    return ReadList(f, key, "image", &TintEntry::image);
}

std::vector<TextTint> ReadTextTints(const engine::TemplateFields& f, std::string_view key) {
    return ReadList(f, key, "text", &TextTint::text);
}

// The graphics are held weakly and looked up at each call, so one that is gone is skipped.
void ApplyTints(const std::vector<TextTint>& tints, bool dark) {
    for (const TextTint& t : tints)
        if (engine::Text* text = t.text.Get()) text->SetColor(dark ? t.dark : t.white);
}

void ApplyTints(const std::vector<TintEntry>& tints, bool dark) {
    for (const TintEntry& t : tints)
        if (engine::Image* image = t.image.Get()) image->SetColor(dark ? t.dark : t.white);
}

}  // namespace menus
