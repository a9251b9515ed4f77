/*
 * Simulates an ad network on the game's frame clock. Loads and initialisations are queued with a
 * due frame; Deliver, run in the Input phase, releases them, writes the trace and posts the ad
 * work to a worker thread that runs the game's ad handlers. One full-screen ad at a time sits in
 * `showing`, and AdvanceViewer turns its time on screen into earned and closed jobs. Jobs share
 * ownership of the AdSlot, so one that runs after its handle is gone finds a destroyed mark
 * instead of freed memory.
 */
#include "engine/platform/MobileAds.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <string_view>
#include <thread>

#include "engine/core/CompatThread.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/runtime/Engine.h"

namespace engine {

const char* ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::Banner: return "banner";
    }
    return "?";
}

// One ad object's state, shared by the game's handle, the schedule and the worker. The handlers and
// the destroyed mark are guarded by `mutex`, which the worker holds while a handler runs, so that
// Destroy returns only once no handler of the ad is running or can still run.
struct AdSlot {
    AdSlot(AdFormat f, std::string unit) : format(f), adUnitId(std::move(unit)) {}
    const AdFormat format;
    const std::string adUnitId;
    // Atomic because the worker sets it while the game's thread reads it without taking the mutex.
    std::atomic<bool> loaded{false};
    std::atomic<bool> destroyed{false};
    // Main thread only.
    bool hidden = false;
    bool traceDisplayed = false;
    std::string customData;

    std::mutex mutex;
    std::function<void()> closed;
    std::function<void(const Reward&)> earned;
};

namespace {

// Runs the handlers of the network on a thread of its own, one job at a time, in the order given.
class AdWorker {
public:
    // The stop mark is set under the lock so that the waiting thread cannot miss it. Loop leaves
    // only once the queue is empty, so jobs already posted still run before the join.
    ~AdWorker() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _wake.notify_all();
        if (_thread.joinable()) _thread.join();
    }

    void Post(std::vector<std::function<void()>> jobs) {
        if (jobs.empty()) return;
        if constexpr (!compat::HAS_THREADS) {
            // One thread only (the browser build): the handlers run here, in order, as in lockstep.
            for (auto& j : jobs) j();
            return;
        }
        // The thread starts with the first real job, so a run without ads never creates one.
        if (!_thread.joinable()) _thread = std::thread([this] { Loop(); });
        {
            std::lock_guard lock(_mutex);
            for (auto& j : jobs) _queue.push_back(std::move(j));
        }
        _wake.notify_all();
    }

    // Waits until everything posted so far has run.
    void Drain() {
        // An empty queue is not enough: a job is popped before it runs, so `_running` covers the
        // last one.
        std::unique_lock lock(_mutex);
        _idle.wait(lock, [this] { return _queue.empty() && !_running; });
    }

private:
    void Loop() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _wake.wait(lock, [this] { return _stop || !_queue.empty(); });
            if (_queue.empty()) return;  // stopping with nothing left to run
            std::function<void()> job = std::move(_queue.front());
            _queue.pop_front();
            _running = true;
            // Unlocked while the job runs, so Post can add more without waiting for a slow
            // handler.
            lock.unlock();
            job();
            lock.lock();
            _running = false;
            if (_queue.empty()) _idle.notify_all();
        }
    }

    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _wake, _idle;
    std::deque<std::function<void()>> _queue;
    bool _running = false;
    bool _stop = false;
};

void TraceAd(const AdSlot& slot, const char* event) {
    std::vector<TraceField> fields = {
        {"format", ToString(slot.format)}, {"event", event}, {"adUnitId", slot.adUnitId}};
    if (slot.format == AdFormat::Rewarded && !slot.customData.empty())
        fields.emplace_back("rewardType", slot.customData);
    Trace::Write(TraceKind::ad, fields);
}

// Runs `fn` with the slot's lock held unless the ad has been destroyed.
template <class Fn>
void WithLiveSlot(AdSlot& slot, Fn&& fn) {
    // DestroySlot sets the mark under this same lock, so the check cannot go stale while `fn`
    // runs. The mutex is not recursive: a handler run from here must not destroy its own ad or set
    // that ad's handlers.
    std::lock_guard lock(slot.mutex);
    if (slot.destroyed.load()) return;
    fn();
}

}  // namespace

struct MobileAdsState : Service {
    struct Job {
        std::uint64_t dueFrame;
        std::shared_ptr<AdSlot> slot;
        const char* event;  // what the trace says when it is released
        std::function<void()> work;  // runs on the worker
    };
    struct PendingInit {
        std::uint64_t dueFrame;
        std::function<void(const InitializationStatus&)> onComplete;
    };

    MobileAdsSettings settings;
    std::vector<Job> jobs;
    std::vector<PendingInit> inits;
    // Weak, so this list does not keep a banner alive after its handle is gone.
    std::vector<std::weak_ptr<AdSlot>> banners;
    // Strong, so the ad on screen plays to its end even if the game drops the handle.
    std::shared_ptr<AdSlot> showing;
    double shownAt = 0.0;
    bool earnedSent = false;
    bool playerClosed = false;
    // Declared after the queues and settings, so it is destroyed first: its remaining jobs finish
    // and its thread is joined before they go.
    AdWorker worker;
    int phaseToken = 0;

    MobileAdsState() { phaseToken = Engine::Get().AddPhase(Phase::Input, [this] { Deliver(); }); }
    ~MobileAdsState() override {
        if (Engine::Exists()) Engine::Get().RemovePhase(phaseToken);
    }

    // Waits at least one frame, so After(0) at frame 10 gives 11 and a result does not arrive
    // inside the call that asked for it.
    std::uint64_t After(int frames) const {
        return Time::FrameCount() + static_cast<std::uint64_t>(std::max(1, frames));
    }

    void Deliver() {
        const std::uint64_t now = Time::FrameCount();
        std::vector<PendingInit> dueInits;
        // Due entries are moved out before their handlers run, because a handler may call
        // Initialize and so add to `inits`.
        std::erase_if(inits, [&](PendingInit& p) {
            if (p.dueFrame > now) return false;
            dueInits.push_back(std::move(p));
            return true;
        });
        for (PendingInit& p : dueInits) {
            int ready = 0;
            for (const auto& [name, status] : settings.adapters)
                if (status.InitializationState == AdapterState::Ready) ++ready;
            Trace::Write(TraceKind::ad, {{"format", "service"},
                                         {"event", "init"},
                                         {"adapters", static_cast<int>(settings.adapters.size())},
                                         {"ready", ready}});
            // Runs on the thread that drives the phase, unlike the ad handlers, which go to the
            // worker.
            if (p.onComplete) p.onComplete(InitializationStatus(settings.adapters));
        }

        // Comes before the due jobs are collected, so an earned or closed job it queues for the
        // current frame is released in this same pass.
        AdvanceViewer();

        std::vector<Job> due;
        std::erase_if(jobs, [&](Job& j) {
            if (j.dueFrame > now) return false;
            due.push_back(std::move(j));
            return true;
        });
        std::vector<std::function<void()>> work;
        for (Job& j : due) {
            // The viewer's events happened on screen even when the game dropped the ad meanwhile;
            // a load for a dropped ad completes for nobody.
            const bool dropped = j.slot->destroyed.load();
            // For a destroyed ad, this and the next test let only the viewer's events through. A
            // destroyed interstitial still gets its "closed" trace line, but its work is not
            // posted.
            if (dropped && j.slot->format != AdFormat::Rewarded && j.slot->format != AdFormat::Interstitial) continue;
            if (dropped && std::string_view(j.event) == "loaded") continue;
            TraceAd(*j.slot, j.event);
            if (!dropped) work.push_back(std::move(j.work));
        }
        worker.Post(std::move(work));
        // In lockstep the frame waits here until the handlers have finished, so their effects fall
        // on a fixed frame.
        if (settings.lockstep) worker.Drain();
        // Last, so that in lockstep a banner loaded by the work above is traced as shown in the
        // same frame.
        TraceBanners();
    }

    // The viewer in front of the shown ad: the countdown, the earned moment and the close.
    void AdvanceViewer() {
        if (!showing) return;
        const double elapsed = Time::UnscaledTimeAsDouble() - shownAt;
        const std::shared_ptr<AdSlot> slot = showing;
        // The small term absorbs rounding in the time difference. This test precedes the close, so
        // when one long frame passes both moments the earned job is queued, and run, first.
        if (slot->format == AdFormat::Rewarded && !earnedSent && elapsed + 1e-9 >= settings.adSeconds) {
            earnedSent = true;
            jobs.push_back({Time::FrameCount(), slot, "earned", [slot] {
                                WithLiveSlot(*slot, [&] {
                                    if (slot->earned) slot->earned(Reward{});
                                });
                            }});
        }
        // A close asked for by the player counts in every viewer mode. With adSeconds 5 and
        // watchedLinger 1, Watch closes at 6 seconds; with closeAfter 10, Close is capped at
        // 4.999, just under the reward time.
        bool close = playerClosed;
        if (settings.viewer == AdViewerChoice::Watch)
            close = close || elapsed + 1e-9 >= settings.adSeconds + settings.watchedLinger;
        else if (settings.viewer == AdViewerChoice::Close)
            close = close || elapsed + 1e-9 >= std::min(settings.closeAfter, settings.adSeconds - 1e-3f);
        if (!close) return;
        // The screen is free from here on, so another ad can be shown before this one's closed
        // handler has run.
        showing.reset();
        playerClosed = false;
        jobs.push_back({Time::FrameCount(), slot, "closed", [slot] {
                            WithLiveSlot(*slot, [&] {
                                if (slot->closed) slot->closed();
                            });
                        }});
    }

    // Writes a line only when a banner's visibility differs from the last one traced. Show, Hide
    // and destruction call it directly; loads finish on the worker and are noticed by the call in
    // Deliver.
    void TraceBanners() {
        std::erase_if(banners, [](const std::weak_ptr<AdSlot>& w) { return w.expired(); });
        for (const auto& w : banners) {
            std::shared_ptr<AdSlot> b = w.lock();
            const bool displayed = b->loaded.load() && !b->hidden && !b->destroyed.load();
            if (displayed == b->traceDisplayed) continue;
            b->traceDisplayed = displayed;
            TraceAd(*b, displayed ? "banner_show" : "banner_hide");
        }
    }

    void Load(const std::shared_ptr<AdSlot>& slot) {
        if (slot->destroyed.load()) return;
        TraceAd(*slot, "load");
        // Without fill the request is traced but no completion is queued, so the loaded mark stays
        // as it was.
        if (!settings.fill) return;
        // With loadFrames 3, a load asked for at frame 10 is released at frame 13.
        jobs.push_back({After(settings.loadFrames), slot, "loaded", [slot] {
                            WithLiveSlot(*slot, [&] { slot->loaded.store(true); });
                        }});
    }
};

namespace {
MobileAdsState& GetMobileAdsState() {
    return Engine::Get().Service<MobileAdsState>();
}
// For callers that may run after the engine has gone, such as the handles' destructors; they get
// null instead of reaching for a missing engine.
MobileAdsState* FindState() {
    return Engine::Exists() ? Engine::Get().FindService<MobileAdsState>() : nullptr;
}
void DestroySlot(const std::shared_ptr<AdSlot>& slot) {
    if (!slot) return;
    {
        // Waits for a handler of this ad that is still running on the worker.
        std::lock_guard lock(slot->mutex);
        // Makes a second call harmless, as when Destroy is followed by the handle's destructor.
        if (slot->destroyed.exchange(true)) return;
        slot->closed = nullptr;
        slot->earned = nullptr;
        slot->loaded.store(false);
    }
    // Traced now, while the caller still holds the slot: once it expires TraceBanners drops it
    // from the list with no "banner_hide" line.
    if (MobileAdsState* s = FindState()) s->TraceBanners();
}
}  // namespace

FullScreenAd::FullScreenAd(AdFormat format, const std::string& adUnitId)
    : _slot(std::make_shared<AdSlot>(format, adUnitId)) {}

FullScreenAd::~FullScreenAd() {
    DestroySlot(_slot);
}

const std::string& FullScreenAd::AdUnitId() const {
    return _slot->adUnitId;
}

void FullScreenAd::LoadAd(const AdRequest&) {
    GetMobileAdsState().Load(_slot);
}

bool FullScreenAd::IsLoaded() const {
    return _slot->loaded.load();
}

void FullScreenAd::Show() {
    MobileAdsState& s = GetMobileAdsState();
    // Ignored without a warning when the ad is not loaded or destroyed, or while another one is on
    // screen.
    if (!_slot->loaded.load() || _slot->destroyed.load() || s.showing) return;
    // Showing uses up the load, so the ad needs another LoadAd before it can be shown again.
    _slot->loaded.store(false);
    s.showing = _slot;
    s.shownAt = Time::UnscaledTimeAsDouble();
    s.earnedSent = false;
    s.playerClosed = false;
    TraceAd(*_slot, "show");
}

void FullScreenAd::Destroy() {
    DestroySlot(_slot);
}

void FullScreenAd::OnAdClosed(std::function<void()> handler) {
    std::lock_guard lock(_slot->mutex);
    if (!_slot->destroyed.load()) _slot->closed = std::move(handler);
}

void RewardedAd::OnUserEarnedReward(std::function<void(const Reward&)> handler) {
    std::lock_guard lock(_slot->mutex);
    if (!_slot->destroyed.load()) _slot->earned = std::move(handler);
}

void RewardedAd::SetCustomData(const std::string& data) {
    // Reaches only the trace, as `rewardType`; the earned handler gets a default Reward whatever
    // is set here.
    _slot->customData = data;
}

BannerView::BannerView(const std::string& adUnitId, AdSize, AdPosition)
    : _slot(std::make_shared<AdSlot>(AdFormat::Banner, adUnitId)) {
    GetMobileAdsState().banners.push_back(_slot);
}

BannerView::~BannerView() {
    DestroySlot(_slot);
}

void BannerView::LoadAd(const AdRequest&) {
    GetMobileAdsState().Load(_slot);
}

void BannerView::Show() {
    // Works before the load too: the banner then appears once it is loaded.
    _slot->hidden = false;
    GetMobileAdsState().TraceBanners();
}

void BannerView::Hide() {
    _slot->hidden = true;
    GetMobileAdsState().TraceBanners();
}

void BannerView::Destroy() {
    DestroySlot(_slot);
}

bool BannerView::IsLoaded() const {
    return _slot->loaded.load();
}

bool BannerView::IsDisplayed() const {
    return _slot->loaded.load() && !_slot->hidden && !_slot->destroyed.load();
}

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    MobileAdsState& s = GetMobileAdsState();
    s.inits.push_back({s.After(s.settings.initFrames), std::move(onComplete)});
}

void MobileAds::SetSettings(MobileAdsSettings settings) {
    // An ad already on screen follows the new times from the next frame, while queued jobs keep
    // the due frames they were given.
    GetMobileAdsState().settings = std::move(settings);
}

MobileAdsSettings MobileAds::Settings() {
    return GetMobileAdsState().settings;
}

bool MobileAds::Showing(ShownAd& out) {
    MobileAdsState* s = FindState();
    if (!s || !s->showing) return false;
    out.format = s->showing->format;
    out.adUnitId = s->showing->adUnitId;
    const double elapsed = Time::UnscaledTimeAsDouble() - s->shownAt;
    // Held at zero while a watched ad lingers after its countdown: adSeconds 5 with 5.4 elapsed
    // gives 0.
    out.secondsLeft = static_cast<float>(std::max(0.0, s->settings.adSeconds - elapsed));
    out.earned = s->earnedSent;
    return true;
}

void MobileAds::CloseShownAd() {
    // Only leaves a mark; the next AdvanceViewer closes the ad and clears it.
    if (MobileAdsState* s = FindState(); s && s->showing) s->playerClosed = true;
}

float MobileAds::DisplayedBannerHeight() {
    MobileAdsState* s = FindState();
    if (!s) return 0.f;
    // One displayed banner is enough, and several still count as a single height.
    for (const auto& w : s->banners)
        if (auto b = w.lock(); b && b->loaded.load() && !b->hidden && !b->destroyed.load())
            return s->settings.bannerHeight;
    return 0.f;
}

}  // namespace engine
