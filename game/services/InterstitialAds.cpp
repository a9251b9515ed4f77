/*
 * Holds one interstitial ad and replaces it after each close. The closed handler only raises an
 * atomic flag; Update sees it, restarts the clock that spaces the ads and loads the next one.
 */
#include "game/services/InterstitialAds.h"

#include "engine/core/Time.h"
#include "game/services/AdManager.h"

namespace BRELLIX {

InterstitialAds::~InterstitialAds() = default;

void InterstitialAds::Initialize(const std::string& adUnitId) {
    _adUnitId = adUnitId;
    LoadInterstitial();
}

void InterstitialAds::LoadInterstitial() {
    // The old ad is destroyed first: its closed handler can no longer run once this returns.
    if (_interstitial) _interstitial->Destroy();
    _interstitial = std::make_unique<engine::InterstitialAd>(_adUnitId);
    _interstitial->OnAdClosed([this] { HandleOnAdClosed(); });
    _interstitial->LoadAd(engine::AdRequest{});
}

void InterstitialAds::ShowInterstitial() {
    if (!AdManager::AdsOn()) {
        InterstitialAdClosed();
        return;
    }
    if (!_interstitial) return;
    // The comparison is strict: at exactly 15 seconds the ad is not shown yet.
    if (_interstitial->IsLoaded() && _timeVar > TIME_VAR_LIMIT) {
        _interstitial->Show();
        return;
    }
    LoadInterstitial();
}

void InterstitialAds::InterstitialAdClosed() {
    _timeVar = 0.f;
    LoadInterstitial();
}

void InterstitialAds::HandleOnAdClosed() {
    _isClosed.store(true);
}

void InterstitialAds::Update() {
    _timeVar += engine::Time::DeltaTime();
    if (_isClosed.load()) {
        _timeVar = 0.f;
        LoadInterstitial();
        // Cleared after the load, which has already destroyed the old ad, so a late close from
        // that ad cannot cause a second reload.
        _isClosed.store(false);
    }
}

}  // namespace BRELLIX
