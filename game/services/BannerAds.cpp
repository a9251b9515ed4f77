#include "game/services/BannerAds.h"

#include "game/services/AdManager.h"

namespace BRELLIX {

void BannerAds::Initialize(const std::string& adUnitId) {
    _adUnitId = adUnitId;
    if (AdManager::AdsOn()) LoadBanner();
}

void BannerAds::LoadBanner() {
    // Replacing the view destroys the one before, so a second start-up leaves one banner, not two.
    _bannerView = std::make_unique<engine::BannerView>(_adUnitId, engine::AdSize::Banner, engine::AdPosition::Bottom);
    _bannerView->LoadAd(engine::AdRequest{});
}

void BannerAds::ShowBanner() {
    if (_bannerView) _bannerView->Show();
}

void BannerAds::HideBanner() {
    if (_bannerView) _bannerView->Hide();
}

}  // namespace BRELLIX
