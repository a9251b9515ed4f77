#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

// The canvas keeps its scaler at hand rather than looking for it every frame.
void CanvasScaler::OnEnable() {
    if (auto* canvas = GetComponent<Canvas>()) canvas->ScalerChanged();
}
void CanvasScaler::OnDisable() {
    if (auto* canvas = GetComponent<Canvas>()) canvas->ScalerChanged();
}

float CanvasScaler::ComputeScaleFactor(int screenWidth, int screenHeight) const {
    if (_scaleMode == ScaleMode::ConstantPixelSize) return _scaleFactor > 0.f ? _scaleFactor : 1.f;
    if (_referenceResolution.x <= 0.f || _referenceResolution.y <= 0.f) return 1.f;
    float w = static_cast<float>(std::max(screenWidth, 1)) / _referenceResolution.x;
    float h = static_cast<float>(std::max(screenHeight, 1)) / _referenceResolution.y;
    switch (_matchMode) {
        case ScreenMatchMode::Expand:
            return std::min(w, h);
        case ScreenMatchMode::Shrink:
            return std::max(w, h);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending in log space makes a 2× wider and 2× shorter screen land back on 1 at 0.5.
    float m = std::clamp(_match, 0.f, 1.f);
    float logWeighted = std::log2(w) * (1.f - m) + std::log2(h) * m;
    return std::exp2(logWeighted);
}

}  // namespace engine
