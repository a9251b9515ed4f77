#include "app/HeadlessBackend.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "engine/core/Time.h"
#include "engine/platform/Application.h"

namespace app {

namespace {

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    auto at = values.begin() + static_cast<std::ptrdiff_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

}  // namespace

HeadlessBackend::HeadlessBackend(int benchFrames, std::ostream* report)
    : _benchFrames(std::max(benchFrames, 0)), _report(report) {}

bool HeadlessBackend::Start(std::string& /*error*/) {
    _frames = 0;
    _updateSeconds.clear();
    if (_benchFrames > 0) _updateSeconds.reserve(static_cast<std::size_t>(_benchFrames));
    // Real time is simulated too: anything waiting on realtimeSinceStartup sees frames, not the wall.
    engine::Time::SetRealtimeClock([this] { return static_cast<double>(_frames) * FRAME_SECONDS; });
    return true;
}

bool HeadlessBackend::PollEvents() {
    if (_benchFrames == 0 || _frames < static_cast<std::uint64_t>(_benchFrames)) return true;
    if (_report) *_report << BenchSummary() << '\n';
    // The bench ending the run is a quit like any other: the game hears OnApplicationQuit.
    engine::Application::Quit();
    return false;
}

float HeadlessBackend::NextFrameDelta() {
    ++_frames;
    if (_benchFrames > 0) _frameBegin = ThreadCpuSeconds();
    return static_cast<float>(FRAME_SECONDS);
}

void HeadlessBackend::Present() {
    if (_benchFrames > 0 && _frameBegin >= 0.0) _updateSeconds.push_back(ThreadCpuSeconds() - _frameBegin);
    _frameBegin = -1.0;
}

void HeadlessBackend::Stop() {
    engine::Time::SetRealtimeClock(nullptr);
}

std::string HeadlessBackend::BenchSummary() const {
    // The first frames build the scene's caches; the steady state is what a budget is about.
    std::vector<double> steady(
        _updateSeconds.size() > 10 ? _updateSeconds.begin() + 10 : _updateSeconds.begin(),
        _updateSeconds.end());
    char line[200];
    std::snprintf(line, sizeof line, "bench: %zu frames headless, update CPU median %.3f ms (p90 %.3f ms)",
                  _updateSeconds.size(), Percentile(steady, 0.5) * 1e3, Percentile(steady, 0.9) * 1e3);
    return line;
}

}  // namespace app
