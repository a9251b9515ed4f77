// One toast message: it holds still for half a second, then rises and fades out, and hides itself so
// the alert manager can show it again.
#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BRELLIX {

class Alert : public engine::Behaviour {
public:
    static constexpr float HOLD_SECONDS = 0.5f;
    static constexpr float RISE = 100.f;

    void SetAlertMessage(const std::string& message);
    // (Re)starts the toast from its start position at full opacity.
    void OnStart();
    void UpdateAlpha(float alpha);
    void Disable();

    void Awake() override;

    static void Reflect(engine::TypeBuilder<Alert>& t);

private:
    engine::Ref<engine::CanvasGroup> _cg;
    engine::Ref<engine::Text> _alertText;
    float _lifeTime = 1.f;
    engine::Vector3 _startPos;
};

}  // namespace BRELLIX
