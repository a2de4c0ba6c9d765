#pragma once
// Where sprite pictures come from: files under assets/Resources (SVG
// preferred, rasterised at the size they are drawn at; PNG as they are), and
// pictures made at run time (a capture of the board) registered by name.
// Renderers turn these surfaces into textures and cache them.

#include <SDL.h>

#include <string>

#include "engine/core/Math.h"

namespace engine {

class SpriteStore {
public:
    // What is known of a sprite without drawing it.
    struct Info {
        bool found = false;
        bool vector = false;   // SVG: any size is crisp
        Vec2 size;             // its own size in sprite pixels
        unsigned version = 0;  // changes when a registered picture is replaced
    };
    // The sprite at a resource path (no extension) or a registered name.
    // A missing sprite is logged once and reported not found.
    static Info Describe(const std::string& path);
    // A new surface of the sprite (the caller frees it): vector art drawn at
    // `pixels`, other pictures at their own size. Null when missing.
    static SDL_Surface* Load(const std::string& path, SDL_Point pixels);

    // Makes `surface` (taken over) available as the sprite `name`.
    static void Register(const std::string& name, SDL_Surface* surface);
    static void Forget(const std::string& name);
    // Writes the sprite `path` (a registered picture, or a PNG resource) as
    // a PNG file; false (logged) when it is missing or cannot be written.
    static bool SavePng(const std::string& path, const std::string& file);
    // Forgets every registered picture and cached description (tests).
    static void Clear();
};

}  // namespace engine
