/*
 * Builds a sprite from a shared texture, filling in a name, scale and rectangle where the given
 * ones are empty or not positive.
 */
#include "engine/ui/Sprite.h"

#include "engine/render/Texture2D.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture2D> texture, engine::Rect rect, Vector2 pivot, float pixelsPerUnit,
               std::string name)
    : Object(name.empty() && texture ? texture->Name() : std::move(name)),
      _texture(std::move(texture)),
      _rect(rect),
      _pivot(pivot),
      _pixelsPerUnit(pixelsPerUnit > 0.f ? pixelsPerUnit : 100.f) {
    // Applies when neither side is positive, and then covers the whole texture; a rectangle with
    // one positive side is kept as given.
    if (_texture && _rect.width <= 0.f && _rect.height <= 0.f)
        _rect = {0.f, 0.f, static_cast<float>(_texture->Width()), static_cast<float>(_texture->Height())};
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, engine::Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

}  // namespace engine
