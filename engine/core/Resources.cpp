/*
 * Turns resource paths into files and files into assets. JSON goes through ParsedJson, which keeps
 * one parsed tree per file; JSON assets, templates and Instantiate build on it, while text is read
 * afresh and a sprite only records its file. One mutex guards both cache maps, and reading and
 * parsing happen outside it. Asynchronous loads wait in DeferredLoads, a service of the engine,
 * until a later frame starts.
 */
#include "engine/core/Resources.h"

#include <cctype>
#include <map>
#include <mutex>
#include <vector>

#include "engine/core/AssetPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"

namespace engine {
namespace {

// Cached assets by the file they came from, so that "Prefab/X" and
// "prefab/x" share one entry.
struct Cache {
    std::mutex lock;
    std::map<std::string, std::shared_ptr<const nlohmann::json>> json;
    std::map<std::string, std::shared_ptr<const SpriteAsset>> sprites;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

bool IsPicture(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // tolower is undefined for negative char values, hence the cast to unsigned char.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".svg" || ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

}  // namespace

// Work queued for the start of a later frame of one engine.
class DeferredLoads {
public:
    explicit DeferredLoads(Engine& engine) : engine_(engine) {
        engine_.AddFrameHook(FramePhase::FrameStart, [this] { Run(); });
    }
    void Add(std::function<void()> work) {
        pending_.push_back({engine_.Time().frameCount, std::move(work)});
    }

private:
    // Work stamped with frame 5 is held while the count is 5 and runs once it reads 6. The pending
    // list is replaced before the callbacks run, so an Add from inside one doesn't disturb the
    // list being walked.
    void Run() {
        long frame = engine_.Time().frameCount;
        std::vector<Item> due;
        std::vector<Item> later;
        for (Item& item : pending_) (item.frame < frame ? due : later).push_back(std::move(item));
        pending_.swap(later);
        // A callback may queue more loads: they go to a later frame.
        for (Item& item : due) item.work();
    }
    struct Item {
        long frame;
        std::function<void()> work;
    };
    Engine& engine_;
    std::vector<Item> pending_;
};

void Resources::Defer(std::function<void()> work) {
    Engine::Get().Service<DeferredLoads>().Add(std::move(work));
}

void Resources::ReportMissing(std::string_view path) {
    LogWarning("missing resource " + std::string(path));
}

std::shared_ptr<const nlohmann::json> Resources::ParsedJson(std::string_view path) {
    auto file = AssetPaths::Resource(path, ".json");
    if (!file) {
        ReportMissing(path);
        return nullptr;
    }
    Cache& cache = TheCache();
    std::string key = file->string();
    {
        // The lock is dropped before the file is read, so a slow parse doesn't hold up other
        // lookups; two threads that miss together both parse.
        std::lock_guard<std::mutex> hold(cache.lock);
        if (auto it = cache.json.find(key); it != cache.json.end()) return it->second;
    }
    auto text = AssetPaths::ReadFile(*file);
    if (!text) {
        ReportMissing(path);
        return nullptr;
    }
    JsonError why = JsonError::None;
    nlohmann::json parsed = ParseJson(*text, &why);
    if (parsed.is_discarded()) {
        LogError("resource " + LogEscape(path) + " is damaged: " + Describe(why));
        return nullptr;
    }
    auto shared = std::make_shared<const nlohmann::json>(std::move(parsed));
    std::lock_guard<std::mutex> hold(cache.lock);
    // The later of two such parses replaces the entry, and the earlier tree lives on with its
    // holders. Failures return before this point, so a missing or damaged file is tried again at
    // the next call.
    cache.json[key] = shared;
    return shared;
}

void Resources::ClearCache() {
    Cache& cache = TheCache();
    std::lock_guard<std::mutex> hold(cache.lock);
    // Assets already handed out stay valid through their shared pointers.
    cache.json.clear();
    cache.sprites.clear();
}

std::optional<nlohmann::json> Resources::LoadTemplateTree(std::string_view path) {
    auto parsed = ParsedJson(path);
    if (!parsed) return std::nullopt;
    return *parsed;
}

SceneObject* Resources::Instantiate(std::string_view path, SceneObject* parent) {
    auto parsed = ParsedJson(path);
    if (!parsed) return nullptr;
    return Template::Instantiate(*parsed, parent, path);
}

std::shared_ptr<const TextAsset> ResourceLoader<TextAsset>::Load(std::string_view path) {
    auto text = AssetPaths::ReadResourceText(path);
    if (!text) {
        Resources::ReportMissing(path);
        return nullptr;
    }
    return std::make_shared<const TextAsset>(TextAsset{std::string(path), std::move(*text)});
}

std::shared_ptr<const JsonAsset> ResourceLoader<JsonAsset>::Load(std::string_view path) {
    auto parsed = Resources::ParsedJson(path);
    if (!parsed) return nullptr;
    return std::make_shared<const JsonAsset>(JsonAsset{std::string(path), std::move(parsed)});
}

std::shared_ptr<const TemplateAsset> ResourceLoader<TemplateAsset>::Load(std::string_view path) {
    auto parsed = Resources::ParsedJson(path);
    if (!parsed) return nullptr;
    // Copies the tree, where a JsonAsset shares the cached one.
    return std::make_shared<const TemplateAsset>(TemplateAsset{std::string(path), *parsed});
}

std::shared_ptr<const SpriteAsset> ResourceLoader<SpriteAsset>::Load(std::string_view path) {
    auto file = AssetPaths::Resource(path, ".svg");
    // A file that isn't a picture leads to a second lookup with .png, and that result has to pass
    // the same test below.
    if (file && !IsPicture(*file)) file = AssetPaths::Resource(path, ".png");
    if (!file || !IsPicture(*file)) {
        Resources::ReportMissing(path);
        return nullptr;
    }
    Cache& cache = TheCache();
    std::lock_guard<std::mutex> hold(cache.lock);
    auto& slot = cache.sprites[file->string()];
    // Filled once per file, so `path` keeps the spelling of the first load even when a later one
    // names the same file differently.
    if (!slot) slot = std::make_shared<const SpriteAsset>(SpriteAsset{std::string(path), *file});
    return slot;
}

}  // namespace engine
