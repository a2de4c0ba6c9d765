#pragma once
// Loads shipped assets by path, at once or over frames. A template comes
// back as a fresh live copy under the given parent; any other asset as it
// was loaded. A path that names nothing logs "missing resource <path>" and
// gives nothing: Load returns null and LoadAsync never calls back.
//
//   engine::SceneObject* cell = ResManager::Instance().Load<engine::SceneObject>("prefab/Diamond",
//   board); auto table = ResManager::Instance().Load<engine::TextAsset>("TableJson/Relax");

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "game/base/SingletonBase.h"

class ResManager : public SingletonBase<ResManager> {
public:
    // What a load hands back: a live copy for templates, else the shared asset.
    template <typename T>
    struct Result {
        using type = std::shared_ptr<const T>;
    };

    // A template copy under `parent` (T = SceneObject), or the asset itself.
    template <typename T>
    auto Load(const std::string& path, engine::SceneObject* parent = nullptr) {
        if constexpr (std::is_same_v<T, engine::SceneObject>) {
            return engine::Resources::Instantiate(path, parent);
        } else {
            (void)parent;
            return engine::Resources::Load<T>(path);
        }
    }

    // Loads in a later frame on the per-frame hub, then calls `cb` once with
    // the copy (T = SceneObject) or the asset. A copy whose parent was
    // destroyed meanwhile is not made.
    template <typename T>
    void LoadAsync(const std::string& path, std::function<void(typename Result<T>::type)> cb,
                   engine::SceneObject* parent = nullptr) {
        HubForBackgroundLoads();
        if constexpr (std::is_same_v<T, engine::SceneObject>) {
            engine::Weak<engine::SceneObject> weakParent(parent);
            bool hadParent = parent != nullptr;
            engine::Resources::LoadAsync<engine::TemplateAsset>(
                path, [cb, weakParent, hadParent, path](auto asset) {
                    if (hadParent && (!weakParent || weakParent->IsDestroyPending())) {
                        engine::LogWarning("parent gone before " + path + " loaded");
                        return;
                    }
                    engine::SceneObject* obj = InstantiateTree(asset->tree, weakParent.Get());
                    if (obj && cb) cb(obj);
                });
        } else {
            engine::Resources::LoadAsync<T>(path, [cb](auto asset) {
                if (cb) cb(asset);
            });
        }
    }

private:
    static void HubForBackgroundLoads();
    static engine::SceneObject* InstantiateTree(const nlohmann::json& tree,
                                                engine::SceneObject* parent);
};

template <>
struct ResManager::Result<engine::SceneObject> {
    using type = engine::SceneObject*;
};
