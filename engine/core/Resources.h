#pragma once
// Loading shipped content by path under assets/Resources, without extension
// and in any case ("UI/GameUI", "prefab/Diamond"):
//
//   auto text = Resources::Load<TextAsset>("TableJson/Relax");
//   SceneObject* panel = Resources::Instantiate("UI/GameUI", layer);
//   Resources::LoadAsync<TemplateAsset>("prefab/Coin", [](auto t) { ... });
//
// Parsed JSON and sprite descriptors are cached; a template is a fresh copy
// of its tree at every load. A path that names nothing (or is unsafe) logs
// "missing resource <path>" and gives nothing: Load returns null and an
// asynchronous load never calls back. Asynchronous loads finish at the
// start of a later frame, on the game thread.
//
// Other kinds of asset (sounds, fonts) plug in by specialising
// ResourceLoader<T> next to their type.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;
class SceneObject;

// A text file.
struct TextAsset {
    std::string path;
    std::string text;
};

// A parsed JSON file; the tree is shared by everyone who loads it.
struct JsonAsset {
    std::string path;
    std::shared_ptr<const nlohmann::json> tree;
    const nlohmann::json& json() const { return *tree; }
};

// A template's tree, copied for every load (see Template.h).
struct TemplateAsset {
    std::string path;
    nlohmann::json tree;
};

// A picture's file (SVG preferred, else PNG); the renderer decodes it.
struct SpriteAsset {
    std::string path;
    std::filesystem::path file;
};

// How one kind of asset is read: `Load` returns null when there is nothing
// to load, having logged why (see Resources::ReportMissing).
template <typename T>
struct ResourceLoader;

template <>
struct ResourceLoader<TextAsset> {
    static std::shared_ptr<const TextAsset> Load(std::string_view path);
};
template <>
struct ResourceLoader<JsonAsset> {
    static std::shared_ptr<const JsonAsset> Load(std::string_view path);
};
template <>
struct ResourceLoader<TemplateAsset> {
    static std::shared_ptr<const TemplateAsset> Load(std::string_view path);
};
template <>
struct ResourceLoader<SpriteAsset> {
    static std::shared_ptr<const SpriteAsset> Load(std::string_view path);
};

// An asynchronous load, done in a later frame; `asset` stays null when the
// resource was missing.
template <typename T>
struct ResourceRequest {
    std::string path;
    std::shared_ptr<const T> asset;
    bool done = false;
    bool IsDone() const { return done; }
    float progress() const { return done ? 1.0f : 0.0f; }
};

class Resources {
public:
    // Loads now; null (logged) when missing.
    template <typename T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        return ResourceLoader<T>::Load(path);
    }

    // Loads at the start of a later frame and then calls `done` with the
    // asset; `done` is not called when the resource is missing.
    template <typename T>
    static std::shared_ptr<ResourceRequest<T>> LoadAsync(
        std::string_view path, std::function<void(std::shared_ptr<const T>)> done = {}) {
        auto request = std::make_shared<ResourceRequest<T>>();
        request->path = std::string(path);
        Defer([request, done = std::move(done)] {
            request->asset = ResourceLoader<T>::Load(request->path);
            request->done = true;
            if (request->asset && done) done(request->asset);
        });
        return request;
    }

    // A fresh copy of a template's tree, for callers that change it before
    // building; nothing (logged) when missing or not valid JSON.
    static std::optional<nlohmann::json> LoadTemplateTree(std::string_view path);
    // Builds the template at `path` under `parent`; null (logged) when missing.
    static SceneObject* Instantiate(std::string_view path, SceneObject* parent = nullptr);

    // The parsed JSON of a resource, from the cache after the first read.
    static std::shared_ptr<const nlohmann::json> ParsedJson(std::string_view path);
    // Drops every cached asset (tests with fixture folders).
    static void ClearCache();

    // Logs "missing resource <path>".
    static void ReportMissing(std::string_view path);

private:
    // Runs `work` at the start of a later frame of the current engine.
    static void Defer(std::function<void()> work);
};

}  // namespace engine
