// A picture for UI images: a rectangle of pixels in a texture, with a pivot and a pixel density.
#pragma once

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

private:
    std::shared_ptr<Texture2D> _texture;
    engine::Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit;
};

}  // namespace engine
