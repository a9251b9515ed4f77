/*
 * Imitates an initialisation that finishes later. Init stores the handlers and a due frame, and
 * Deliver, run in the engine's Input phase, completes the request once that frame is reached. The
 * state registers the phase when it is first created, which is on the first call that needs it.
 */
#include "engine/platform/FacebookSdk.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AnalyticsJournal.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {
constexpr const char* SERVICE = "facebook";

struct FacebookState : Service {
    bool initialized = false;
    bool initFails = false;
    int initFrames = 1;
    bool pending = false;
    std::uint64_t dueFrame = 0;
    FacebookSdk::InitDelegate onInit;
    FacebookSdk::HideDelegate onHide;
    int phaseToken = 0;

    FacebookState() {
        phaseToken = Engine::Get().AddPhase(Phase::Input, [this] { Deliver(); });
    }
    // The phase callback holds `this`, so it must be removed before the state goes; the check
    // covers an engine that no longer exists.
    ~FacebookState() override {
        if (Engine::Exists()) Engine::Get().RemovePhase(phaseToken);
    }
    void Deliver() {
        if (!pending || Time::FrameCount() < dueFrame) return;
        // Cleared before the handler runs, so an Init made from inside it stays pending.
        pending = false;
        // The failure setting is read here, so it can still be changed after Init.
        initialized = !initFails;
        AnalyticsJournal::Record(SERVICE, "init_complete", {{"ok", initialized}});
        // Copied because the handler may call Init, which replaces `onInit` while it runs.
        if (auto done = onInit) done();
    }
};
FacebookState& State() {
    return Engine::Get().Service<FacebookState>();
}
}  // namespace

bool FacebookSdk::IsInitialized() {
    return State().initialized;
}

void FacebookSdk::Init(InitDelegate onInitComplete, HideDelegate onHide) {
    FacebookState& s = State();
    AnalyticsJournal::Record(SERVICE, "init");
    s.onInit = std::move(onInitComplete);
    s.onHide = std::move(onHide);
    s.pending = true;
    // At least one frame: with `initFrames` 0 at frame 10 the due frame is 11. A second Init
    // before then replaces the handlers and restarts the wait, so only the later one completes.
    s.dueFrame = Time::FrameCount() + static_cast<std::uint64_t>(std::max(1, s.initFrames));
}

void FacebookSdk::ActivateApp() {
    FacebookState& s = State();
    if (!s.initialized) Log::Warning("Facebook: ActivateApp before the SDK is initialised");
    AnalyticsJournal::Record(SERVICE, "activate_app", {{"initialized", s.initialized}});
}

void FacebookSdk::SetInitFails(bool fails) {
    State().initFails = fails;
}
void FacebookSdk::SetInitFrames(int frames) {
    State().initFrames = frames;
}

void FacebookSdk::SimulateGameShown(bool isGameShown) {
    if (auto hide = State().onHide) hide(isGameShown);
}

}  // namespace engine
