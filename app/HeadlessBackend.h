// The backend of a headless run: no window, no sound device, and a simulated clock that advances
// exactly 1/60 s per frame, so a run with the same seed and script repeats frame for frame.
#pragma once

#include <cstdint>

#include "engine/platform/PlatformBackend.h"

namespace app {

class HeadlessBackend : public engine::PlatformBackend {
public:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;

    const char* Name() const override { return "headless"; }
    bool IsHeadless() const override { return true; }
    bool Start(std::string& error) override;
    bool PollEvents() override { return true; }
    float NextFrameDelta() override;
    void Present() override {}
    void Stop() override;

private:
    std::uint64_t _frames = 0;
};

}  // namespace app
