// The easing curves tweens can use, by their standard names, and the parser that turns a name
// from scene data ("easeOutExpo", "OutExpo", "linear") into one.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Count
};

// Eased progress for t in [0, 1]; 0 and 1 map exactly onto 0 and 1 so a tween lands on its end
// value. Back and elastic curves overshoot in between.
float EaseEvaluate(Ease ease, float t);

// Accepts "Linear", "OutExpo", "easeOutExpo", "ease-out-expo", any letter case. Empty for
// anything else.
std::optional<Ease> EaseFromName(std::string_view name);

// The canonical name, e.g. "OutExpo".
std::string_view EaseName(Ease ease);

}  // namespace engine
