#include "game/effects/Coin.h"

#include <cmath>
#include <numbers>
#include <random>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace {

std::mt19937& Stream() {
    static std::mt19937 stream{20260314u};
    return stream;
}

}  // namespace

void Coin::SeedRandom(uint32_t seed) {
    Stream().seed(seed);
}

float Coin::Random01() {
    return std::uniform_real_distribution<float>(0, 1)(Stream());
}

engine::Vec2 Coin::GetRandomPointOnUnitCircle() {
    float theta = Random01() * 2 * std::numbers::pi_v<float>;
    return {std::cos(theta), std::sin(theta)};
}

engine::Sequence Coin::GoRandomDirection(float OutTime, float Time, float OutDistinct,
                                         engine::Vec2 PathEndPos, engine::Vec2 Dis) {
    engine::SceneObject* coin = Object();
    engine::RectTransform& rt = coin->rect();
    rt.SetLocalScale({0, 0, 0});

    float theta = Random01() * 2 * std::numbers::pi_v<float>;
    engine::Vec2 dir{std::cos(theta), std::sin(theta)};
    engine::Vec3 local = rt.localPosition();
    engine::Vec3 burstLocal{local.x + dir.x * OutDistinct, local.y + dir.y * OutDistinct, 0};
    // Through the parent, as a child's local position is in its parent's space.
    auto toWorld = [coin](engine::Vec3 p) {
        engine::SceneObject* parent = coin->Parent();
        engine::Vec3 w = parent ? parent->rect().TransformPoint(p) : p;
        w.z = 0;
        return w;
    };
    engine::Vec3 burst = toWorld(burstLocal);
    // The bend takes the burst point's world coordinates as local ones, as the
    // flights always have: it only shapes the curve, never where a coin lands.
    engine::Vec3 bend = toWorld({burst.x + Dis.x, burst.y + Dis.y, 0});
    engine::Vec3 end{PathEndPos.x, PathEndPos.y, 0};

    engine::Sequence seq = engine::Sequence::Create();
    seq.Append(engine::tween::Move(coin, burst, Time).SetEase(engine::Ease::InOutQuad));
    seq.Join(engine::tween::Scale(coin, 1.5f, Time));
    // The path starts where the coin is, at the burst point.
    seq.Append(engine::tween::Path(coin, {bend, end}, OutTime, 10).SetEase(engine::Ease::InCubic));
    seq.Join(engine::tween::Scale(coin, 1.0f, OutTime));
    return seq;
}
