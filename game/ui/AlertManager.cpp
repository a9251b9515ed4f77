/*
 * Keeps toasts in a queue ordered by when they were last shown, so only the front is checked for
 * reuse. Each request takes a hidden front toast or makes a new one, restarts it and puts it at
 * the back.
 */
#include "game/ui/AlertManager.h"

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/scene/Transform.h"
#include "game/util/Extentions.h"

namespace BRELLIX {

void AlertManager::Alert(const std::string& alertMessage) {
    BRELLIX::Alert* toast = nullptr;
    // With A and B queued and A hidden, the next request reuses A and leaves the order B, A; if A
    // still shows, a third toast is made.
    if (!alerts.empty() && alerts.front() && !alerts.front()->gameObject()->ActiveSelf()) {
        toast = alerts.front().Get();
        alerts.pop_front();
        Extentions::Show(toast->gameObject());
    } else {
        engine::GameObject* parent = spawnPoint.Get();
        toast = alertPrefab.Instantiate<BRELLIX::Alert>(parent ? parent->transform() : nullptr, false);
        if (!toast) {
            engine::Log::Warning("AlertManager: the toast template has no Alert.");
            return;
        }
    }
    toast->SetAlertMessage(alertMessage);
    toast->OnStart();
    alerts.emplace_back(toast);
}

void AlertManager::Reflect(engine::TypeBuilder<AlertManager>& t) {
    // _dontDestroyOnLoad is inherited from the Singleton base.
    t.Field("_dontDestroyOnLoad", &AlertManager::_dontDestroyOnLoad)
        .Field("alertPrefab", &AlertManager::alertPrefab)
        .Field("spawnPoint", &AlertManager::spawnPoint)
        .Method("Alert", &AlertManager::Alert);
}

}  // namespace BRELLIX
