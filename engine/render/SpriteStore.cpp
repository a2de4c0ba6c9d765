/*
 * Resolves a sprite name to a description or a fresh SDL surface, looking first among pictures
 * registered at run time and then among resource files. Two function-local maps hold the shared
 * state: owned surfaces with their versions, and cached file descriptions. Load and SavePng go
 * through Describe, which fills the file cache that Load then reads its path from. Nothing here
 * locks, so calls must not overlap across threads.
 */
#include "engine/render/SpriteStore.h"

#include <SDL_image.h>

#include <map>

#include "engine/core/AssetPaths.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct Known {
    SpriteStore::Info info;
    std::string file;
};

struct Registered {
    SDL_Surface* surface = nullptr;
    unsigned version = 0;
};

std::map<std::string, Known>& Files() {
    static std::map<std::string, Known> files;
    return files;
}

std::map<std::string, Registered>& Pictures() {
    // The store owns its pictures: what is still registered when the program
    // ends (a board picture whose screen never closed) is freed with it.
    struct Owned {
        std::map<std::string, Registered> map;
        ~Owned() {
            for (auto& [name, p] : map) SDL_FreeSurface(p.surface);
        }
    };
    static Owned pictures;
    return pictures.map;
}

// Starts at 1 because file sprites report version 0. One counter serves all names: registering a
// name twice in a row gives 1, then 2, so a replaced picture never repeats its old number.
unsigned& NextVersion() {
    static unsigned v = 1;
    return v;
}

void EnsureImageLoader() {
    static bool ready = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!ready) LogError(std::string("Sprites: PNG support missing: ") + IMG_GetError());
}

}  // namespace

SpriteStore::Info SpriteStore::Describe(const std::string& path) {
    if (auto it = Pictures().find(path); it != Pictures().end()) {
        SDL_Surface* s = it->second.surface;
        return {
            true, false, {static_cast<float>(s->w), static_cast<float>(s->h)}, it->second.version};
    }
    auto& files = Files();
    if (auto it = files.find(path); it != files.end()) return it->second.info;
    Known k;
    auto file = AssetPaths::Resource(path, ".svg");
    if (file) {
        EnsureImageLoader();
        if (SDL_Surface* s = IMG_Load(file->string().c_str())) {
            k.info = {true,
                      file->extension() == ".svg",
                      {static_cast<float>(s->w), static_cast<float>(s->h)},
                      0};
            k.file = file->string();
            SDL_FreeSurface(s);
        } else {
            LogError("Sprites: cannot read " + file->string() + ": " + IMG_GetError());
        }
    } else {
        LogWarning("Sprites: no sprite \"" + path + "\"; drawn as a plain rectangle");
    }
    // Failures are stored too, with found still false, so a missing sprite is neither searched for
    // nor logged again until Clear.
    files[path] = k;
    return k.info;
}

SDL_Surface* SpriteStore::Load(const std::string& path, SDL_Point pixels) {
    // The caller frees what it gets, so it receives a duplicate and the registered surface stays
    // owned by the map.
    if (auto it = Pictures().find(path); it != Pictures().end())
        return SDL_DuplicateSurface(it->second.surface);
    Info info = Describe(path);
    if (!info.found) return nullptr;
    const std::string& file = Files()[path].file;
    SDL_Surface* s = nullptr;
    // A zero or negative size falls through to IMG_Load, which draws vector art at its own size.
    if (info.vector && pixels.x > 0 && pixels.y > 0) {
        if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
            s = IMG_LoadSizedSVG_RW(rw, pixels.x, pixels.y);
            // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here whether or not
            // drawing worked.
            SDL_RWclose(rw);
        }
    } else {
        s = IMG_Load(file.c_str());
    }
    if (!s) LogError("Sprites: cannot draw " + file + ": " + IMG_GetError());
    return s;
}

void SpriteStore::Register(const std::string& name, SDL_Surface* surface) {
    if (!surface) {
        LogWarning("Sprites: no picture to register as \"" + name + "\"");
        return;
    }
    // Frees the picture being replaced, so `surface` must not be the one already held under this
    // name.
    Forget(name);
    Pictures()[name] = {surface, NextVersion()++};
}

void SpriteStore::Forget(const std::string& name) {
    auto& pictures = Pictures();
    if (auto it = pictures.find(name); it != pictures.end()) {
        SDL_FreeSurface(it->second.surface);
        pictures.erase(it);
    }
}

bool SpriteStore::SavePng(const std::string& path, const std::string& file) {
    Info info = Describe(path);
    if (!info.found) return false;
    SDL_Point pixels{static_cast<int>(info.size.x), static_cast<int>(info.size.y)};
    SDL_Surface* s = Load(path, pixels);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    if (!ok) LogError("Sprites: cannot write " + file + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

void SpriteStore::Clear() {
    for (auto& [name, p] : Pictures()) SDL_FreeSurface(p.surface);
    // The freed pointers must leave the map, or its destructor would free them again at exit. The
    // version counter keeps running.
    Pictures().clear();
    Files().clear();
}

}  // namespace engine
