// Screenshot requests: FILE@T parsing, due in time order at the first frame at or after T, and a
// headless run that writes each requested frame as a PNG of the screen's size without a display.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/backends/sdl_gl/OffscreenBackend.h"
#include "engine/backends/sdl_gl/ScreenshotSchedule.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

using engine::gl::ScreenshotRequest;
using engine::gl::ScreenshotSchedule;

TEST(ScreenshotSchedule, ParsesFileAtSeconds) {
    struct Case {
        const char* shot;
        bool ok;
        const char* path;
        double time;
    };
    // The last @ separates path and time, so "a@b/c.png@0" keeps its first @ in the path. Zero is
    // a valid time, a negative one is not, and text after the number is refused. "nan" must fail
    // too: comparisons with it are false, so such a request would never come due.
    const Case cases[] = {
        {"shot.png@1.5", true, "shot.png", 1.5},
        {"a@b/c.png@0", true, "a@b/c.png", 0.0},
        {"shot.png", false, "", 0},
        {"@2", false, "", 0},
        {"shot.png@", false, "", 0},
        {"shot.png@-1", false, "", 0},
        {"shot.png@1s", false, "", 0},
        {"shot.png@nan", false, "", 0},
    };
    for (const Case& c : cases) {
        ScreenshotRequest r;
        std::string error;
        EXPECT_EQ(ScreenshotSchedule::Parse(c.shot, r, error), c.ok) << c.shot;
        if (!c.ok) {
            EXPECT_FALSE(error.empty()) << c.shot;
            // After a failed parse just the error message is checked; path and time carry no
            // promise.
            continue;
        }
        EXPECT_EQ(r.path, c.path);
        EXPECT_DOUBLE_EQ(r.time, c.time);
    }
}

TEST(ScreenshotSchedule, TakesEachRequestOnceAtTheFirstFrameAtOrAfterItsTime) {
    ScreenshotSchedule s;
    // Added out of time order on purpose; the two requests at 0.5 s must come out in the order
    // they were added.
    s.Add({"late.png", 2.0});
    s.Add({"early.png", 0.5});
    s.Add({"same.png", 0.5});
    double t = 0.0;
    std::vector<std::string> taken;
    for (int frame = 1; frame <= 180; ++frame) {
        t += 1.0 / 60.0;
        // Path and frame go into one string, so the comparison below checks order, frame and
        // repeats together: a request taken twice would add an extra entry.
        for (const auto& r : s.TakeDue(t)) taken.push_back(r.path + "@" + std::to_string(frame));
    }
    // 0.5 s is frame 30 even though thirty sixtieths do not add up to exactly 0.5.
    EXPECT_EQ(taken, (std::vector<std::string>{"early.png@30", "same.png@30", "late.png@120"}));
    EXPECT_TRUE(s.Empty());
}

namespace {

// The headless clock in miniature: 1/60 s a frame, nothing else.
class FixedClock : public engine::PlatformBackend {
public:
    const char* Name() const override { return "fixed"; }
    bool IsHeadless() const override { return true; }
    bool Start(std::string&) override { return true; }
    bool PollEvents() override { return true; }
    // A constant step puts frame n at n/60 s however fast the machine runs.
    float NextFrameDelta() override { return 1.f / 60.f; }
    // Counts the calls the wrapping backend passes on.
    void Present() override { ++presented; }
    void Stop() override { stopped = true; }
    int presented = 0;
    bool stopped = false;
};

// Reads the size straight from the PNG header: 8 signature bytes, then the IHDR chunk's length and
// type, then width at byte 16 and height at byte 20, both big-endian. A width of 320 is stored as
// 0, 0, 1, 64, that is 256 + 64. A missing file leaves the zeros and gives 0 x 0.
std::pair<int, int> PngSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    auto be32 = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
    return {be32(16), be32(20)};
}

}  // namespace

TEST(OffscreenBackend, WritesTheRequestedFramesAtTheScreenSizeWithoutADisplay) {
    const auto dir = std::filesystem::temp_directory_path() / "spell_offscreen_test";
    // Files left by an earlier run would satisfy the exists checks. Neither dir nor its "sub"
    // folder is made here, so the backend has to create them.
    std::filesystem::remove_all(dir);
    engine::Engine e;
    engine::Screen::SetSize(320, 200);
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    cam->AddComponent<engine::Camera>();

    engine::gl::WindowConfig config;
    config.screenshots = {{(dir / "one.png").string(), 0.0}, {(dir / "sub" / "two.png").string(), 0.25}};
    auto inner = std::make_unique<FixedClock>();
    // Taken before the move, since the backend owns the clock afterwards; the pointer is good
    // while the backend lives.
    FixedClock* clock = inner.get();
    engine::gl::OffscreenBackend backend(std::move(inner), config);
    std::string error;
    if (!backend.Start(error)) GTEST_SKIP() << error;
    // Pass i is frame i + 1. At i = 13 the time is 14/60 = 0.233 s, still short of 0.25 s; frame
    // 15 reaches it, and five more frames follow.
    for (int i = 0; i < 20; ++i) {
        e.Frame(backend.NextFrameDelta());
        backend.Present();
        if (i == 0) {
            EXPECT_TRUE(std::filesystem::exists(dir / "one.png"));
        }
        if (i == 13) {
            EXPECT_FALSE(std::filesystem::exists(dir / "sub" / "two.png")) << "due at frame 15";
        }
    }
    backend.Stop();
    EXPECT_EQ(clock->presented, 20);
    EXPECT_TRUE(clock->stopped);
    EXPECT_EQ(PngSize(dir / "one.png"), std::make_pair(320, 200));
    EXPECT_EQ(PngSize(dir / "sub" / "two.png"), std::make_pair(320, 200));
    std::filesystem::remove_all(dir);
    // The screen size is static and would otherwise carry over into later tests.
    engine::Screen::SetSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
}
