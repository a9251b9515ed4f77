/*
 * Collects one CPU time sample per BeginFrame/EndFrame pair and turns the samples into a one-line
 * report. BeginFrame and EndFrame must run on the same thread, since the clock they read counts
 * that thread's CPU time alone. The start-up time is taken separately, from the kernel's record of
 * when the process began.
 */
#include "engine/backends/sdl_gl/FrameStats.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace engine::gl {

double FrameStats::ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double FrameStats::SecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name may hold spaces; fields are counted from the closing parenthesis.
    size_t close = text.rfind(')');
    if (close == std::string::npos) return -1.0;
    // Skips the parenthesis and the space after it, so the first field read is number 3; field 22
    // is the start time in clock ticks since boot.
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    unsigned long long start = 0;
    for (int i = 3; i <= 22 && rest >> field; ++i)
        if (i == 22) start = std::stoull(field);
    timespec boot{};
    // The boot clock also counts time spent suspended, as the kernel's start time does, so the two
    // can be subtracted. At 100 ticks a second, a start of 12345 means 123.45 s after boot.
    clock_gettime(CLOCK_BOOTTIME, &boot);
    double now = static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) * 1e-9;
    return now - static_cast<double>(start) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void FrameStats::BeginFrame() {
    _begin = ThreadCpuSeconds();
}

void FrameStats::EndFrame() {
    _cpu.push_back(ThreadCpuSeconds() - _begin);
}

void FrameStats::FirstFramePresented() {
    // A negative value means not yet measured, so once a time is stored later calls leave it
    // alone.
    if (_firstFrame < 0.0) _firstFrame = SecondsSinceProcessStart();
}

double FrameStats::Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    // Picks the nearest rank without interpolating: for 5 values p = 0.9 gives 0.9 * 4 + 0.5 =
    // 4.1, index 4. The median of 4 values is index 2, the upper of the middle two.
    auto i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

double FrameStats::Median(std::vector<double> v) {
    return Percentile(std::move(v), 0.5);
}

std::string FrameStats::Summary(int width, int height) const {
    // The first frames upload meshes and bake font sizes; the steady state is what the budget is about.
    std::vector<double> steady(_cpu.size() > 10 ? _cpu.begin() + 10 : _cpu.begin(), _cpu.end());
    char line[256];
    std::snprintf(line, sizeof line,
                  "bench: %zu frames at %dx%d, update+render CPU median %.3f ms (p90 %.3f ms), first frame "
                  "%.0f ms after process start",
                  _cpu.size(), width, height, Median(steady) * 1e3, Percentile(steady, 0.9) * 1e3,
                  _firstFrame * 1e3);
    return line;
}

}  // namespace engine::gl
