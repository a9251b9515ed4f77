// Shows a reward being paid out: coin images pop up on the canvas and fly to a destination widget,
// which gives a short scale shake on every arrival. The wallet times its counting labels from the
// animator's settings.
#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/data/PrefabRef.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/core/Singleton.h"
#include "game/economy/CoinSimulationType.h"

namespace BRELLIX {

class CoinAnimator : public Singleton<CoinAnimator> {
public:
    static constexpr int DEFAULT_AMOUNT = 10;
    static constexpr float DEFAULT_DELAY = 0.2f;
    static constexpr float DEFAULT_TIME_TO_REACH_DESTINATION = 0.2f;
    static constexpr const char* COIN_IMAGE_NAME = "CoinImage";

    // Starts one run of the chosen pattern and returns at once; runs may overlap.
    void AnimateCoins();
    // D × A: how long spawning all coins takes.
    float SpawnTimeDelay() const { return SpawnTimeDelay(_amount, _delay); }
    // T + (D × A + 1): when, in the crowd pattern, every coin has arrived.
    float Delay() const { return Delay(_amount, _delay, _timeToReachDestination); }
    static float SpawnTimeDelay(int amount, float delay) { return delay * static_cast<float>(amount); }
    static float Delay(int amount, float delay, float timeToReachDestination) {
        return timeToReachDestination + (SpawnTimeDelay(amount, delay) + 1.f);
    }
    // Completion of a coin's flight: removes the coin and shakes the destination.
    void ShakeDestination(engine::GameObject* obj);
    // Raised as each coin reaches the destination, for what accompanies the shake (its sound).
    engine::Event<> CoinArrived;

    int Amount() const { return _amount; }
    float SpawnDelay() const { return _delay; }
    float TimeToReachDestination() const { return _timeToReachDestination; }
    engine::GameObject* CoinImage() const { return _coinImage.Get(); }
    engine::Transform* Canvas() const { return _canvas.Get(); }
    CoinSimulationType SimulationType() const { return _coinSimulationType; }

    static void Reflect(engine::TypeBuilder<CoinAnimator>& t);

    // The scatter area, computed at set-up.
    float Width = 0.f;
    float Height = 0.f;

protected:
    void OnAwake() override;

private:
    engine::PrefabRef _coinImagePrefab;
    engine::Ref<engine::Transform> _canvas;
    engine::Ref<engine::Transform> _destination;
    engine::Ref<engine::Transform> _origin;
    engine::Ref<engine::RectTransform> _customArea;
    std::shared_ptr<engine::Sprite> _coinSprite;
    CoinSimulationType _coinSimulationType = CoinSimulationType::Crowd;
    bool _useCustomArea = false;
    bool _usePrefab = false;
    bool _useDefaultSize = false;
    bool _shouldBeInsideTheArea = false;
    engine::Vector2 _size{0.f, 0.f};
    engine::Vector3 _shakeAmount{0.125f, 0.125f, 0.f};
    int _amount = DEFAULT_AMOUNT;
    float _delay = DEFAULT_DELAY;
    float _timeToReachDestination = DEFAULT_TIME_TO_REACH_DESTINATION;
    bool _ignoreTimeScale = false;

    engine::Routine QueueSimulation();
    engine::Routine CrowdSimulation();
    engine::Routine MixSimulation();
    void BuildCoinImage();
    void FindCanvasAndArea();
    // A fresh, active copy of the coin template under `parent`, or null without a template.
    engine::GameObject* SpawnCoin(engine::Transform* parent) const;
    // Places a copy with a rectangle at a random point of the area, X drawn before Y.
    void Scatter(engine::GameObject* coin) const;
    engine::Transform* CoinParent() const;
    void Fly(engine::GameObject* coin, float delay);
    float RandomX() const;
    float RandomY() const;

    engine::Ref<engine::GameObject> _coinImage;
    // Set-up found the settings unusable: no run shows coins.
    bool _switchedOff = false;
};

}  // namespace BRELLIX
