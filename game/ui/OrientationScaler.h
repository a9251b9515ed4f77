// Gives the canvas scaler a reference resolution of the screen's own orientation: the portrait one
// (1080 x 1920) on a tall screen, the same turned on its side (1920 x 1080) on a wide one. With one
// portrait reference a landscape window is measured against a 1920-unit height and the whole UI comes
// out little more than half as large as on a phone of the same height.
#pragma once

#include "engine/data/Fwd.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Fwd.h"

namespace BRELLIX {

class OrientationScaler : public engine::Behaviour {
public:
    void Awake() override;
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

    // The reference for a screen of this size: portrait as given, landscape the portrait turned.
    static engine::Vector2 ReferenceFor(engine::Vector2 portrait, int width, int height);

    static void Reflect(engine::TypeBuilder<OrientationScaler>& t);

private:
    void Apply();

    engine::Vector2 _portrait{1080.f, 1920.f};
    // Kept from the first look: the screen is checked every frame.
    engine::Ref<engine::CanvasScaler> _scaler;
};

}  // namespace BRELLIX
