#include "app/HeadlessBackend.h"

#include "engine/core/Time.h"

namespace app {

bool HeadlessBackend::Start(std::string& /*error*/) {
    _frames = 0;
    // Real time is simulated too: anything waiting on realtimeSinceStartup sees frames, not the wall.
    engine::Time::SetRealtimeClock([this] { return static_cast<double>(_frames) * FRAME_SECONDS; });
    return true;
}

float HeadlessBackend::NextFrameDelta() {
    ++_frames;
    return static_cast<float>(FRAME_SECONDS);
}

void HeadlessBackend::Stop() {
    engine::Time::SetRealtimeClock(nullptr);
}

}  // namespace app
