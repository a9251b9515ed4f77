// The command surface of the ads for the screens' controls and the rest of the game: show an
// interstitial, show a rewarded ad for a reward, show or hide the banner.
#pragma once

#include "engine/scene/Behaviour.h"
#include "game/services/RewardedAds.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BRELLIX {

class AdViewer : public engine::Behaviour {
public:
    void ShowInterstitial();
    static void ShowRewarded(RewardedAds::RewardType rewardType);
    // The form the controls bind to: 0 ExtraCoins, 1 UnlockProp, 2 ClaimShape, 3 ChangeShape.
    void ShowRewarded(int rewardType);
    void ToggleBanner(bool state);

    static void Reflect(engine::TypeBuilder<AdViewer>& t);
};

}  // namespace BRELLIX
