#pragma once
// The base of the plain managers (not scene components): one instance, made
// on first access and kept for the whole run.
//
//   class DataMgr : public SingletonBase<DataMgr> { ... };
//   DataMgr::Instance().Coins();

#include "engine/core/Log.h"
#include "game/base/GlobalObjects.h"
#include "game/base/TypeName.h"

template <typename T>
class SingletonBase {
public:
    // The one instance, created with T's default constructor on first access
    // (and entered in the list of global objects that tests drop).
    static T& Instance() {
        if (!instance) {
            instance = new T();
            GlobalObjects::Add(FullTypeName<T>(), &SingletonBase::ResetForTests);
        }
        return *instance;
    }

    // Whether the instance has been made yet, without making it.
    static bool Exists() { return instance != nullptr; }

    // Drops the instance so the next access makes a fresh one. Only tests call
    // this, to start each case from a new run.
    static void ResetForTests() {
        delete instance;
        instance = nullptr;
    }

    void CreateTest() { engine::LogInfo("SingletonBase创建成功"); }

protected:
    SingletonBase() = default;
    virtual ~SingletonBase() = default;
    SingletonBase(const SingletonBase&) = delete;
    SingletonBase& operator=(const SingletonBase&) = delete;

private:
    static inline T* instance = nullptr;
};
