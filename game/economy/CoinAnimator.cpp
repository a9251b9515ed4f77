/*
 * Plays out a coin payout: set-up readies a coin template and a scatter area, then each call of
 * AnimateCoins starts a routine that spawns copies and hands them to Fly. The three routines
 * differ only in where a copy appears and when it leaves. Each flight ends in ShakeDestination,
 * which removes the copy, reports the arrival and shakes the destination. Copies come from the
 * prefab or from the image built here, so set-up must have run before the first payout.
 */
#include "game/economy/CoinAnimator.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Registry.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"

namespace BRELLIX {

void CoinAnimator::OnAwake() {
    if (_usePrefab) {
        // Unusable settings set _switchedOff as well as disabling the component, because
        // AnimateCoins can still be called directly on a disabled component.
        if (_coinImagePrefab.Empty()) {
            engine::Log::Error("Coin Image Prefab is null.");
            SetEnabled(false);
            _switchedOff = true;
            return;
        }
    } else {
        // Must come before FindCanvasAndArea, which reads the template's size when the default
        // size is in use.
        BuildCoinImage();
    }
    if (_useCustomArea && !_customArea) {
        engine::Log::Error("You want to use custom area but the area field is empty.");
        SetEnabled(false);
        _switchedOff = true;
        return;
    }
    FindCanvasAndArea();
}

void CoinAnimator::BuildCoinImage() {
    if (!_coinSprite) engine::Log::Error("Coin Sprite is empty.");
    // _canvas may still be null here, as it is looked up later. That does no harm: SpawnCoin gives
    // each copy its own parent.
    engine::GameObject* coin = engine::GameObject::Create(COIN_IMAGE_NAME, _canvas.Get());
    _coinImage = coin;
    auto* rect = coin->AddComponent<engine::RectTransform>();
    auto* image = coin->AddComponent<engine::Image>();
    image->SetSprite(_coinSprite);
    image->SetPreserveAspect(true);
    if (_useDefaultSize && _coinSprite) {
        const engine::Rect pixels = _coinSprite->GetRect();
        rect->SetSizeDelta({pixels.width, pixels.height});
    } else {
        // Without a sprite there is no pixel size to take; the set size stands in.
        rect->SetSizeDelta(_size);
    }
    rect->SetAnchoredPosition({0.f, 0.f});
    // Only its copies are ever shown.
    coin->SetActive(false);
    // SpawnCoin undoes both the inactive and the hidden state on every copy, so a change here
    // needs its counterpart there.
    coin->SetHidden(true);
}

void CoinAnimator::FindCanvasAndArea() {
    // A canvas set in the scene data wins, then a scaler on this very object, then whichever
    // scaler the scene search returns.
    if (!_canvas) {
        if (GetComponent<engine::CanvasScaler>())
            _canvas = transform();
        else if (auto* scaler = engine::FindObjectOfType<engine::CanvasScaler>())
            _canvas = scaler->transform();
        else {
            engine::Log::Error("Please drag the main canvas of the scene to _canvas.");
            return;
        }
    }
    // The area is measured once, at set-up; a rectangle or reference resolution that changes later
    // does not alter where coins scatter.
    if (_useCustomArea) {
        const engine::Rect area = _customArea->GetRect();
        Width = area.width;
        Height = area.height;
    } else if (auto* scaler = _canvas->GetComponent<engine::CanvasScaler>()) {
        Width = scaler->ReferenceResolution().x;
        Height = scaler->ReferenceResolution().y;
    }
    if (_shouldBeInsideTheArea) {
        engine::Vector2 coinSize = _size;
        if (_useDefaultSize) {
            // With a prefab there is no _coinImage, so under _useDefaultSize the coin counts as
            // zero-sized and the area keeps its full extent.
            auto* coinRect = _coinImage ? _coinImage->GetComponent<engine::RectTransform>() : nullptr;
            coinSize = coinRect ? coinRect->SizeDelta() : engine::Vector2{0.f, 0.f};
        }
        Width -= 0.5f * coinSize.x;
        Height -= 0.5f * coinSize.y;
    }
}

// Each call starts a separate routine with its own locals, which is what lets runs overlap. The
// total-coins count is timed by Delay(), which follows the Crowd timing whichever pattern is
// chosen here.
void CoinAnimator::AnimateCoins() {
    if (_switchedOff) return;
    switch (_coinSimulationType) {
        case CoinSimulationType::Linear: StartRoutine(QueueSimulation()); break;
        case CoinSimulationType::Crowd: StartRoutine(CrowdSimulation()); break;
        case CoinSimulationType::Both: StartRoutine(MixSimulation()); break;
    }
}

// The custom area comes first because Width and Height were measured from it; anchored positions
// drawn from them must be relative to the same rectangle.
engine::Transform* CoinAnimator::CoinParent() const {
    if (_useCustomArea && _customArea) return _customArea->transform();
    return _canvas.Get();
}

// Callers must handle null: an empty template skips the coin but leaves the rhythm of the run
// unchanged.
engine::GameObject* CoinAnimator::SpawnCoin(engine::Transform* parent) const {
    engine::GameObject* coin = nullptr;
    if (_usePrefab)
        coin = _coinImagePrefab.Instantiate(parent, false);
    else if (_coinImage)
        coin = engine::Instantiate(_coinImage.Get(), parent, false);
    if (!coin) return nullptr;
    coin->SetHidden(false);
    coin->SetActive(true);
    return coin;
}

// A copy without a RectTransform stays where it was created, and no random numbers are drawn for
// it.
void CoinAnimator::Scatter(engine::GameObject* coin) const {
    if (auto* rect = coin->GetComponent<engine::RectTransform>()) {
        const float x = RandomX();
        const float y = RandomY();
        rect->SetAnchoredPosition({x, y});
    }
}

engine::Routine CoinAnimator::QueueSimulation() {
    const float wait = _delay;
    // Delay and amount are copied so that a change during the run cannot affect it. A negative
    // amount becomes 0, since the cast to size_t below would turn it into a huge vector size.
    const int amount = _amount > 0 ? _amount : 0;
    std::vector<engine::Ref<engine::GameObject>> coins(static_cast<std::size_t>(amount));
    engine::Transform* parent = CoinParent();
    for (int i = 0; i < amount; ++i) {
        engine::GameObject* coin = SpawnCoin(parent);
        coins[static_cast<std::size_t>(i)] = coin;
        if (coin) {
            // The start position has to be set before Fly, which without a destination takes the
            // coin's current position as its target.
            if (_origin) coin->transform()->SetPosition(_origin->Position());
            Fly(coin, 0.f);
        }
        co_await engine::WaitSeconds(wait);
    }
}

engine::Routine CoinAnimator::CrowdSimulation() {
    const float wait = _delay;
    const int amount = _amount > 0 ? _amount : 0;
    // Held as Ref and tested again before take-off, because a coin may be destroyed while the
    // routine is waiting.
    std::vector<engine::Ref<engine::GameObject>> coins(static_cast<std::size_t>(amount));
    engine::Transform* parent = CoinParent();
    for (int i = 0; i < amount; ++i) {
        engine::GameObject* coin = SpawnCoin(parent);
        coins[static_cast<std::size_t>(i)] = coin;
        if (coin) Scatter(coin);
        co_await engine::WaitSeconds(wait);
    }
    // This second is the "+ 1" in Delay(), so the two must change together. With the defaults,
    // spawning takes 10 × 0.2 = 2 seconds, the pause 1 and the flight 0.2, and all coins land at
    // 3.2. The wait after the last spawn is part of the 2.
    co_await engine::WaitSeconds(1.f);
    for (const auto& coin : coins)
        if (coin) Fly(coin.Get(), 0.f);
}

engine::Routine CoinAnimator::MixSimulation() {
    const float wait = _delay;
    const int amount = _amount > 0 ? _amount : 0;
    std::vector<engine::Ref<engine::GameObject>> coins(static_cast<std::size_t>(amount));
    engine::Transform* parent = CoinParent();
    for (int i = 0; i < amount; ++i) {
        engine::GameObject* coin = SpawnCoin(parent);
        coins[static_cast<std::size_t>(i)] = coin;
        if (coin) {
            Scatter(coin);
            // The flight is delayed by one spawn interval, so a coin leaves about when the next
            // one appears: with a delay of 0.2, the coin spawned at 1.8 leaves at 2.0.
            Fly(coin, wait);
        }
        co_await engine::WaitSeconds(wait);
    }
}

// Without a destination the coin flies to its own position: nothing moves, but the tween still
// runs its time and its completion still removes the coin.
void CoinAnimator::Fly(engine::GameObject* coin, float delay) {
    // The destination is read now: moving it later does not redirect a coin in flight.
    const engine::Vector3 target = _destination ? _destination->Position() : coin->transform()->Position();
    engine::Tweens::Move(coin, target, _timeToReachDestination)
        .SetEase(engine::Ease::Linear)
        .SetDelay(delay)
        .SetIgnoreTimeScale(_ignoreTimeScale)
        .OnComplete(this, &CoinAnimator::ShakeDestination, coin);
}

void CoinAnimator::ShakeDestination(engine::GameObject* obj) {
    if (obj) engine::Object::Destroy(obj);
    // Raised before the destination check, so listeners hear of arrivals even when there is
    // nothing to shake.
    CoinArrived.Raise();
    // The amount is the divisor below, so zero must not get past this point.
    if (!_destination || _amount <= 0) return;
    // The shake lasts one coin's share of the spawn delay: 0.2 / 10 = 0.02 seconds with the
    // defaults.
    engine::Tweens::ShakeScale(_destination->gameObject(), _shakeAmount, _delay / static_cast<float>(_amount));
}

// The range is centred on zero, the anchored position the template is given: a Width of 1920
// yields -960 to 960.
float CoinAnimator::RandomX() const { return engine::Random::Range(-Width / 2.f, Width / 2.f); }
float CoinAnimator::RandomY() const { return engine::Random::Range(-Height / 2.f, Height / 2.f); }

// Width, Height, _coinImage and _switchedOff are not listed, since set-up works them out from the
// fields that are.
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
