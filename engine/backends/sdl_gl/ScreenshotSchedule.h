// The screenshots a run was asked for on the command line ("FILE@T": the frame at T seconds of
// unscaled game time, written as a PNG) and which of them a frame has to take.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::gl {

struct ScreenshotRequest {
    std::string path;
    double time = 0.0;
};

class ScreenshotSchedule {
public:
    // "shots/start.png@1.5"; the last '@' splits, so a path may contain '@'. False with `error` set
    // for a missing path, a missing or negative time, or a time that is not a number.
    static bool Parse(std::string_view shot, ScreenshotRequest& out, std::string& error);

    void Add(ScreenshotRequest request);
    // Requests due by `now` that were not taken yet, in time order; they count as taken.
    std::vector<ScreenshotRequest> TakeDue(double now);
    bool Empty() const { return _pending.empty(); }
    std::size_t Pending() const { return _pending.size(); }

private:
    std::vector<ScreenshotRequest> _pending;  // kept sorted by time
};

}  // namespace engine::gl
