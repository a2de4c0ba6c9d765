/*
 * Resizes an object to the preferred size of its layout group or, failing that, its text, on the
 * axes set to fit. The late update compares a snapshot and does the fitting only when that
 * differs.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Engine.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFields.h"

namespace engine {

void ContentSizeFitter::OnLateUpdate() {
    if (seen_.Same(Object(), Object())) return;
    FitNow();
    // Captured after FitNow, so the fitter's own resize comes before the snapshot and not after
    // it.
    seen_.Capture(Object(), Object());
}

void ContentSizeFitter::FitNow() {
    if (fit_[0] == Fit::Unconstrained && fit_[1] == Fit::Unconstrained) return;
    SceneObject* o = Object();
    Vec2 now = o->rect().size();
    Vec2 want = now;
    if (auto* group = o->GetComponent<LayoutGroup>(); group && group->enabled()) {
        want = group->PreferredSize();
    } else if (auto* text = o->GetComponent<Text>()) {
        // The current width limits the text only when it wraps and its width is not being fitted;
        // otherwise 0 is passed.
        float wrap =
            fit_[0] == Fit::Unconstrained && text->horizontalOverflow() == HorizontalOverflow::Wrap
                ? now.x
                : 0;
        want = text->PreferredSize(wrap);
    } else {
        return;
    }
    Vec2 size{fit_[0] == Fit::PreferredSize ? want.x : now.x,
              fit_[1] == Fit::PreferredSize ? want.y : now.y};
    // Stopping on an equal size avoids a needless redraw and layout invalidation.
    if (size == now) return;
    o->rect().SetSize(size);
    Engine::Get().MarkDirty();
    LayoutSnapshot::Invalidate();
}

void ContentSizeFitter::ReadFields(const TemplateFields& f) {
    const std::array<std::string_view, 2> fits{"Unconstrained", "PreferredSize"};
    ReadEnum(f, "horizontalFit", fit_[0], fits);
    ReadEnum(f, "verticalFit", fit_[1], fits);
    LayoutSnapshot::Invalidate();
}

}  // namespace engine
