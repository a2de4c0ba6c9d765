#pragma once
// One flying piece of coin: it bursts out of where it was handed out in a
// random direction, growing, then curves over to the coin counter and shrinks
// back. Coins come from the object pool under the key "Coin" and go back to
// it when they land (the flight's owner does that, see CoinFlight). The coin
// keeps no state of its own; its tweens die with it.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

class Coin : public engine::Component {
public:
    // The flight of this coin: a burst of `OutDistinct` canvas units in a
    // random direction over `Time` seconds (in-out quadratic, scaling to
    // 1.5), then a curved flight of `OutTime` seconds to the world point
    // `PathEndPos` (in-cubic, scaling back to 1) through a point `Dis` away
    // from the burst point. The caller adds its arrival as the completion.
    engine::Sequence GoRandomDirection(float OutTime, float Time, float OutDistinct,
                                       engine::Vec2 PathEndPos, engine::Vec2 Dis);

    // (cos t, sin t) for a random angle t in [0, 2 pi).
    static engine::Vec2 GetRandomPointOnUnitCircle();

    // Seeds the coins' random directions (tests make flights repeat).
    static void SeedRandom(uint32_t seed);
    // A uniform random number in [0, 1), from the coins' own stream.
    static float Random01();
};
