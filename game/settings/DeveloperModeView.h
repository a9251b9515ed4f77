// Shows its objects (the testers' level field, the frame-rate label) only while developer mode is
// on, and follows every switch of the mode.
#pragma once

#include <vector>

#include "engine/data/Fwd.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace BRELLIX {

class DeveloperModeView : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<DeveloperModeView>& t);

private:
    void DeveloperOptions_OnSwitchedDevMode(bool on);

    std::vector<engine::Ref<engine::GameObject>> _devObjects;
};

}  // namespace BRELLIX
