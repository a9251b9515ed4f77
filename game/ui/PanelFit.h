// Scales a result screen's frame down, evenly, until its rectangle fits inside the canvas with a
// margin, so the same layout reads on a phone, a tall phone and a landscape window. Never scales up.
// A band at the top can be kept free (the top bar with the level badge): the frame then fits and
// centres in what is left below it, or, when it keeps its place, stays where it was put unless that
// reaches into the band, and then moves down just clear of it.
#pragma once

#include "engine/data/Fwd.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace BRELLIX {

class PanelFit : public engine::Behaviour {
public:
    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }

    // The scale that fits `size` inside `space` less `margin` on every side; at most 1.
    static float FitScale(engine::Vector2 size, engine::Vector2 space, engine::Vector2 margin);
    // The centre height (from the canvas's middle) of a kept frame `height` tall that was put at
    // `authored`: as put, or lowered clear of the band, but never below the bottom margin.
    static float KeptY(float authored, float height, float canvasHeight, float reserveTop, float margin);

    static void Reflect(engine::TypeBuilder<PanelFit>& t);

private:
    void Fit();

    engine::Vector2 _margin{16.f, 16.f};
    float _reserveTop = 0.f;
    bool _keepPlace = false;
    bool _placed = false;
    float _authoredY = 0.f;
};

}  // namespace BRELLIX
