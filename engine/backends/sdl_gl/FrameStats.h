// Per-frame costs of a window run for --bench-frames: the main thread's CPU time from the start of
// the frame's update to the end of its render submission (the swap and vsync wait left out), and
// the time from process start to the first presented frame.
#pragma once

#include <string>
#include <vector>

namespace engine::gl {

class FrameStats {
public:
    // CPU seconds the calling thread has used.
    static double ThreadCpuSeconds();
    // Seconds since this process started (10 ms steps: the kernel keeps the start in clock ticks).
    static double SecondsSinceProcessStart();

    void BeginFrame();
    void EndFrame();
    void FirstFramePresented();
    std::size_t Frames() const { return _cpu.size(); }
    double FirstFrameSeconds() const { return _firstFrame; }
    static double Median(std::vector<double> values);
    static double Percentile(std::vector<double> values, double p);
    // One line: frames, medians and the start-up time.
    std::string Summary(int width, int height) const;

private:
    double _begin = 0.0;
    std::vector<double> _cpu;
    double _firstFrame = -1.0;
};

}  // namespace engine::gl
