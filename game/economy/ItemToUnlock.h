// The new-item popup: starts disabled; when a completed progress bar enables it, it moves its own
// picture into the popup panel, grows it and reveals the claim and close buttons one after another.
#pragma once

#include "engine/core/Routine.h"
#include "engine/data/Fwd.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace BRELLIX {

class ItemToUnlock : public engine::Behaviour {
public:
    static constexpr float BUTTON_DELAY_SECONDS = 1.f;
    static constexpr float MOVE_SECONDS = 0.5f;

    void OnMoveAnimationComplete();
    // Hides the panel and puts the picture back where it was, as the last child of "Canvas".
    void Close();

    static void Reflect(engine::TypeBuilder<ItemToUnlock>& t);

    engine::Vector3 startPos;

    void Awake() override;
    void Start() override;

private:
    engine::Routine ShowButtons();

    engine::Ref<engine::GameObject> _unlockItemPanel;
    engine::Ref<engine::GameObject> _closeButton;
    engine::Ref<engine::GameObject> _claimButton;
};

}  // namespace BRELLIX
