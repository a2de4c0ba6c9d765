#pragma once
// Coins the player earns, shown being earned. The coins go into the player
// record at once, in one write of the final amount; what follows only shows
// them: pieces of coin burst out of a button or the tile pool, curve over to
// the coin counter and land with a small pop, and the counter counts up from
// the first landing. Whatever ends the show early (the screen closing, the
// back key, quit, a second reward), the record already holds every coin.
//
//   // The coin button's reward (100 coins):
//   CoinFlight::Credit(100, counter).Fly(CoinFlight::ForCoinButton(btn, base, burst, n),
//                                        [this] { desk->setAllButton(true); });
//   // A won board (one coin per equation): credit when the board is won,
//   // show the "+n" message and the coins later.
//   CoinFlight won = CoinFlight::Credit(equations, counter);
//   ...
//   CoinMsg::Show(digAre, equations, [=]() mutable { won.Fly(CoinFlight::ForBoardWin(...)); });
//
// A flight belongs to the object its coins start from: they are its
// children, and the flight's tweens and timers die with it.

#include <functional>
#include <memory>

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"

namespace engine {
class ParticleSystem;
class SceneObject;
class Text;
}  // namespace engine

class CoinFlight {
public:
    // How one flight looks.
    struct Plan {
        // The coins start at its local origin, as its children.
        engine::SceneObject* from = nullptr;
        // They land on its world position (the coin counter's base).
        engine::SceneObject* to = nullptr;
        // Two particles go off here at each landing; may be null.
        engine::ParticleSystem* burst = nullptr;
        // The pieces that fly (the board manager's `CoinCount`); at least one flies.
        int pieces = 8;
        // The bend of the first coin's curve and of every other's (canvas units).
        engine::Vec2 firstDis{-100, 600};
        engine::Vec2 otherDis{-300, 600};
    };

    // The coin button's flight: from the button, bending (-100, 600) for the
    // first coin and (-300, 600) for the others.
    static Plan ForCoinButton(engine::SceneObject* coinBtn, engine::SceneObject* coinBase,
                              engine::ParticleSystem* burst, int pieces);
    // A won board's flight: from the tile pool, every coin bending (-400, 400).
    static Plan ForBoardWin(engine::SceneObject* digAre, engine::SceneObject* coinBase,
                            engine::ParticleSystem* burst, int pieces);

    // A reward that credits nothing and shows nothing.
    CoinFlight() = default;

    // Adds `coins` to the player record now, in one write (never past the
    // largest amount the record holds), and keeps `counter`, when given,
    // showing the old amount until a flight counts it up. Zero or fewer
    // coins change nothing.
    static CoinFlight Credit(int coins, engine::Text* counter = nullptr);
    // The same for `coins` the record already holds (credited by the caller):
    // nothing is added; `counter` shows the amount before them until the
    // flight counts it up.
    static CoinFlight Credited(int coins, engine::Text* counter = nullptr);

    // Shows the credited coins flying (Plan). Without a counter given to the
    // credit, the text "CoinCount" below `plan.to` counts. The first landing plays
    // "Coins_Get" and counts the counter up to the player's coins over 1 s;
    // once every piece has landed (or its flight has ended otherwise),
    // `onLanded` runs. Nothing flies when `plan.from` or `plan.to` is missing:
    // the counter then shows the record at once and `onLanded` runs.
    CoinFlight& Fly(const Plan& plan, std::function<void()> onLanded = {});

    // Coins of this reward are still in the air.
    bool IsFlying() const;
    // The amount credited.
    int Coins() const;
    // The player's coins before and after the credit.
    int From() const;
    int To() const;

    // Some reward's coins are in the air (the in-game screen keeps its back
    // key shut meanwhile).
    static bool AnyFlying();

    // Counts `counter` up from `from` to `to` over `seconds`, linear, and
    // shows the player's coins when it ends. It stops, showing the player's
    // coins, as soon as they are no longer `to` (spent or earned meanwhile),
    // and dies with the counter.
    static void CountUp(engine::Text* counter, int from, int to, float seconds = 1.0f);

private:
    struct State;
    // One coin of the flight: handed out by the pool, flown, landed.
    static void LaunchCoin(const std::shared_ptr<State>& state, int index);
    static void Landed(const std::shared_ptr<State>& state, engine::SceneObject* coin);
    static void PieceDone(const std::shared_ptr<State>& state);

    std::shared_ptr<State> state_;
};
