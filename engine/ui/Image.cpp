/*
 * Works out which part of its rectangle an image covers. FilledRect starts from DrawRect, so a bar
 * fill is cut from the aspect-fitted picture, not from the whole rectangle.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace engine {

// Staying within 0 to 1 keeps a fill from reaching outside the picture.
void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.f, 1.f); }

void Image::SetSprite(std::shared_ptr<engine::Sprite> s) {
    if (s == _sprite) return;
    _sprite = std::move(s);
    // The sprite's pixels are the image's natural size.
    PreferredSizeChanged();
}

Vector2 Image::PreferredSize() const {
    if (!_sprite) return {};
    Rect r = _sprite->GetRect();
    return {r.width, r.height};
}

Rect Image::DrawRect() const {
    RectTransform* rt = GetRectTransform();
    Rect r = rt ? rt->GetRect() : Rect{};
    if (!_preserveAspect || !_sprite) return r;
    Rect s = _sprite->GetRect();
    // Empty sides would divide by zero below. A missing rectangle also stops here, before rt is
    // used.
    if (s.width <= 0.f || s.height <= 0.f || r.width <= 0.f || r.height <= 0.f) return r;
    float spriteAspect = s.width / s.height;
    float rectAspect = r.width / r.height;
    // Shrink the long side around the rectangle's pivot, as the sprite's pivot would sit there.
    Vector2 pivot = rt->Pivot();
    // A 2:1 sprite in a 100 by 100 rectangle gets height 50, and pivot.y 0.5 moves it up by 25.
    if (spriteAspect > rectAspect) {
        float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

Rect Image::FilledRect() const {
    Rect r = DrawRect();
    if (_type != ImageType::Filled) return r;
    if (_fillMethod == engine::FillMethod::Horizontal) {
        float w = r.width * _fillAmount;
        // Filling from the right keeps the right edge fixed: width 200 at 0.25 leaves 50, moved by
        // 150.
        if (_fillOrigin == static_cast<int>(OriginHorizontal::Right)) r.x += r.width - w;
        r.width = w;
    } else if (_fillMethod == engine::FillMethod::Vertical) {
        float h = r.height * _fillAmount;
        if (_fillOrigin == static_cast<int>(OriginVertical::Top)) r.y += r.height - h;
        r.height = h;
    }
    return r;
}

}  // namespace engine
