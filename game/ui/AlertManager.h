// Shows short toast messages on request ("ad not available") and reuses the toasts that have ended.
#pragma once

#include <deque>
#include <string>

#include "engine/data/PrefabRef.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/Singleton.h"
#include "game/ui/Alert.h"

namespace BRELLIX {

class AlertManager : public Singleton<AlertManager> {
public:
    void Alert(const std::string& alertMessage);

    // Every toast made so far, oldest showing first.
    const std::deque<engine::Ref<BRELLIX::Alert>>& Alerts() const { return alerts; }

    static void Reflect(engine::TypeBuilder<AlertManager>& t);

private:
    engine::PrefabRef alertPrefab;
    engine::Ref<engine::GameObject> spawnPoint;
    std::deque<engine::Ref<BRELLIX::Alert>> alerts;
};

}  // namespace BRELLIX
