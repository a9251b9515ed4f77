/*
 * Places children in a grid of equal cells and reports the size that grid needs. The total sizes
 * rest on Columns and Rows, while OnLayout takes its own counts from the constraint or the
 * rectangle's present size, fills cells by child index along the start axis and mirrors them for
 * the start corner. In flexible mode the row count follows from the current width, so the width
 * must be settled before the height is asked for.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows. A zero or negative b returns a
// instead of dividing.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }
}  // namespace

int GridLayoutGroup::Columns(bool preferred) const {
    int n = static_cast<int>(RectChildren().size());
    switch (_constraint) {
        case GridConstraint::FixedColumnCount:
            return _constraintCount;
        case GridConstraint::FixedRowCount:
            return CeilDiv(n, _constraintCount);
        case GridConstraint::Flexible:
            break;
    }
    // Flexible prefers a nearly square grid: 7 children ask for ceil(2.65) = 3 columns, but can
    // shrink to one.
    return preferred ? static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))) : 1;
}

int GridLayoutGroup::Rows() const {
    int n = static_cast<int>(RectChildren().size());
    switch (_constraint) {
        case GridConstraint::FixedColumnCount:
            return CeilDiv(n, _constraintCount);
        case GridConstraint::FixedRowCount:
            return _constraintCount;
        case GridConstraint::Flexible:
            break;
    }
    RectTransform* own = OwnRect();
    float width = own ? own->Size().x : 0.f;
    // A row has one gap fewer than cells, so a gap is added before dividing: without padding,
    // width 320, cells of 100 and gaps of 10 give 330 / 110 = 3. The 0.001 keeps a rounding error
    // from losing a cell that just fits.
    int perRow = std::max(
        1, static_cast<int>(std::floor((width - static_cast<float>(_padding.Horizontal()) + _spacing.x + 0.001f) /
                                       (_cellSize.x + _spacing.x))));
    return CeilDiv(n, perRow);
}

float GridLayoutGroup::TotalMinSize(int axis) const {
    if (axis == 0)
        return static_cast<float>(_padding.Horizontal()) +
               (_cellSize.x + _spacing.x) * static_cast<float>(Columns(false)) - _spacing.x;
    return static_cast<float>(_padding.Vertical()) + (_cellSize.y + _spacing.y) * static_cast<float>(Rows()) -
           _spacing.y;
}

float GridLayoutGroup::TotalPreferredSize(int axis) const {
    if (axis == 0)
        return static_cast<float>(_padding.Horizontal()) +
               (_cellSize.x + _spacing.x) * static_cast<float>(Columns(true)) - _spacing.x;
    return TotalMinSize(1);
}

void GridLayoutGroup::OnLayout() {
    RectTransform* own = OwnRect();
    if (!own) return;
    auto children = RectChildren();
    int n = static_cast<int>(children.size());
    // Must come before the clamps below, whose upper bound n may not be less than 1.
    if (n == 0) return;
    Vector2 size = own->Size();
    int countX = 1, countY = 1;
    if (_constraint == GridConstraint::FixedColumnCount) {
        countX = _constraintCount;
        if (n > countX) countY = CeilDiv(n, countX);
    } else if (_constraint == GridConstraint::FixedRowCount) {
        countY = _constraintCount;
        if (n > countY) countX = CeilDiv(n, countY);
    } else {
        auto fit = [](float space, float cell, float gap) {
            if (cell + gap <= 0.f) return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
        };
        countX = fit(size.x - static_cast<float>(_padding.Horizontal()), _cellSize.x, _spacing.x);
        countY = fit(size.y - static_cast<float>(_padding.Vertical()), _cellSize.y, _spacing.y);
    }
    // The corner's value holds two flags: the remainder mirrors columns, the quotient rows, so 3
    // mirrors both.
    int cornerX = static_cast<int>(_startCorner) % 2;
    int cornerY = static_cast<int>(_startCorner) / 2;
    int perMain, actualX, actualY;
    if (_startAxis == GridAxis::Horizontal) {
        perMain = countX;
        // Counts only columns in use, so alignment sees the real width: 2 children with 3 fixed
        // columns give 2.
        actualX = std::clamp(countX, 1, n);
        actualY = std::clamp(countY, 1, CeilDiv(n, perMain));
    } else {
        perMain = countY;
        actualY = std::clamp(countY, 1, n);
        actualX = std::clamp(countX, 1, CeilDiv(n, perMain));
    }
    Vector2 required{static_cast<float>(actualX) * _cellSize.x + static_cast<float>(actualX - 1) * _spacing.x,
                     static_cast<float>(actualY) * _cellSize.y + static_cast<float>(actualY - 1) * _spacing.y};
    Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (_startAxis == GridAxis::Horizontal) {
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        // With 3 columns in use, px 0 becomes 2 and filling runs from the far side.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 0,
                          start.x + (_cellSize.x + _spacing.x) * static_cast<float>(px), _cellSize.x);
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 1,
                          start.y + (_cellSize.y + _spacing.y) * static_cast<float>(py), _cellSize.y);
    }
}

}  // namespace engine
