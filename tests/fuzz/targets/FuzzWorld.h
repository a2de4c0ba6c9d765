#pragma once
// The world every fuzz target runs in, made once per process: a data folder
// and a copy of the shipped assets of its own (on /dev/shm where there is
// one, so the saves' syncs cost nothing), a fixed clock, and a quiet log.
// Each input then starts from a fresh game: every global dropped and the data
// folder emptied.

#include <filesystem>
#include <string>
#include <string_view>

namespace numgrid_fuzz {

class FuzzWorld {
public:
    // The world, made on first use.
    static FuzzWorld& Get();

    // The data folder, emptied, with every global of the game dropped and
    // the clock back at its fixed moment: a fresh launch.
    void FreshRun();
    // Drops every global of the game and what the save store has read, keeping the files.
    static void DropGlobals();

    const std::filesystem::path& DataFolder() const { return data_; }
    // The copy of the shipped assets; targets may change files in it.
    const std::filesystem::path& AssetRoot() const { return assets_; }
    // The shipped assets themselves, for seeds.
    static std::filesystem::path ShippedAssets();

    // Replaces one file under the asset copy (made when absent; the asset
    // index is rebuilt then, so lookups find it).
    void WriteAsset(std::string_view relative, std::string_view bytes);
    // Writes one file into the data folder.
    void WriteData(std::string_view name, std::string_view bytes) const;

    FuzzWorld(const FuzzWorld&) = delete;
    FuzzWorld& operator=(const FuzzWorld&) = delete;

private:
    FuzzWorld();
    ~FuzzWorld();

    std::filesystem::path root_, data_, assets_;
};

// Reads a whole file; empty when it cannot be read.
std::string ReadBytes(const std::filesystem::path& file);

}  // namespace numgrid_fuzz
