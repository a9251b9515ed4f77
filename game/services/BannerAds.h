// The banner ad format: one banner view at the bottom edge of the screen, shown and hidden on request.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/MobileAds.h"
#include "engine/scene/Behaviour.h"

namespace BRELLIX {

class BannerAds : public engine::Behaviour {
public:
    void Initialize(const std::string& adUnitId);
    void LoadBanner();
    void ShowBanner();
    void HideBanner();

    bool HasView() const { return _bannerView != nullptr; }
    const engine::BannerView* View() const { return _bannerView.get(); }

private:
    std::string _adUnitId;
    std::unique_ptr<engine::BannerView> _bannerView;
};

}  // namespace BRELLIX
