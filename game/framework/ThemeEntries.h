#pragma once
// The elements of a panel that change with the light or dark theme, as the
// panel's template lists them.

#include <string>

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// An image tinted in the dark theme and white in the light one.
class ImageColorEntry {
public:
    engine::Weak<engine::Image> Image;
    engine::Color Color = engine::Color::White();
    void Apply(bool dark) const {
        if (engine::Image* img = Image.Get()) img->SetColor(dark ? Color : engine::Color::White());
    }
};

// A text with one colour per theme.
class TextColorEntry {
public:
    engine::Weak<engine::Text> text;
    engine::Color WhiteColor = engine::Color::Black();
    engine::Color DarkColor = engine::Color::White();
    void Apply(bool dark) const {
        if (engine::Text* t = text.Get()) t->SetColor(dark ? DarkColor : WhiteColor);
    }
};

// An image with one picture per theme.
class SpriteEntry {
public:
    engine::Weak<engine::Image> image;
    std::string WhiteSprite;
    std::string DarkSprite;
    void Apply(bool dark) const {
        if (engine::Image* img = image.Get()) img->SetSprite(dark ? DarkSprite : WhiteSprite);
    }
};
