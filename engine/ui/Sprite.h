// A picture for UI images: a rectangle of pixels in a texture, with a pivot and a pixel density.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Object.h"

namespace engine {

class Texture2D;

class Sprite : public Object {
public:
    // `rect` is in texture pixels (origin bottom-left); an empty rect means the whole texture.
    Sprite(std::shared_ptr<Texture2D> texture, engine::Rect rect = {}, Vector2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.f, std::string name = {});
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, engine::Rect rect = {},
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f);

    const std::shared_ptr<Texture2D>& Texture() const { return _texture; }
    // The sprite's rectangle in texture pixels.
    engine::Rect GetRect() const { return _rect; }
    Vector2 Pivot() const { return _pivot; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    // Nine-slice border in texture pixels (left, bottom, right, top): a sliced image keeps these edges
    // at their size and stretches only the middle, so rounded corners stay round.
    const std::array<float, 4>& Border() const { return _border; }
    void SetBorder(const std::array<float, 4>& border) { _border = border; }
    bool HasBorder() const { return _border[0] > 0.f || _border[1] > 0.f || _border[2] > 0.f || _border[3] > 0.f; }

private:
    std::shared_ptr<Texture2D> _texture;
    engine::Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit;
    std::array<float, 4> _border{};
};

}  // namespace engine
