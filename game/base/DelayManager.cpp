#include "game/base/DelayManager.h"

#include "engine/core/Log.h"

void DelayManager::DelayFun::Stop() {
    delay = 0;
    loop = 0;
    callBack = nullptr;
    dependence.clear();
    isRun = false;
}

bool DelayManager::OnGameThread() {
    std::thread::id game = gameThread.load();
    return game == std::thread::id{} || game == std::this_thread::get_id();
}

DelayManager::DelayFun* DelayManager::Submit(Request r) {
    if (!OnGameThread()) {
        // Another thread: leave it in the inbox for the game thread's next pass.
        std::lock_guard lock(inboxMutex);
        inbox.push_back(std::move(r));
        return nullptr;
    }
    return Instance()._DelayCallBack(std::move(r));
}

void DelayManager::CreateOnGameThread() {
    gameThread = std::this_thread::get_id();
    // The splash's hand-over to the main scene must not take the manager
    // along, or reports from the advertising threads would wait in the inbox
    // for a manager nobody makes.
    Instance().DontDestroy();
}

DelayManager& DelayManager::Instance() {
    if (DelayManager* d = instance.Get()) return *d;
    engine::SceneObject* obj = engine::CreateObject("DelayManager");
    DelayManager* made = obj->AddComponent<DelayManager>();
    instance = made;
    return *made;
}

void DelayManager::OnCreate() {
    if (!instance) instance = this;
    std::thread::id none{};
    gameThread.compare_exchange_strong(none, std::this_thread::get_id());
}

void DelayManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

DelayManager::DelayFun* DelayManager::_DelayCallBack(Request r) {
    DelayFun* fun = nullptr;
    for (auto& f : runList)
        if (!f->isRun) {
            fun = f.get();
            break;
        }
    if (!fun) {
        runList.push_back(std::make_unique<DelayFun>());
        fun = runList.back().get();
    }
    if (r.dependence.empty()) r.dependence.emplace_back(Object());
    fun->delay = r.delay;
    fun->callBack = std::move(r.callBack);
    fun->dependence = std::move(r.dependence);
    fun->loop = r.loop;
    fun->ignorePause = r.ignorePause;
    fun->isPause = false;
    fun->timer = 0;
    fun->isRun = true;
    return fun;
}

void DelayManager::TakeInbox() {
    std::vector<Request> taken;
    {
        std::lock_guard lock(inboxMutex);
        taken.swap(inbox);
    }
    for (Request& r : taken) _DelayCallBack(std::move(r));
}

void DelayManager::OnUpdate() {
    TakeInbox();
    float dt = Time().deltaTime;
    // Records set up during the pass are visited in it (their timers start).
    for (size_t i = 0; i < runList.size(); ++i) {
        DelayFun* fun = runList[i].get();
        if (!fun->isRun || (fun->isPause && !fun->ignorePause)) continue;
        if (fun->timer > fun->delay) {
            fun->timer = 0;
            bool lost = false;
            for (auto& dep : fun->dependence) lost = lost || !dep;
            if (lost) {
                fun->Stop();
                continue;
            }
            // The callback may set up more records: hold it in a local while it runs.
            std::function<void()> cb = fun->callBack;
            if (cb) cb();
            fun = runList[i].get();
            if (fun->loop != 0) {
                if (fun->loop == 1) {
                    fun->Stop();
                    continue;
                }
                --fun->loop;
            }
        }
        fun->timer += dt;
    }
}

void DelayManager::PasueAll() {
    for (auto& f : runList) f->isPause = true;
}

void DelayManager::UnPasueAll() {
    for (auto& f : runList) f->isPause = false;
}

void DelayManager::StopAll() {
    for (auto& f : runList) f->Stop();
}

void DelayManager::DontDestroy() {
    if (Object()->Parent() == nullptr) Object()->SetSurvivesSceneChange(true);
}

void DelayManager::DestroySelf() {
    engine::Destroy(Object());
}
