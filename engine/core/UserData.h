#pragma once
// Where the player's files live: $XDG_DATA_HOME/numgrid, else
// ~/.local/share/numgrid. Tests point it at a temporary folder.

#include <filesystem>

namespace engine {

class UserData {
public:
    // The folder, created on first use.
    static std::filesystem::path Folder();
    // Points the folder elsewhere (tests); an empty path goes back to the default.
    static void SetFolder(const std::filesystem::path& folder);
};

}  // namespace engine
