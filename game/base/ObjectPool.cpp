/*
 * Reuses scene objects by key: GetObj takes from the front of a key's queue and TStoreObj appends
 * at the back, so the longest-waiting object goes out first. Waiting objects hang under a holder
 * per key, and the holders under one root that survives scene changes. All of them are held
 * weakly, so each reference is tested before use.
 */
#include "game/base/ObjectPool.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/base/ResManager.h"

ObjectPool::ObjectPool() {
    Root();
}

engine::SceneObject* ObjectPool::Root() {
    if (engine::SceneObject* root = objPool.Get()) return root;
    engine::SceneObject* root = engine::CreateObject("GameObject Pool");
    root->SetSurvivesSceneChange(true);
    objPool = root;
    return root;
}

std::string ObjectPool::KeyOf(const std::string& path) {
    // Paths that differ only in their folders share a pool: "a/Coin" and "b/Coin" both give
    // "Coin".
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void ObjectPool::LoadNow(const std::string& path, const std::string& key,
                         const std::function<void(engine::SceneObject*)>& callBack,
                         engine::SceneObject* parent) {
    engine::SceneObject* obj = ResManager::Instance().Load<engine::SceneObject>(path, parent);
    if (!obj) return;  // logged as a missing resource
    obj->SetName(key);
    if (callBack) callBack(obj);
}

void ObjectPool::GetObj(const std::string& path, std::function<void(engine::SceneObject*)> callBack,
                        engine::SceneObject* parent, bool ifAsync) {
    std::string key = KeyOf(path);
    auto it = pool.find(key);
    if (it != pool.end() && !it->second.poolList.empty()) {
        // The entry leaves the queue before it is tested, so a dead one is discarded for good.
        // Only one entry is tried per call; if it is dead, a copy is loaded at once, even when
        // ifAsync is set.
        engine::Weak<engine::SceneObject> oldest = it->second.poolList.front();
        it->second.poolList.pop_front();
        if (engine::SceneObject* obj = oldest.Get(); obj && !obj->IsDestroyPending()) {
            obj->SetActive(true);
            obj->SetParent(parent, true);
            if (callBack) callBack(obj);
            return;
        }
        engine::LogError("error");
        LoadNow(path, key, callBack, parent);
        return;
    }
    if (ifAsync) {
        ResManager::Instance().LoadAsync<engine::SceneObject>(
            path,
            [key, callBack](engine::SceneObject* obj) {
                obj->SetName(key);
                if (callBack) callBack(obj);
            },
            parent);
        return;
    }
    LoadNow(path, key, callBack, parent);
}

void ObjectPool::TStoreObj(const std::string& key, engine::SceneObject* obj) {
    if (!obj) return;
    PoolData& data = pool[key];
    engine::SceneObject* holder = data.fatherObj.Get();
    if (!holder) {
        holder = engine::CreateObject(key + " obj", Root());
        data.fatherObj = holder;
    }
    // A dead entry reads as null and cannot match, since obj is not null here.
    bool waiting = std::any_of(data.poolList.begin(), data.poolList.end(),
                               [&](const auto& w) { return w.Get() == obj; });
    if (waiting) {
        engine::LogWarning("object " + obj->name() + " returned twice to pool " + key);
        return;
    }
    obj->SetActive(false);
    data.poolList.emplace_back(obj);
    obj->SetParent(holder, true);
}
