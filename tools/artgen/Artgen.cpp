/*
 * Writes the drawn catalogue into the sprites folder, or reports how the folder differs from it.
 * Both jobs start from the set of picture files on disk and strike out each name the catalogue
 * holds, so what remains is left over: writing deletes it, comparing lists it. A picture with SVG
 * text is handled as that text, any other as PNG bytes.
 */
#include "tools/artgen/Artgen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace look {

namespace fs = std::filesystem;

namespace {

// Its extension keeps it out of PictureFiles, so the manifest is never taken for a leftover
// picture.
constexpr const char* kManifest = "Sprites.json";

// `ok` tells a file that cannot be opened from an empty one, as both give an empty string.
std::string ReadAll(const fs::path& p, bool& ok) {
    std::ifstream in(p, std::ios::binary);
    ok = static_cast<bool>(in);
    std::stringstream s;
    if (ok) s << in.rdbuf();
    return s.str();
}

bool WriteAll(const fs::path& p, const void* data, size_t size) {
    // An error here is not reported by itself: without the folder the stream fails to open, and
    // the result is false.
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

// Every picture file under the folder, as paths relative to it.
std::set<std::string> PictureFiles(const fs::path& dir) {
    std::set<std::string> files;
    std::error_code ec;
    // A folder that does not exist yet gives an empty set, so a first run has nothing to delete.
    if (!fs::is_directory(dir, ec)) return files;
    for (const auto& e : fs::recursive_directory_iterator(dir, ec)) {
        if (!e.is_regular_file()) continue;
        auto ext = e.path().extension();
        if (ext == ".svg" || ext == ".png")
            files.insert(fs::relative(e.path(), dir).generic_string());
    }
    return files;
}

// Converts to four bytes per pixel whatever the file's own format, so two pictures compare byte by
// byte. Null when decoding fails; the caller frees the surface.
SDL_Surface* Decode(const void* data, size_t size) {
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return nullptr;
    // The 1 makes SDL_image close the stream, even when loading fails.
    SDL_Surface* s = IMG_Load_RW(rw, 1);
    if (!s) return nullptr;
    SDL_Surface* out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    return out;
}

bool SamePixels(const std::vector<unsigned char>& png, const std::string& file, int tolerance) {
    SDL_Surface* a = Decode(png.data(), png.size());
    SDL_Surface* b = Decode(file.data(), file.size());
    // A picture that does not decode, on either side, counts as different.
    bool same = a && b && a->w == b->w && a->h == b->h;
    for (int y = 0; same && y < a->h; ++y) {
        // Rows are stepped by pitch, as each may end in padding, which is not compared.
        auto* ra = static_cast<const unsigned char*>(a->pixels) + y * a->pitch;
        auto* rb = static_cast<const unsigned char*>(b->pixels) + y * b->pitch;
        // With a tolerance of 2, channel values 200 and 202 match but 200 and 203 do not.
        for (int x = 0; same && x < a->w * 4; ++x) same = std::abs(ra[x] - rb[x]) <= tolerance;
    }
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    return same;
}

}  // namespace

bool WriteCatalogue(const Catalogue& c, const std::string& spritesDir, std::string& error) {
    const fs::path dir(spritesDir);
    std::set<std::string> stale = PictureFiles(dir);
    for (const Picture& p : c.pictures()) {
        stale.erase(p.FileName());
        bool ok = p.svg.empty() ? WriteAll(dir / p.FileName(), p.png.data(), p.png.size())
                                : WriteAll(dir / p.FileName(), p.svg.data(), p.svg.size());
        if (!ok) {
            error = "cannot write " + (dir / p.FileName()).string();
            return false;
        }
    }
    std::string manifest = c.ManifestJson();
    if (!WriteAll(dir / kManifest, manifest.data(), manifest.size())) {
        error = "cannot write " + (dir / kManifest).string();
        return false;
    }
    // Reached only once every write has succeeded, so a failed run deletes nothing. A file that
    // cannot be removed is passed over, and CompareCatalogue will still list it.
    for (const std::string& f : stale) {
        std::error_code ec;
        fs::remove(dir / f, ec);
    }
    return true;
}

std::vector<std::string> CompareCatalogue(const Catalogue& c, const std::string& spritesDir,
                                          int pngTolerance) {
    std::vector<std::string> differences;
    const fs::path dir(spritesDir);
    std::set<std::string> left = PictureFiles(dir);
    for (const Picture& p : c.pictures()) {
        left.erase(p.FileName());
        bool ok = false;
        std::string onDisk = ReadAll(dir / p.FileName(), ok);
        if (!ok)
            differences.push_back(p.FileName() + ": missing");
        else if (p.svg.empty() ? !SamePixels(p.png, onDisk, pngTolerance) : onDisk != p.svg)
            differences.push_back(p.FileName() + ": changed");
    }
    for (const std::string& f : left) differences.push_back(f + ": no longer drawn");
    bool ok = false;
    // The read in the condition sets `ok` before the message uses it to tell missing from changed.
    if (ReadAll(dir / kManifest, ok) != c.ManifestJson())
        differences.push_back(std::string(kManifest) + (ok ? ": changed" : ": missing"));
    return differences;
}

}  // namespace look
