#pragma once
// The base of managers that are components on scene objects. The first
// component of the type that is created records itself as the instance; a
// second one lives on unrecorded. When the recorded one's object has been
// destroyed, the next Instance() makes a fresh object named after the type
// (the board manager lives inside the in-game screen and dies with it).
//
//   class DeskMgr : public SingletonMono<DeskMgr> { ... };
//   if (DeskMgr* desk = DeskMgr::TryGet()) desk->...;   // no board, no creation

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/base/TypeName.h"

template <typename T>
class SingletonMono : public engine::Component {
public:
    // The live instance, or a new object named after T with a T on it.
    static T& Instance() {
        if (T* t = instance.Get()) return *t;
        std::string name = FullTypeName<T>();
        engine::SceneObject* obj = engine::CreateObject(name);
        T* made = obj->AddComponent<T>();
        if (!instance) instance = made;  // creation hooks may be held back
        engine::LogInfo("Create obj " + name);
        return *instance.Get();
    }
    // The live instance, or null; never creates one.
    static T* TryGet() { return instance.Get(); }
    static bool Exists() { return instance.Get() != nullptr; }
    // Forces the instance into being.
    static void Init() { Instance(); }
    void Create() {}

protected:
    void OnCreate() override {
        engine::LogInfo("Awake " + FullTypeName<T>());
        if (!instance) instance = static_cast<T*>(this);
    }

private:
    static inline engine::Weak<T> instance;
};
