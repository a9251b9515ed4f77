#include "game/economy/CoinAnimator.h"

#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"

namespace BRELLIX {

void CoinAnimator::OnAwake() {}
void CoinAnimator::AnimateCoins() {}
float CoinAnimator::SpawnTimeDelay() const { return _delay * static_cast<float>(_amount); }
float CoinAnimator::Delay() const { return _timeToReachDestination + (SpawnTimeDelay() + 1.f); }
void CoinAnimator::ShakeDestination(engine::GameObject*) {}
engine::Routine CoinAnimator::QueueSimulation() { co_return; }
engine::Routine CoinAnimator::CrowdSimulation() { co_return; }
engine::Routine CoinAnimator::MixSimulation() { co_return; }
void CoinAnimator::BuildCoinImage() {}
void CoinAnimator::FindCanvasAndArea() {}
engine::GameObject* CoinAnimator::SpawnCoin() const { return nullptr; }
engine::Transform* CoinAnimator::CoinParent() const { return nullptr; }
void CoinAnimator::Fly(engine::GameObject*, float) {}
float CoinAnimator::RandomX() const { return 0.f; }
float CoinAnimator::RandomY() const { return 0.f; }

void CoinAnimator::Reflect(engine::TypeBuilder<CoinAnimator>& t) {
    t.Field("_dontDestroyOnLoad", &CoinAnimator::_dontDestroyOnLoad)
        .Field("_coinImagePrefab", &CoinAnimator::_coinImagePrefab)
        .Field("_canvas", &CoinAnimator::_canvas)
        .Field("_destination", &CoinAnimator::_destination)
        .Field("_origin", &CoinAnimator::_origin)
        .Field("_customArea", &CoinAnimator::_customArea)
        .Field("_coinSprite", &CoinAnimator::_coinSprite)
        .Field("_coinSimulationType", &CoinAnimator::_coinSimulationType)
        .Field("_useCustomArea", &CoinAnimator::_useCustomArea)
        .Field("_usePrefab", &CoinAnimator::_usePrefab)
        .Field("_useDefaultSize", &CoinAnimator::_useDefaultSize)
        .Field("_shouldBeInsideTheArea", &CoinAnimator::_shouldBeInsideTheArea)
        .Field("_size", &CoinAnimator::_size)
        .Field("_shakeAmount", &CoinAnimator::_shakeAmount)
        .Field("_amount", &CoinAnimator::_amount)
        .Field("_delay", &CoinAnimator::_delay)
        .Field("_timeToReachDestination", &CoinAnimator::_timeToReachDestination)
        .Field("_ignoreTimeScale", &CoinAnimator::_ignoreTimeScale)
        .Method("AnimateCoins", &CoinAnimator::AnimateCoins)
        .Method("ShakeDestination", &CoinAnimator::ShakeDestination);
}

}  // namespace BRELLIX
