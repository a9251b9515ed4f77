// The backend of a headless run: no window, no sound device, and a simulated clock that advances
// exactly 1/60 s per frame, so a run with the same seed and script repeats frame for frame. Asked to
// bench, it stops after that many frames and prints the CPU time of their updates.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/platform/PlatformBackend.h"

namespace app {

class HeadlessBackend : public engine::PlatformBackend {
public:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;

    // benchFrames above 0: the run ends after that many frames and the costs go to `report`.
    explicit HeadlessBackend(int benchFrames = 0, std::ostream* report = nullptr);

    const char* Name() const override { return "headless"; }
    bool IsHeadless() const override { return true; }
    bool Start(std::string& error) override;
    bool PollEvents() override;
    float NextFrameDelta() override;
    void Present() override;
    void Stop() override;

    // One line: frames and the median and 90th percentile of the update's CPU time.
    std::string BenchSummary() const;

private:
    std::uint64_t _frames = 0;
    int _benchFrames = 0;
    std::ostream* _report = nullptr;
    double _frameBegin = -1.0;
    std::vector<double> _updateSeconds;
};

}  // namespace app
