#include "game/core/GameTypes.h"

#include "engine/data/Registry.h"
#include "game/settings/FireTime.h"
#include "game/settings/GameSettings.h"

namespace BRELLIX {

void RegisterGameTypes() {
    engine::Registry::AddEnum<AdType>("BRELLIX.AdType", {{"IronSourceMediation", 0},
                                                         {"AppLovin", 1},
                                                         {"AppLovinMax", 2},
                                                         {"GoogleAdMob", 3}});
    engine::Registry::AddRecord<Notification>("BRELLIX.Notification");
    engine::Registry::AddRecord<FireTime>("BRELLIX.FireTime");
    engine::Registry::AddAsset<GameSettings>("BRELLIX.GameSettings");
}

}  // namespace BRELLIX
