#pragma once
// The message "+n" that tells how many coins a board earned: it fades in,
// stays a moment and fades out, then its object is destroyed. It lives on the
// template "prefab/CoinMsg" and is taken from the object pool.

#include <functional>

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

namespace engine {
class CanvasGroup;
class SceneObject;
class Text;
}  // namespace engine

class CoinMsg : public engine::Component {
public:
    // The message's fade group and its text (template references).
    engine::CanvasGroup* CanvasGroup = nullptr;
    engine::Text* CoinCount = nullptr;

    // Shows "+Count": a fade in of 0.3 s, 0.4 s shown, a fade out of 0.3 s,
    // then the object is destroyed. The sequence lasts 1.0 s and dies with
    // the message.
    engine::Sequence ShowMsg(int Count);

    // Takes a message from the pool under `parent` (in a later frame when it
    // must be made), shows "+Count" and calls `onFaded` once it has faded
    // out. When there is no message template, `onFaded` runs at once; when
    // `parent` goes first, never (its screen is gone).
    static void Show(engine::SceneObject* parent, int Count, std::function<void()> onFaded);

    void ReadFields(const engine::TemplateFields& f) override;
};
