#pragma once
// A trophy's head bouncing: up to (0, 50) in 0.2 s and back again. A
// template may bind it to a press; no screen calls it.

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class SceneObject;
}  // namespace engine

class DotweenSequenceExample : public engine::Component {
public:
    // The head that bounces (template reference).
    engine::SceneObject* TrophyHead = nullptr;

    // One bounce: there and back, as two yoyo loops of 0.2 s. Dies with the head.
    engine::Tween RunDotweenSequence();

    void ReadFields(const engine::TemplateFields& f) override;
};
