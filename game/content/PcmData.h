// A generated sound before it becomes an engine AudioClip: float samples in -1..1, interleaved.
#pragma once

#include <string>
#include <vector>

namespace BRELLIX::Content {

inline constexpr int SAMPLE_RATE = 44100;
// The same rate as a float, for the synthesis arithmetic.
inline constexpr float RATE = static_cast<float>(SAMPLE_RATE);

struct PcmData {
    std::string name;
    std::vector<float> samples;
    int rate = SAMPLE_RATE;
    int channels = 1;
    bool loops = false;         // music: the last sample joins the loop start
    std::size_t loopStart = 0;  // the frame a loop returns to; what comes before is an intro heard once

    float Seconds() const {
        return samples.empty() ? 0.f
                               : static_cast<float>(samples.size()) / static_cast<float>(rate * channels);
    }
};

}  // namespace BRELLIX::Content
