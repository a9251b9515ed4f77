// The ad network the settings asset names.
#pragma once

namespace BRELLIX {

enum class AdType : int { IronSourceMediation = 0, AppLovin = 1, AppLovinMax = 2, GoogleAdMob = 3 };

}  // namespace BRELLIX
