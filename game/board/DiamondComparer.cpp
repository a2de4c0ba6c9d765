/*
 * Sorts scene tiles by reading their numbers or local positions and passing them to the pool
 * model's comparers.
 */
#include "game/board/DiamondComparer.h"

#include "engine/core/SceneObject.h"
#include "game/board/Diamond.h"
#include "game/board/model/PoolOrder.h"

namespace Diamonds {

bool TextBefore(const Diamond& a, const Diamond& b) {
    const std::optional<int> na = a.Number(), nb = b.Number();
    if (na && nb) return DiamondTextComparer{}(*na, a.id, *nb, b.id);
    // With 7 and "+", only "+" against 7 is true; two non-numbers compare false both ways.
    return !na && nb;
}

bool DiamondVectorComparer::operator()(const Diamond* a, const Diamond* b) const {
    const engine::Vec3 pa = a->Object()->rect().localPosition();
    const engine::Vec3 pb = b->Object()->rect().localPosition();
    return Vector2DescendingComparer{}({pa.x, pa.y}, {pb.x, pb.y});
}

}  // namespace Diamonds
