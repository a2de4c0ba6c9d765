// numgrid-artgen: draws every picture of the game from the look
// (assets/Resources/Look/Look.json) into assets/Resources/sprites/.
//
//   numgrid-artgen [--assets DIR] [--check]
//
// --assets names the assets folder (default: the source tree's). --check
// writes nothing and lists what regenerating would change. Exit code 0 when
// written (or, with --check, nothing would change), 1 on a bad argument or
// look file, 2 when a picture cannot be drawn or written, 3 when --check
// finds a difference.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "tools/artgen/Artgen.h"

#ifndef NUMGRID_ASSETS_DIR
#define NUMGRID_ASSETS_DIR "assets"
#endif

int main(int argc, char** argv) {
    std::string assets = NUMGRID_ASSETS_DIR;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (a == "--check") {
            check = true;
        } else {
            std::fprintf(stderr, "usage: numgrid-artgen [--assets DIR] [--check]\n");
            return 1;
        }
    }
    std::string error;
    auto look = look::LoadLook(assets + "/Resources", error);
    if (!look) {
        std::fprintf(stderr, "numgrid-artgen: %s\n", error.c_str());
        return 1;
    }
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG);
    look::Catalogue catalogue(*look);
    if (!look::DrawEverything(catalogue, error)) {
        std::fprintf(stderr, "numgrid-artgen: %s\n", error.c_str());
        return 2;
    }
    const std::string sprites = assets + "/Resources/sprites";
    if (check) {
        auto diff = look::CompareCatalogue(catalogue, sprites);
        for (const auto& d : diff) std::printf("%s\n", d.c_str());
        return diff.empty() ? 0 : 3;
    }
    if (!look::WriteCatalogue(catalogue, sprites, error)) {
        std::fprintf(stderr, "numgrid-artgen: %s\n", error.c_str());
        return 2;
    }
    std::printf("numgrid-artgen: wrote %zu pictures to %s\n", catalogue.pictures().size(),
                sprites.c_str());
    return 0;
}
