// Base of everything a canvas draws (images and text): a colour and whether the pointer can hit it.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Image;
class RectTransform;
class Text;

class Graphic : public Behaviour {
public:
    engine::Color Color() const { return _color; }
    void SetColor(engine::Color c) { _color = c; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool v) { _raycastTarget = v; }

    RectTransform* GetRectTransform() const;
    // The colour as drawn: alpha multiplied by the canvas groups above.
    engine::Color DrawColor() const;
    // The natural size for layout groups that control child sizes (0 when it has none).
    virtual Vector2 PreferredSize() const { return {}; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // What the renderer draws this as, without a cast.
    virtual Image* AsImage() { return nullptr; }
    virtual Text* AsText() { return nullptr; }

protected:
    friend class UiTypes;
    Graphic() = default;
    Graphic(const Graphic&) = default;
    // The natural size changed (new text, sprite, font size): layout groups above look again.
    void PreferredSizeChanged() const;

private:
    engine::Color _color = engine::Color::White();
    bool _raycastTarget = true;
};

}  // namespace engine
