/*
 * Simulates a store's review flow on the engine's frame clock. A request or launch decides its
 * outcome at once, stores it in the operation and queues that; the input phase of a later frame
 * traces and completes whatever has come due. The settings, queue, ticket counter and event live
 * in one engine service, so all StoreReview objects share them.
 */
#include "engine/platform/StoreReview.h"

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/runtime/Engine.h"

namespace engine {

struct StoreReviewState : Service {
    struct Pending {
        std::shared_ptr<ReviewOperation> op;
        std::uint64_t dueFrame;
        const char* event;
    };
    StoreReviewSettings settings;
    std::vector<Pending> pending;
    Event<> shown;
    int nextTicket = 1;
    int phaseToken = 0;

    StoreReviewState() {
        phaseToken = Engine::Get().AddPhase(Phase::Input, [this] { Deliver(); });
    }
    // The engine may already be gone when this runs, so the phase is removed only while one
    // exists.
    ~StoreReviewState() override {
        if (Engine::Exists()) Engine::Get().RemovePhase(phaseToken);
    }

    // A count below 1 is raised to 1, so nothing completes in the frame that queued it. Queued in
    // frame 100 with 2 frames, an operation is due in frame 102.
    void Queue(std::shared_ptr<ReviewOperation> op, int frames, const char* event) {
        pending.push_back(
            {std::move(op), Time::FrameCount() + static_cast<std::uint64_t>(std::max(1, frames)), event});
    }

    // Results arrive at the start of a later frame, as a store's callback would.
    void Deliver() {
        std::uint64_t now = Time::FrameCount();
        // Due entries leave the queue before the first one completes, so code run by a completion
        // may queue again without disturbing this walk.
        std::vector<Pending> due;
        std::erase_if(pending, [&](Pending& p) {
            if (p.dueFrame > now) return false;
            due.push_back(std::move(p));
            return true;
        });
        for (Pending& p : due) {
            Trace::Write(TraceKind::review,
                         {{"event", p.event}, {"ok", p.op->_error == ReviewErrorCode::NoError}});
            p.op->Complete();
        }
    }
};

namespace {
StoreReviewState& State() {
    return Engine::Get().Service<StoreReviewState>();
}
}  // namespace

std::shared_ptr<ReviewOperation> StoreReview::RequestReviewFlow() {
    StoreReviewState& s = State();
    auto op = std::make_shared<ReviewOperation>();
    if (s.settings.failRequest)
        op->_error = ReviewErrorCode::ErrorRequestingFlow;
    else
        op->_result = std::make_shared<ReviewInfo>(s.nextTicket++);
    s.Queue(op, s.settings.requestFrames, "request");
    return op;
}

std::shared_ptr<ReviewOperation> StoreReview::LaunchReviewFlow(const std::shared_ptr<ReviewInfo>& info) {
    StoreReviewState& s = State();
    auto op = std::make_shared<ReviewOperation>();
    if (!info || info->_used) {
        op->_error = ReviewErrorCode::InvalidRequest;
        s.Queue(op, 1, "launch");
        return op;
    }
    // The ticket is spent before the outcome is chosen, so a launch that fails by setting uses it
    // up too.
    info->_used = true;
    if (s.settings.failLaunch) {
        op->_error = ReviewErrorCode::ErrorLaunchingFlow;
    } else {
        s.shown.Raise();
    }
    s.Queue(op, s.settings.launchFrames, "launch");
    return op;
}

void StoreReview::SetSettings(StoreReviewSettings settings) {
    State().settings = settings;
}
StoreReviewSettings StoreReview::Settings() {
    return State().settings;
}
Event<>& StoreReview::ReviewShown() {
    return State().shown;
}

}  // namespace engine
