#pragma once
// Finding shipped content. Everything under assets/Resources is named by its
// path without extension, looked up ignoring case (the content mixes
// "prefab/" and "Prefab/"). A path that comes from data can never leave that
// root: absolute paths, "..", backslashes and NUL are refused and logged.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AssetPaths {
public:
    // The assets folder: $NUMGRID_ASSETS, else "assets" beside the program,
    // else the source tree's folder the build was made from.
    static std::filesystem::path Root();
    // Points the assets folder elsewhere (tests with fixtures); empty restores the default.
    static void SetRoot(const std::filesystem::path& root);

    // True when `path` may name a resource: relative, no "..", only
    // [A-Za-z0-9_/.-] and spaces, no backslash or NUL.
    static bool IsSafe(std::string_view path);

    // The file under assets/Resources named by `path` (no extension, any case).
    // When several files share the name, `preferredExtension` (".json") wins.
    // Nothing when the path is unsafe (logged) or names no file.
    static std::optional<std::filesystem::path> Resource(std::string_view path,
                                                         std::string_view preferredExtension = {});

    // The text of a resource: a ".json" or ".txt" file, or one of any extension.
    static std::optional<std::string> ReadResourceText(std::string_view path);

    // A file under assets/StreamingAssets, named with its extension.
    static std::optional<std::filesystem::path> Streaming(std::string_view path);
    static std::optional<std::string> ReadStreamingText(std::string_view path);

    // A file under the assets folder itself (for example "PanelRectData/GameUI.json").
    static std::optional<std::filesystem::path> Asset(std::string_view path);

    // Reads a whole file; nothing when it cannot be read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);
};

}  // namespace engine
