#pragma once
// Pictures of the daily screens that take one tint per theme: the sunken rows
// and bars that are neither white in the light theme nor plain surface in the
// dark one. A template lists them under "tintTheme": [{image, white, dark}];
// components that are not panels list their texts the same way.

#include <string_view>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace menus {

// An image with one colour per theme.
struct TintEntry {
    engine::Weak<engine::Image> image;
    engine::Color white = engine::Color::White();
    engine::Color dark = engine::Color::White();
};

// A text with one colour per theme, on a component that is not a panel.
struct TextTint {
    engine::Weak<engine::Text> text;
    engine::Color white = engine::Color::Black();
    engine::Color dark = engine::Color::White();
};

// The entries a template lists under `key`; entries that name nothing are logged and left out.
std::vector<TintEntry> ReadTints(const engine::TemplateFields& f, std::string_view key);
// Tints every listed image for the theme.
void ApplyTints(const std::vector<TintEntry>& tints, bool dark);
// The same for texts listed as [{text, white, dark}].
std::vector<TextTint> ReadTextTints(const engine::TemplateFields& f, std::string_view key);
void ApplyTints(const std::vector<TextTint>& tints, bool dark);

}  // namespace menus
