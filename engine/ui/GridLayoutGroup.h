// Lays its children out in a grid of equal cells, filled row by row (or column by column) from a
// chosen corner, with a fixed column or row count or as many as fit.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 s) { Change(_cellSize, s); }
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 s) { Change(_spacing, s); }
    GridCorner StartCorner() const { return _startCorner; }
    void SetStartCorner(GridCorner c) { Change(_startCorner, c); }
    GridAxis StartAxis() const { return _startAxis; }
    void SetStartAxis(GridAxis a) { Change(_startAxis, a); }
    GridConstraint Constraint() const { return _constraint; }
    void SetConstraint(GridConstraint c) { Change(_constraint, c); }
    int ConstraintCount() const { return _constraintCount; }
    void SetConstraintCount(int n) { Change(_constraintCount, n > 0 ? n : 1); }

    float TotalMinSize(int axis) const override;
    float TotalPreferredSize(int axis) const override;
    float TotalFlexibleSize(int) const override { return 0.f; }
    void OnLayout() override;

private:
    friend class UiTypes;
    int Columns(bool preferred) const;
    int Rows() const;

    Vector2 _cellSize{100.f, 100.f};
    Vector2 _spacing;
    GridCorner _startCorner = GridCorner::UpperLeft;
    GridAxis _startAxis = GridAxis::Horizontal;
    GridConstraint _constraint = GridConstraint::Flexible;
    int _constraintCount = 2;
};

}  // namespace engine
