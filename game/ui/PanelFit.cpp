/*
 * Refits a frame each LateUpdate: scale first, then, if a top band is reserved, position. FitScale
 * and KeptY are pure arithmetic, while Fit reads the live rectangles and applies the results.
 */
#include "game/ui/PanelFit.h"

#include <algorithm>

#include "engine/data/Registry.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace BRELLIX {

float PanelFit::FitScale(engine::Vector2 size, engine::Vector2 space, engine::Vector2 margin) {
    // A rectangle without area, which would divide by zero below, keeps full scale.
    if (size.x <= 0.f || size.y <= 0.f) return 1.f;
    const float x = std::max(space.x - 2.f * margin.x, 0.f) / size.x;
    const float y = std::max(space.y - 2.f * margin.y, 0.f) / size.y;
    // One factor for both axes keeps proportions. A 1024 x 1168 frame in 1920 x 960 with margin 16
    // gives 1.84 and 0.79, so 0.79 is used.
    return std::min({1.f, x, y});
}

void PanelFit::Fit() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    engine::Canvas* canvas = rect->RootCanvas();
    auto* canvasRect = canvas ? canvas->GetComponent<engine::RectTransform>() : nullptr;
    if (!canvasRect) return;
    engine::Vector2 space = canvasRect->Size();
    space.y -= _reserveTop;
    if (space.x <= 0.f || space.y <= 0.f) return;
    const float s = FitScale(rect->Size(), space, _margin);
    transform()->SetLocalScale({s, s, 1.f});
    if (_reserveTop <= 0.f) return;
    if (!_keepPlace) {
        // Centred anchors: half the band down puts the frame in the middle of the space below it.
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, -_reserveTop * 0.5f});
        return;
    }
    // Captured once, before the first move; reading it on a later pass would take the lowered
    // position for the authored one.
    if (!_placed) {
        _authoredY = rect->AnchoredPosition().y;
        _placed = true;
    }
    rect->SetAnchoredPosition({rect->AnchoredPosition().x,
                               KeptY(_authoredY, rect->Size().y * s, canvasRect->Size().y, _reserveTop, _margin.y)});
}

// Heights run upward from the canvas's middle, and `height` is the scaled one. With canvas 1080,
// band 120, margin 16 and height 800 the range is -124 to 4, so an authored 50 becomes 4 and -10
// stays.
float PanelFit::KeptY(float authored, float height, float canvasHeight, float reserveTop, float margin) {
    const float highest = 0.5f * canvasHeight - reserveTop - margin - 0.5f * height;
    const float lowest = -0.5f * canvasHeight + margin + 0.5f * height;
    return std::max(std::min(authored, highest), lowest);
}

void PanelFit::Reflect(engine::TypeBuilder<PanelFit>& t) {
    t.Field("_margin", &PanelFit::_margin)
        .Field("_reserveTop", &PanelFit::_reserveTop)
        .Field("_keepPlace", &PanelFit::_keepPlace);
}

}  // namespace BRELLIX
