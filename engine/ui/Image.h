// A sprite drawn in a rectangle, tinted by its colour: simple, or filled (a bar or a pie that shows
// only the fill amount of the picture, growing from its fill origin).
#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Fill origins by method: horizontal Left 0 / Right 1; vertical Bottom 0 / Top 1; radial the
// corner or edge the sweep starts from, 0 = bottom (or bottom-left) and counting clockwise.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };

class Image : public Graphic {
public:
    const std::shared_ptr<engine::Sprite>& Sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<engine::Sprite> s);
    ImageType Type() const { return _type; }
    void SetType(ImageType t) { _type = t; }
    engine::FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(engine::FillMethod m) { _fillMethod = m; }
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool v) { _fillClockwise = v; }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool v) { _preserveAspect = v; }

    // The rectangle the picture occupies in local space: the whole rectangle, or with preserve
    // aspect the largest centred part that keeps the sprite's proportions.
    Rect DrawRect() const;
    // For horizontal and vertical fills the visible part of DrawRect(); the whole of it otherwise
    // (radial fills are cut by the renderer).
    Rect FilledRect() const;
    // The sprite's pixel size.
    Vector2 PreferredSize() const override;
    Image* AsImage() override { return this; }

private:
    friend class UiTypes;
    std::shared_ptr<engine::Sprite> _sprite;
    ImageType _type = ImageType::Simple;
    engine::FillMethod _fillMethod = engine::FillMethod::Radial360;
    int _fillOrigin = 0;
    float _fillAmount = 1.f;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
};

}  // namespace engine
