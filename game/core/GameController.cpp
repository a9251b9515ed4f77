/*
 * Takes a play through set-up, start, a single result and the win or loss branch. The win count
 * read at set-up decides the level label and the tutorial, goes to analytics and is raised by a
 * win. Listeners hear of the finish before the branch runs, so they still see the old count. The
 * review request is a routine that goes on after the win steps have returned.
 */
#include "game/core/GameController.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/data/Registry.h"
#include "engine/data/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/FindObjects.h"
#include "game/core/LevelController.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/core/SavedCount.h"
#include "game/economy/CoinManager.h"
#include "game/player/PlayerController.h"
#include "game/services/Analytics.h"
#include "game/track/Cannon.h"
#include "game/util/Extentions.h"

namespace BRELLIX {

void GameController::OnAwake() {
    _gamePlayCount = SavedCount::Read(PlayerPrefsKey::GAMEPLAY_COUNT);
    // Widened, so the count at the int limit still shows the next number rather than a negative one.
    if (_levelText) _levelText->SetText("LEVEL " + std::to_string(static_cast<long long>(_gamePlayCount) + 1));
    engine::Application::SetTargetFrameRate(-1);
    // Runs until the second win: a player with one win sees it again, and so does one who keeps
    // losing the first level.
    if (_gamePlayCount == 0 || _gamePlayCount == 1) Tutorial.Invoke();
    _shapeMeshes = engine::Resources::LoadAll<engine::Mesh>("Shapes");
}

// The mesh list is static and filled in OnAwake, so before that every index gives null.
std::shared_ptr<engine::Mesh> GameController::GetShapeMeshByIndex(int index) {
    if (index < 0 || index >= static_cast<int>(_shapeMeshes.size())) return nullptr;
    return _shapeMeshes[static_cast<std::size_t>(index)];
}

void GameController::StartGame() {
    OnGameStart.Raise();
    OnStart.Invoke();
    if (_timer) _timer->ResumeTimer();
    if (Analytics::instance) Analytics::instance->LogLevelStartedEvent(_gamePlayCount);
}

void GameController::Result(bool isWin) {
    if (_isGameOver) return;
    // Set before anything is raised, so a listener that reports a result again is turned away by
    // the check above. Nothing in this class clears the flag: one controller accepts one result.
    _isGameOver = true;
    // The level object played and the wins before this play, so a trace reader needs no save store.
    const int levelIndex = LevelController::Instance() ? LevelController::Instance()->LevelIndex() : -1;
    engine::Trace::Write(engine::TraceKind::result,
                         {{"win", isWin}, {"levelIndex", levelIndex}, {"gameplayCount", _gamePlayCount}});
    OnGameFinish.Raise(isWin);
    if (_timer) _timer->PauseTimer();
    OnResult.Invoke();
    if (isWin)
        WinSteps();
    else
        LossSteps();
}

void GameController::FireCannon() {
    if (auto* cannon = engine::FindObjectOfType<Cannon>()) cannon->SetEnabled(true);
}

void GameController::WinSteps() {
    // Everything a win saves (the count, the next level index, the award) is written as one group,
    // so a process killed at any moment leaves the store from before or from after the win.
    engine::PlayerPrefs::Transaction save;
    // Add stops at the int limit instead of wrapping, and the next line saves under the key that
    // OnAwake reads.
    _gamePlayCount = SavedCount::Add(PlayerPrefsKey::GAMEPLAY_COUNT, _gamePlayCount, 1);
    engine::PlayerPrefs::SetInt(PlayerPrefsKey::GAMEPLAY_COUNT, _gamePlayCount);
    Extentions::Show(_victoryPanel);
    // Sent after the count went up: a play started at count 4 logs 4 at its start and 5 here,
    // while a loss would log 4.
    if (Analytics::instance) Analytics::instance->LogLevelCompleteEvent(_gamePlayCount);
    if (auto* levels = LevelController::Instance()) levels->NextLevel();
    // True only on the win that takes the count from 0 to 1, so later wins do not ask again.
    if (_gamePlayCount == 1) StartRoutine(RequestReview());
    if (auto* wallet = CoinManager::Instance()) wallet->AddCoinsOnVictory();
    // Must stay behind the index and award calls, whose saves belong to the group; a return added
    // above would skip it.
    save.Commit();
}

void GameController::LossSteps() {
    if (auto* player = engine::FindObjectOfType<PlayerController>())
        if (auto* body = player->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    engine::Haptics::HeavyImpact();
    Extentions::Show(_gameOverPanel);
    if (Analytics::instance) Analytics::instance->LogLevelFailedEvent(_gamePlayCount);
}

// Works in two waits: fetch the review info, then launch the flow with it. The manager and the
// info are members, so they outlive each suspension of the routine. A failed request ends it
// before anything is launched.
engine::Routine GameController::RequestReview() {
    _reviewManager = std::make_unique<engine::StoreReview>();
    auto request = _reviewManager->RequestReviewFlow();
    co_await engine::Await(request);
    if (request->Error() != engine::ReviewErrorCode::NoError) co_return;
    _playReviewInfo = request->GetResult();
    auto launch = _reviewManager->LaunchReviewFlow(_playReviewInfo);
    co_await engine::Await(launch);
    _playReviewInfo.reset();
}

// Scene data reaches the members by these strings, so a renamed string no longer matches data that
// uses the old one.
void GameController::Reflect(engine::TypeBuilder<GameController>& t) {
    t.Field("_dontDestroyOnLoad", &GameController::_dontDestroyOnLoad)
        .Field("Tutorial", &GameController::Tutorial)
        .Field("OnStart", &GameController::OnStart)
        .Field("OnResult", &GameController::OnResult)
        .Field("_timer", &GameController::_timer)
        .Field("_levelText", &GameController::_levelText)
        .Field("_victoryPanel", &GameController::_victoryPanel)
        .Field("_gameOverPanel", &GameController::_gameOverPanel)
        .Method("StartGame", &GameController::StartGame)
        .Method("Result", &GameController::Result)
        .Method("FireCannon", &GameController::FireCannon);
}

}  // namespace BRELLIX
