// The phone's ad service, as a local simulated network with the flow of the real one: start-up with an
// adapter status map, interstitial and rewarded ads that load after a latency and report loaded, a
// full-screen showing that the viewer watches or closes, closed and earned handlers called from a
// worker thread, and a banner at the bottom edge. Every step is written to the trace (kind `ad`).
// Deliveries are fixed in frames: at the due frame the main thread hands the handler to the worker and
// waits for it, so a headless run stays reproducible while the handlers still run on another thread.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// An adapter's start-up state, as the network reports it.
enum class AdapterState { NotReady = 0, Ready = 1 };

struct AdapterStatus {
    AdapterState InitializationState = AdapterState::NotReady;
    std::string Description;
};

// Adapter name → status, in the network's own enumeration order.
using AdapterStatusMap = std::vector<std::pair<std::string, AdapterStatus>>;

class InitializationStatus {
public:
    explicit InitializationStatus(AdapterStatusMap adapters) : _adapters(std::move(adapters)) {}
    const AdapterStatusMap& GetAdapterStatusMap() const { return _adapters; }

private:
    AdapterStatusMap _adapters;
};

// A request built with nothing added.
struct AdRequest {};

// What a rewarded ad's unit pays, as the network reports it to the earned handler.
struct Reward {
    std::string Type = "Reward";
    double Amount = 1.0;
};

enum class AdFormat { Interstitial, Rewarded, Banner };
const char* ToString(AdFormat format);

// Who decides how a shown ad ends: a scripted viewer that watches to the end or closes early (headless
// runs and tests), or the player through the overlay's close control (a window).
enum class AdViewerChoice { Watch, Close, Player };

struct MobileAdsSettings {
    AdapterStatusMap adapters = {{"SimulatedNetwork", {AdapterState::Ready, "simulated"}}};
    int initFrames = 2;          // frames from Initialize to the completion callback (at least 1)
    int loadFrames = 30;         // frames from a load request to loaded (at least 1)
    bool fill = true;            // false: no load ever completes
    AdViewerChoice viewer = AdViewerChoice::Watch;
    float adSeconds = 5.f;       // the countdown of a shown interstitial or rewarded ad
    float watchedLinger = 0.5f;  // Watch: seconds after the countdown before the viewer closes
    float closeAfter = 1.f;      // Close: seconds into the ad when the viewer closes it
    float bannerHeight = 150.f;  // the standard banner's height in 1080 × 1920 reference units
    // True: the main thread waits while the worker runs the handlers released in a frame, so runs
    // repeat frame for frame. False: the worker runs them while the frame goes on, as on a phone.
    bool lockstep = true;
};

// What the overlay draws while an ad is on screen.
struct ShownAd {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    float secondsLeft = 0.f;  // of the countdown
    bool earned = false;      // a rewarded ad watched to the end
};

struct AdSlot;

// Shared base of the two full-screen formats: one ad object for one unit, loaded once, shown once.
class FullScreenAd {
public:
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;
    // Destroys the ad: no handler of it runs after this returns.
    virtual ~FullScreenAd();

    const std::string& AdUnitId() const;
    void LoadAd(const AdRequest& request);
    // True from load completion until the ad is shown.
    bool IsLoaded() const;
    // Puts the loaded ad on screen; does nothing when it is not loaded or another ad is showing.
    void Show();
    void Destroy();
    // Called on the worker thread once the viewer has dismissed the shown ad.
    void OnAdClosed(std::function<void()> handler);

protected:
    FullScreenAd(AdFormat format, const std::string& adUnitId);
    std::shared_ptr<AdSlot> _slot;
};

class InterstitialAd : public FullScreenAd {
public:
    explicit InterstitialAd(const std::string& adUnitId) : FullScreenAd(AdFormat::Interstitial, adUnitId) {}
};

class RewardedAd : public FullScreenAd {
public:
    explicit RewardedAd(const std::string& adUnitId) : FullScreenAd(AdFormat::Rewarded, adUnitId) {}
    // Called on the worker thread when the viewer has watched the ad to the end.
    void OnUserEarnedReward(std::function<void(const Reward&)> handler);
    // Passed through to the network with the reward (the trace shows it as the reward type).
    void SetCustomData(const std::string& data);
};

enum class AdSize { Banner };
enum class AdPosition { Bottom };

// A banner view: displayed at its position once loaded, unless hidden.
class BannerView {
public:
    BannerView(const std::string& adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    bool IsLoaded() const;
    // Loaded, not hidden and not destroyed.
    bool IsDisplayed() const;

private:
    std::shared_ptr<AdSlot> _slot;
};

class MobileAds {
public:
    // Starts the network; `onComplete` runs on the main thread a few frames later with the status.
    static void Initialize(std::function<void(const InitializationStatus&)> onComplete);

    // Per engine; tests and the command line set them.
    static void SetSettings(MobileAdsSettings settings);
    static MobileAdsSettings Settings();

    // For the overlay: the ad on screen, if any, and the player's close control.
    static bool Showing(ShownAd& out);
    static void CloseShownAd();
    // The height, in 1080 × 1920 reference units, of the banner now displayed at the bottom edge
    // (0: none).
    static float DisplayedBannerHeight();
};

}  // namespace engine
