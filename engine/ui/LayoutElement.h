#pragma once
// Overrides for how a layout group treats one child: leave it out, or use
// set preferred sizes instead of the child's own.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/LayoutSnapshot.h"

namespace engine {

class SceneObject;

class LayoutElement : public Component {
public:
    // Left out of its parent's layout (it keeps its own placement).
    bool ignoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool on) {
        ignoreLayout_ = on;
        LayoutSnapshot::Invalidate();
    }
    // Preferred width and height; negative = not set.
    float preferredWidth() const { return preferredWidth_; }
    float preferredHeight() const { return preferredHeight_; }
    void SetPreferredWidth(float w) {
        preferredWidth_ = w;
        LayoutSnapshot::Invalidate();
    }
    void SetPreferredHeight(float h) {
        preferredHeight_ = h;
        LayoutSnapshot::Invalidate();
    }

    // The size a layout wants for `object`: set preferred sizes first, then a
    // layout group's or a text's own, else the object's current size.
    static Vec2 PreferredSizeOf(const SceneObject* object);
    // Whether `object` takes part in its parent's layout (active, not ignored).
    static bool TakesPart(const SceneObject* object);

    // Takes the fields a template gives this component.
    void ReadFields(const TemplateFields& f) override;

private:
    bool ignoreLayout_ = false;
    float preferredWidth_ = -1;
    float preferredHeight_ = -1;
};

}  // namespace engine
