#pragma once
// Pools of frequently made objects (board cells and tiles, calendar days,
// flying coins, level cells). A returned object waits, inactive, under its
// pool's holder; GetObj hands the oldest one out again before making a new
// copy. The key of a path is its last part: "prefab/Coin" pools as "Coin".

#include <deque>
#include <functional>
#include <map>
#include <string>

#include "engine/core/SceneObject.h"
#include "game/base/SingletonBase.h"

// One pool: its holder object and the waiting objects, oldest first.
class PoolData {
public:
    engine::Weak<engine::SceneObject> fatherObj;
    std::deque<engine::Weak<engine::SceneObject>> poolList;
};

class ObjectPool : public SingletonBase<ObjectPool> {
public:
    ObjectPool();

    // Hands one object of the path's kind to `callBack`: a pooled one at
    // once, else a fresh copy (in a later frame when `ifAsync`).
    void GetObj(const std::string& path, std::function<void(engine::SceneObject*)> callBack,
                engine::SceneObject* parent, bool ifAsync = false);
    // Returns an object to the pool of `key`. Returning one that is already
    // waiting is ignored (and logged), so it is never handed out twice.
    void TStoreObj(const std::string& key, engine::SceneObject* obj);
    // Forgets every pool; the pooled objects stay where they are.
    void Clear() { pool.clear(); }

    // The key a path pools under.
    static std::string KeyOf(const std::string& path);

    std::map<std::string, PoolData> pool;
    engine::Weak<engine::SceneObject> objPool;

private:
    engine::SceneObject* Root();
    void LoadNow(const std::string& path, const std::string& key,
                 const std::function<void(engine::SceneObject*)>& callBack,
                 engine::SceneObject* parent);
};
