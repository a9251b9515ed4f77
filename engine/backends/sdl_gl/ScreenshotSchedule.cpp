/*
 * Parses screenshot requests and keeps the pending ones ordered by time. Add maintains that order,
 * and TakeDue relies on it to cut the due requests off the front.
 */
#include "engine/backends/sdl_gl/ScreenshotSchedule.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/CompatCharconv.h"

namespace engine::gl {

namespace {
// Built by appending: g++ 12 warns falsely (-Wrestrict) on "'" + std::string(...) in release builds.
std::string Problem(std::string_view shot, std::string_view what) {
    std::string m;
    m.reserve(shot.size() + what.size() + 3);
    m += '\'';
    m.append(shot);
    m += "' ";
    m.append(what);
    return m;
}
}  // namespace

bool ScreenshotSchedule::Parse(std::string_view shot, ScreenshotRequest& out, std::string& error) {
    size_t at = shot.rfind('@');
    if (at == std::string_view::npos) {
        error = Problem(shot, "is not FILE@SECONDS");
        return false;
    }
    std::string_view path = shot.substr(0, at), time = shot.substr(at + 1);
    if (path.empty()) {
        error = Problem(shot, "names no file");
        return false;
    }
    double t = 0.0;
    auto [end, ec] = engine::compat::FromChars(time.data(), time.data() + time.size(), t);
    // The number must use up the whole text, so "1.5s" is refused, as are infinity and NaN.
    if (time.empty() || ec != std::errc() || end != time.data() + time.size() || !std::isfinite(t) ||
        t < 0.0) {
        error = Problem(shot, "needs a time in seconds from 0");
        return false;
    }
    // Written only on success; a refused request leaves `out` as it was.
    out = {std::string(path), t};
    return true;
}

void ScreenshotSchedule::Add(ScreenshotRequest request) {
    // Inserting after equal times keeps requests for the same moment in the order they were added.
    auto it = std::upper_bound(_pending.begin(), _pending.end(), request.time,
                               [](double t, const ScreenshotRequest& r) { return t < r.time; });
    _pending.insert(it, std::move(request));
}

std::vector<ScreenshotRequest> ScreenshotSchedule::TakeDue(double now) {
    // A hair of tolerance: 0.5 s is 30 frames of 1/60 s, which do not sum to exactly 0.5.
    auto end = std::find_if(_pending.begin(), _pending.end(),
                            [now](const ScreenshotRequest& r) { return r.time > now + 1e-9; });
    // Copied out before the erase, which invalidates the iterators.
    std::vector<ScreenshotRequest> due(_pending.begin(), end);
    _pending.erase(_pending.begin(), end);
    return due;
}

}  // namespace engine::gl
