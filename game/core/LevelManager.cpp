/*
 * Hides scene changes behind an animated overlay. At start the overlay is shown, kept for the
 * transition time and hidden; on a restart it is shown and triggered first, and the load begins
 * only after the same wait. LevelController saves its index before it calls RestartLevel, so the
 * reloaded scene comes up with the chosen level.
 */
#include "game/core/LevelManager.h"

#include "engine/data/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/util/Extentions.h"

namespace BRELLIX {

void LevelManager::Start() { StartRoutine(RemoveOverlay()); }

void LevelManager::RestartLevel() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene) return;
    // Reload by the path it came from when there is one, so a scene given as a file reloads too.
    StartRoutine(LoadSceneBehindOverlay(scene->Path().empty() ? scene->Name() : scene->Path()));
}

// The name is taken by value because the routine resumes after RestartLevel has returned, when a
// reference to the caller's temporary string would dangle.
engine::Routine LevelManager::LoadSceneBehindOverlay(std::string sceneName) {
    if (_transition) {
        Extentions::Show(_transition->gameObject());
        _transition->SetTrigger("Start");
    }
    co_await engine::WaitSeconds(TRANSITION_SECONDS);
    auto load = engine::SceneManager::LoadSceneAsync(sceneName);
    co_await engine::Await(load);
}

engine::Routine LevelManager::RemoveOverlay() {
    if (!_transition) co_return;
    Extentions::Show(_transition->gameObject());
    co_await engine::WaitSeconds(TRANSITION_SECONDS);
    // Checked again because the animator may have gone away during the wait.
    if (_transition) Extentions::Hide(_transition->gameObject());
}

void LevelManager::Reflect(engine::TypeBuilder<LevelManager>& t) {
    t.Field("_dontDestroyOnLoad", &LevelManager::_dontDestroyOnLoad)
        .Field("_transition", &LevelManager::_transition)
        .Method("RestartLevel", &LevelManager::RestartLevel);
}

}  // namespace BRELLIX
