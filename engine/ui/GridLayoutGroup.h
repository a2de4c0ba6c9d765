#pragma once
// Children in a grid of equal cells (the tile pool, a calendar month): a
// cell size, spacing, a fixed column or row count or as many as fit, the
// corner the first child takes and the axis the children fill first.

#include "engine/core/TemplateFields.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutSnapshot.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize() const { return cellSize_; }
    void SetCellSize(Vec2 s) {
        cellSize_ = s;
        LayoutSnapshot::Invalidate();
    }
    Vec2 spacing() const { return spacing_; }
    void SetSpacing(Vec2 s) {
        spacing_ = s;
        LayoutSnapshot::Invalidate();
    }
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner c) {
        startCorner_ = c;
        LayoutSnapshot::Invalidate();
    }
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis a) {
        startAxis_ = a;
        LayoutSnapshot::Invalidate();
    }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint c) {
        constraint_ = c;
        LayoutSnapshot::Invalidate();
    }
    // Columns (or rows) for a fixed constraint; at least 1.
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int n) {
        constraintCount_ = n < 1 ? 1 : n;
        LayoutSnapshot::Invalidate();
    }

    void Arrange() override;
    Vec2 PreferredSize() const override;

    // Takes the fields a template gives this component.
    void ReadFields(const TemplateFields& f) override;

private:
    // Columns and rows for `n` children in a rectangle of inner size `inner`.
    void Counts(int n, Vec2 inner, int& columns, int& rows) const;

    Vec2 cellSize_{100, 100};
    Vec2 spacing_{0, 0};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
