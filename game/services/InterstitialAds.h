// The interstitial ad format: a full-screen ad between plays, shown on request when one is loaded and
// at least 15 seconds have passed since the last one closed (or since this component was created).
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/platform/MobileAds.h"
#include "engine/scene/Behaviour.h"

namespace BRELLIX {

class InterstitialAds : public engine::Behaviour {
public:
    static constexpr float TIME_VAR_LIMIT = 15.f;

    ~InterstitialAds() override;

    void Initialize(const std::string& adUnitId);
    void LoadInterstitial();
    void ShowInterstitial();
    void InterstitialAdClosed();
    // The service's closed handler; runs on its worker thread and only sets the flag.
    void HandleOnAdClosed();

    void Update() override;

    float TimeVar() const { return _timeVar; }
    bool HasAd() const { return _interstitial != nullptr; }

private:
    std::atomic<bool> _isClosed{false};
    float _timeVar = 0.f;
    std::string _adUnitId;
    std::unique_ptr<engine::InterstitialAd> _interstitial;
};

}  // namespace BRELLIX
