#pragma once
// Writing the catalogue to disk and comparing it with what is there.

#include <string>
#include <vector>

#include "tools/artgen/Pictures.h"

namespace look {

// Writes every picture and "Sprites.json" under `spritesDir` and removes
// pictures of the catalogue's folders that it no longer holds. False with a
// reason on a write error.
bool WriteCatalogue(const Catalogue& c, const std::string& spritesDir, std::string& error);

// What differs between the catalogue and `spritesDir`: one line per picture
// missing, changed or left over, and the manifest. Documents and the manifest
// must match byte for byte; PNGs must decode to the same pixels within
// `pngTolerance` per channel (font rasterisers may round differently).
std::vector<std::string> CompareCatalogue(const Catalogue& c, const std::string& spritesDir,
                                          int pngTolerance = 2);

}  // namespace look
