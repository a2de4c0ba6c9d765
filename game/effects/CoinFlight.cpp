/*
 * Flies coins from where they were earned to the coin counter, which holds the old amount until
 * the first one lands. Credit adds the coins to the record, while Credited takes coins already
 * added; both note the amounts before and after, and Fly then launches the pieces. LaunchCoin,
 * Landed and PieceDone carry each piece along one shared State, which the callbacks keep alive
 * even if the CoinFlight is dropped. The record is right from the start, so a flight cut short
 * loses no coins, only the show.
 */
#include "game/effects/CoinFlight.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/base/ObjectPool.h"
#include "game/data/DataMgr.h"
#include "game/effects/Coin.h"
#include "game/framework/AudioManager.h"

namespace {

constexpr const char* kCoinPath = "prefab/Coin";
constexpr const char* kCoinKey = "Coin";
// Every flight's timing: a burst of 150 units in 0.8 s, a 0.6 s curve home.
constexpr float kOutTime = 0.6f, kBurstTime = 0.8f, kBurstDistance = 150;
// Coins leave this far apart.
constexpr float kSpacing = 0.1f;

// The flights started and not yet over, to answer AnyFlying.
std::vector<std::weak_ptr<void>>& Flights() {
    // Weak entries, so the list does not keep finished flights alive.
    static std::vector<std::weak_ptr<void>> flights;
    return flights;
}

void Show(engine::Text* counter, int coins) {
    if (counter) counter->SetText(std::to_string(coins));
}

}  // namespace

struct CoinFlight::State {
    // The amount really credited, always `to` minus `from`. It has no tie to `pieces`, which sets
    // only how many coins are seen.
    int coins = 0;
    int from = 0, to = 0;
    engine::Weak<engine::Text> counter;
    Plan plan;
    engine::Weak<engine::SceneObject> fromObj, toObj;
    engine::Weak<engine::ParticleSystem> burst;
    std::function<void()> onLanded;
    int pieces = 0;
    int done = 0;  // pieces landed or ended
    // Set by the first landing, so that several pieces start a single count.
    bool counted = false;
    bool flying = false;

    // The flight is over, landed or cut short.
    void Ground() { flying = false; }
    // In the air: started, not over, and its origin still there.
    bool InTheAir() const { return flying && fromObj && !fromObj->IsDestroyPending(); }
};

CoinFlight::Plan CoinFlight::ForCoinButton(engine::SceneObject* coinBtn,
                                           engine::SceneObject* coinBase,
                                           engine::ParticleSystem* burst, int pieces) {
    return {coinBtn, coinBase, burst, pieces, {-100, 600}, {-300, 600}};
}

CoinFlight::Plan CoinFlight::ForBoardWin(engine::SceneObject* digAre, engine::SceneObject* coinBase,
                                         engine::ParticleSystem* burst, int pieces) {
    return {digAre, coinBase, burst, pieces, {-400, 400}, {-400, 400}};
}

CoinFlight CoinFlight::Credit(int coins, engine::Text* counter) {
    CoinFlight r;
    r.state_ = std::make_shared<State>();
    DataMgr& data = DataMgr::Instance();
    int before = data.Coins();
    int after = before;
    if (coins > 0) {
        // Summed in long long, as the int sum could overflow. The amount kept is what the record
        // gained: with room for only 10 more, a credit of 50 counts as 10.
        long long sum = static_cast<long long>(before) + coins;
        after = static_cast<int>(std::min<long long>(sum, INT_MAX));
        if (after != sum) engine::LogWarning("CoinFlight: the coins stop at the largest amount");
        data.Coins(after);
    }
    r.state_->coins = after - before;
    r.state_->from = before;
    r.state_->to = after;
    r.state_->counter = counter;
    // The record's change rewrote the counter; it shows the old amount until
    // the coins land.
    Show(counter, before);
    return r;
}

CoinFlight CoinFlight::Credited(int coins, engine::Text* counter) {
    CoinFlight r;
    r.state_ = std::make_shared<State>();
    int now = DataMgr::Instance().Coins();
    // With 120 in the record and 50 just credited, the counter goes back to 70 and later climbs to
    // 120. The clamp keeps the starting amount from falling below 0.
    coins = std::clamp(coins, 0, now);
    r.state_->coins = coins;
    r.state_->from = now - coins;
    r.state_->to = now;
    r.state_->counter = counter;
    Show(counter, r.state_->from);
    return r;
}

CoinFlight& CoinFlight::Fly(const Plan& plan, std::function<void()> onLanded) {
    // Without a credit before it, the flight runs on a state whose amounts are all 0.
    if (!state_) state_ = std::make_shared<State>();
    std::shared_ptr<State> s = state_;
    if (s->flying) {
        engine::LogWarning("CoinFlight: these coins are flying already");
        return *this;
    }
    s->plan = plan;
    // With no counter given, or one since destroyed, the target's own "CoinCount" text is used and
    // set back to the old amount.
    if (!s->counter && plan.to) {
        if (engine::SceneObject* c = plan.to->Find("CoinCount")) {
            s->counter = c->GetComponent<engine::Text>();
            Show(s->counter.Get(), s->from);
        }
    }
    s->fromObj = plan.from;
    s->toObj = plan.to;
    s->burst = plan.burst;
    s->onLanded = std::move(onLanded);
    // At least one piece flies, since the landing of a piece is what starts the count and the
    // callback.
    s->pieces = std::max(1, plan.pieces);
    s->done = 0;
    s->counted = false;
    bool canFly = plan.from && plan.to && !plan.from->IsDestroyPending();
    if (canFly && !engine::Resources::Load<engine::TemplateAsset>(kCoinPath)) {
        engine::LogWarning("CoinFlight: no coin template; the coins are counted without a flight");
        canFly = false;
    }
    // With nothing to fly, the counter jumps to the record's amount and the callback runs before
    // Fly returns, so callers can rely on it either way.
    if (!canFly) {
        Show(s->counter.Get(), DataMgr::Instance().Coins());
        if (s->onLanded) s->onLanded();
        return *this;
    }
    s->flying = true;
    // Finished flights are cleared at each new one, which keeps the list short.
    std::erase_if(Flights(), [](const std::weak_ptr<void>& w) { return w.expired(); });
    Flights().push_back(s);

    LaunchCoin(s, 0);
    if (s->pieces > 1) {
        // The later coins leave 0.1 s apart; the timer dies with the coins' origin.
        engine::Sequence spacing = engine::Sequence::Create();
        // Weak, so the timer alone does not keep the state alive; coins in flight hold it
        // strongly.
        std::weak_ptr<State> weak = s;
        for (int i = 1; i < s->pieces; ++i)
            spacing.InsertCallback(kSpacing * static_cast<float>(i), [weak, i] {
                if (auto live = weak.lock()) LaunchCoin(live, i);
            });
        spacing.SetLink(plan.from);
    }
    return *this;
}

void CoinFlight::LaunchCoin(const std::shared_ptr<State>& s, int index) {
    engine::SceneObject* from = s->fromObj.Get();
    if (!from || from->IsDestroyPending()) {
        s->Ground();
        return;
    }
    ObjectPool::Instance().GetObj(
        kCoinPath,
        [s, index](engine::SceneObject* obj) {
            engine::SceneObject* to = s->toObj.Get();
            // The coin may be handed over after things have changed. It then goes straight back to
            // the pool but still counts as done, or the other pieces would wait for it forever.
            if (!s->flying || !to || !s->fromObj) {
                ObjectPool::Instance().TStoreObj(kCoinKey, obj);
                PieceDone(s);
                return;
            }
            Coin* coin = obj->GetComponent<Coin>();
            if (!coin) coin = obj->AddComponent<Coin>();
            // Must come before GoRandomDirection, which takes the coin's local position as the
            // start of the burst.
            obj->rect().SetLocalPosition({0, 0, 0});
            obj->rect().SetLocalRotation(0);
            obj->SetAsLastSibling();
            if (index == 0) AudioManager::I().PlayAudio(AudioTypeDefine::eAudioType::Coins);
            // Read at launch: a coin already in the air does not follow a target that moves.
            engine::Vec3 end = to->rect().position();
            engine::Vec2 dis = index == 0 ? s->plan.firstDis : s->plan.otherDis;
            engine::Sequence flight =
                coin->GoRandomDirection(kOutTime, kBurstTime, kBurstDistance, {end.x, end.y}, dis);
            engine::Weak<engine::SceneObject> weakCoin(obj);
            // Shared by both callbacks below, so a piece is counted once even if the kill callback
            // also runs after completion.
            auto landed = std::make_shared<bool>(false);
            flight.OnComplete([s, weakCoin, landed] {
                *landed = true;
                Landed(s, weakCoin.Get());
            });
            // A flight cut short (its coin destroyed) still ends its piece.
            flight.OnKill([s, landed] {
                if (!*landed) PieceDone(s);
            });
        },
        from, true);
}

void CoinFlight::Landed(const std::shared_ptr<State>& s, engine::SceneObject* coin) {
    if (coin) {
        // A 0.12 s bounce before the coin returns to the pool. PieceDone does not wait for it, so
        // the flight can be over while the last coin still bounces.
        engine::Sequence pop = engine::Sequence::Create();
        pop.Append(engine::tween::Scale(coin, 1.2f, 0.06f));
        pop.Append(engine::tween::Scale(coin, 1.0f, 0.06f));
        engine::Weak<engine::SceneObject> weakCoin(coin);
        pop.OnComplete([weakCoin] {
            if (engine::SceneObject* c = weakCoin.Get())
                ObjectPool::Instance().TStoreObj(kCoinKey, c);
        });
    }
    if (engine::ParticleSystem* burst = s->burst.Get()) burst->Emit(2);
    if (!s->counted) {
        // Whichever coin lands first starts the count (the first, unless a
        // later one was handed out sooner).
        s->counted = true;
        AudioManager::I().PlayAudio(AudioTypeDefine::eAudioType::Coins_Get);
        CountUp(s->counter.Get(), s->from, s->to, 1.0f);
    }
    PieceDone(s);
}

void CoinFlight::PieceDone(const std::shared_ptr<State>& s) {
    engine::SceneObject* from = s->fromObj.Get();
    if (!from || from->IsDestroyPending()) {
        // The screen is closing: what the callback would touch goes with it.
        s->Ground();
        return;
    }
    // The count goes up first, even for a flight already over. Of three pieces, the first two
    // return here with 1 and 2, and the third goes on.
    if (++s->done < s->pieces || !s->flying) return;
    // Grounded before the callback runs, because Fly refuses a state that is still flying.
    s->Ground();
    if (s->onLanded) {
        // Once: a callback that starts another flight gets a fresh state.
        auto fn = std::move(s->onLanded);
        s->onLanded = {};
        fn();
    }
}

void CoinFlight::CountUp(engine::Text* counter, int from, int to, float seconds) {
    if (!counter) return;
    engine::Weak<engine::Text> weak(counter);
    // The tween reads and writes this number long after the function has returned, so both lambdas
    // share it on the heap.
    auto shown = std::make_shared<int>(from);
    engine::Tween count =
        engine::tween::To<int>([shown] { return *shown; },
                               [weak, shown, to](const int& v) {
                                   *shown = v;
                                   engine::Text* t = weak.Get();
                                   if (!t) return;
                                   // Counting from 100 to 150, the text shows 120 on the way; if
                                   // the record drops to 90 meanwhile, it shows 90 at once.
                                   int held = DataMgr::Instance().Coins();
                                   // The coins changed meanwhile: the count gives way to the
                                   // record.
                                   t->SetText(std::to_string(held == to ? v : held));
                               },
                               to, seconds, counter->Object());
    count.SetEase(engine::Ease::Linear);
    count.OnUpdate([to, count]() mutable {
        if (DataMgr::Instance().Coins() != to) count.Kill();
    });
    // However the count is cut short, the counter ends on the record's amount.
    count.OnKill([weak] { Show(weak.Get(), DataMgr::Instance().Coins()); });
}

bool CoinFlight::IsFlying() const {
    return state_ && state_->InTheAir();
}

int CoinFlight::Coins() const {
    return state_ ? state_->coins : 0;
}

int CoinFlight::From() const {
    return state_ ? state_->from : 0;
}

int CoinFlight::To() const {
    return state_ ? state_->to : 0;
}

bool CoinFlight::AnyFlying() {
    // Only Fly adds to this list, and only States, which makes the cast back from void valid.
    for (const auto& w : Flights())
        if (auto s = w.lock(); s && static_cast<const State*>(s.get())->InTheAir()) return true;
    return false;
}
