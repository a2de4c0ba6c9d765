#pragma once
// Delayed and repeating callbacks, run by the game thread's frame loop. Its
// main duty is the hand-off of work from the advertising SDK's own threads:
// DelayCallBack may be called from any thread; the callback always runs on
// the game thread.
//
// A record runs when more than `delay` seconds have gathered in its timer, so
// a zero-delay callback runs one or two frames after it was set up, never in
// the frame that set it up. A record whose dependence object has been
// destroyed by then is stopped instead of run.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

#include "engine/core/Engine.h"

class DelayManager : public engine::Component {
    struct Request {
        float delay;
        std::function<void()> callBack;
        uint32_t loop;
        bool ignorePause;
        std::vector<engine::Weak<engine::SceneObject>> dependence;
    };

public:
    // One pending callback.
    class DelayFun {
    public:
        bool isRun = false;
        std::vector<engine::Weak<engine::SceneObject>> dependence;
        float delay = 0;
        uint32_t loop = 1;  // runs left; 0 runs for ever
        std::function<void()> callBack;
        float timer = 0;
        bool isPause = false;
        bool ignorePause = false;

        void Pause() { isPause = true; }
        void UnPause() { isPause = false; }
        void Stop();
        bool IsRun() const { return isRun; }
    };

    // The dependence objects come last, any number of them.
    template <typename... Objs>
    static constexpr bool kObjects = (std::is_convertible_v<Objs, engine::SceneObject*> && ...);

    // Runs `callBack` once after `delay` seconds. From another thread the
    // record is set up at the start of the game thread's next pass, and the
    // answer is null.
    template <typename... Objs>
    requires kObjects<Objs...>
    static DelayFun* DelayCallBack(float delay, std::function<void()> callBack, Objs... deps) {
        return Submit(
            {delay, std::move(callBack), 1, false, {engine::Weak<engine::SceneObject>(deps)...}});
    }
    // Runs `loop` times (0 for ever), obeying pauses unless `ignorePause`.
    template <typename... Objs>
    requires kObjects<Objs...>
    static DelayFun* DelayCallBack(float delay, std::function<void()> callBack, uint32_t loop,
                                   bool ignorePause, Objs... deps) {
        return Submit({delay,
                       std::move(callBack),
                       loop,
                       ignorePause,
                       {engine::Weak<engine::SceneObject>(deps)...}});
    }
    template <typename... Objs>
    requires kObjects<Objs...>
    static DelayFun* DelayCallBack(float delay, std::function<void()> callBack, bool ignorePause,
                                   Objs... deps) {
        return Submit({delay,
                       std::move(callBack),
                       1,
                       ignorePause,
                       {engine::Weak<engine::SceneObject>(deps)...}});
    }
    template <typename... Objs>
    requires kObjects<Objs...>
    static DelayFun* DelayCallBack(float delay, std::function<void()> callBack, uint32_t loop,
                                   Objs... deps) {
        return Submit({delay,
                       std::move(callBack),
                       loop,
                       false,
                       {engine::Weak<engine::SceneObject>(deps)...}});
    }

    // The recorded manager, or a new object "DelayManager" with one. Game thread only.
    static DelayManager& Instance();
    // Makes the manager now, on the game thread, remembers that thread, and
    // keeps the manager through scene changes (start-up calls this before any
    // other thread can hand work over).
    static void CreateOnGameThread();

    void PasueAll();
    void UnPasueAll();
    void StopAll();
    void DontDestroy();
    void DestroySelf();

    // The records, reused but never freed while the manager lives.
    std::vector<std::unique_ptr<DelayFun>> runList;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    static DelayFun* Submit(Request r);
    DelayFun* _DelayCallBack(Request r);
    void TakeInbox();
    static bool OnGameThread();

    static inline engine::Weak<DelayManager> instance;
    static inline std::mutex inboxMutex;
    static inline std::vector<Request> inbox;
    static inline std::atomic<std::thread::id> gameThread{};
};
