#pragma once
// Children in one row (HorizontalLayoutGroup) or one column
// (VerticalLayoutGroup), with spacing between them. The group can set the
// children's sizes along either axis (to their preferred size, or stretched
// to share the free room when force-expand is on).

#include "engine/core/TemplateFields.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutSnapshot.h"

namespace engine {

class LinearLayoutGroup : public LayoutGroup {
public:
    // Space between neighbouring children.
    float spacing() const { return spacing_; }
    void SetSpacing(float s) {
        spacing_ = s;
        LayoutSnapshot::Invalidate();
    }
    // Set the children's width / height instead of keeping their own.
    bool childControlWidth() const { return controlSize_[0]; }
    bool childControlHeight() const { return controlSize_[1]; }
    void SetChildControlSize(bool width, bool height) {
        controlSize_[0] = width, controlSize_[1] = height;
        LayoutSnapshot::Invalidate();
    }
    // Share the free room among the children along each axis.
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void SetChildForceExpand(bool width, bool height) {
        forceExpand_[0] = width, forceExpand_[1] = height;
        LayoutSnapshot::Invalidate();
    }
    // Lay the children out last first.
    bool reverseArrangement() const { return reverse_; }
    void SetReverseArrangement(bool on) {
        reverse_ = on;
        LayoutSnapshot::Invalidate();
    }

    void Arrange() override;
    Vec2 PreferredSize() const override;

    // Takes the fields a template gives this component.
    void ReadFields(const TemplateFields& f) override;

protected:
    explicit LinearLayoutGroup(int axis) : axis_(axis) {}

private:
    int axis_;  // 0: a row, 1: a column
    float spacing_ = 0;
    bool controlSize_[2] = {false, false};
    bool forceExpand_[2] = {false, false};
    bool reverse_ = false;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

}  // namespace engine
