#pragma once
// A round press ripple for a button: while the button is held, a tint fades
// in behind it and a ripple grows out of the point pressed, clipped by the
// button's mask; on release the tint fades and the ripple goes. Its colours
// follow the light and dark themes. Put it on the button's object, whose
// press and release it takes.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class DiffusionButton : public engine::Component,
                        public engine::PointerDownHandler,
                        public engine::PointerUpHandler {
public:
    // The clipping area, the ripple, the pressed tint and the button (template references).
    engine::Image* Mask = nullptr;
    engine::Image* DiffusionImg = nullptr;
    engine::Image* Base = nullptr;
    engine::Button* DiffusionBt = nullptr;
    // The tint in the dark theme and the ripple in each theme (set on start).
    engine::Color BaseColor_Dark;
    engine::Color DiffuSionColor_White;
    engine::Color DiffuSionColor_Dark;
    // The ripple of the press being held (empty otherwise).
    engine::Sequence seq;

    // A press where the pointer is now.
    void OnButtonPointDown();
    // A press at `screen` (pixels, y up): the ripple grows from there.
    void OnButtonPointDown(engine::Vec2 screen);
    // The release: the tint fades, the ripple ends at once.
    void OnButtonPointUp();
    // The "UpdateTheme" listener: dark or light colours.
    void UpdateTheme(bool dark);
    // Stops listening for "UpdateTheme" (the settings panel, as it closes).
    void RemoveTheme();

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    bool listening_ = false;
};
