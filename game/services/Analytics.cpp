/*
 * Brings up the Facebook, GameAnalytics and Adjust services from one lasting object and turns game
 * events into GameAnalytics events. Awake first settles which instance stays, then starts the
 * first two services; Start adds Adjust. The Facebook callbacks activate the app and stop or
 * resume game time.
 */
#include "game/services/Analytics.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/platform/AdjustSdk.h"
#include "engine/platform/FacebookSdk.h"
#include "engine/platform/GameAnalyticsSdk.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

void Analytics::Awake() {
    if (instance) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    FacebookInit();
    engine::GameAnalyticsSdk::Initialize();
}

void Analytics::Start() {
    // A duplicate never takes over instance, so this test keeps it from creating a second Adjust
    // object.
    if (instance.Get() != this) return;
    InitAdjust(AdjustToken);
}

void Analytics::FacebookInit() {
    // When the service is already up, activation is all that is left to do, and no callbacks are
    // registered.
    if (engine::FacebookSdk::IsInitialized()) {
        engine::Log::Info("App Activated");
        engine::FacebookSdk::ActivateApp();
        return;
    }
    engine::Log::Info("Init Called");
    // The callbacks hold this reference and test it before each call, instead of capturing a bare
    // this.
    engine::Ref<Analytics> self = this;
    engine::FacebookSdk::Init(
        [self] {
            if (self) self->InitCallback();
        },
        [self](bool shown) {
            if (self) self->OnHideGame(shown);
        });
}

void Analytics::InitCallback() {
    if (engine::FacebookSdk::IsInitialized()) {
        engine::FacebookSdk::ActivateApp();
        engine::Log::Info("Init Called Successfully");
    } else {
        engine::Log::Info("Failed to Initialize the Facebook SDK");
    }
}

// Hiding the game freezes scaled time at 0; showing it again sets the scale to 1, whatever it was
// before.
void Analytics::OnHideGame(bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.f : 0.f); }

void Analytics::InitAdjust(const std::string& adjustAppToken) {
    engine::AdjustConfig config(adjustAppToken, engine::AdjustEnvironment::Production, true);
    config.SetLogLevel(engine::AdjustLogLevel::Info);
    config.SetSendInBackground(true);
    auto* holder = engine::GameObject::Create(engine::Adjust::OBJECT_NAME);
    holder->AddComponent<engine::Adjust>();
    engine::SceneManager::DontDestroyOnLoad(holder);
    engine::Adjust::StartAdjust(config);
}

// All three progression events write the level the same way, so level 7 is "7" at its start and at
// its end.
void Analytics::LogLevelStartedEvent(int levelNo) {
    engine::GameAnalyticsSdk::NewProgressionEvent(engine::GAProgressionStatus::Start, std::to_string(levelNo));
}
void Analytics::LogLevelCompleteEvent(int levelNo) {
    engine::GameAnalyticsSdk::NewProgressionEvent(engine::GAProgressionStatus::Complete, std::to_string(levelNo));
}
void Analytics::LogLevelFailedEvent(int levelNo) {
    engine::GameAnalyticsSdk::NewProgressionEvent(engine::GAProgressionStatus::Fail, std::to_string(levelNo));
}
void Analytics::LogRewardADCompleteEvent(const std::string& adType) {
    // An adType of "Rewarded" is sent as "AdType:Rewarded".
    engine::GameAnalyticsSdk::NewDesignEvent("AdType:" + adType);
}

void Analytics::Reflect(engine::TypeBuilder<Analytics>& t) {
    t.Field("AdjustToken", &Analytics::AdjustToken)
        .Method("LogRewardADCompleteEvent", &Analytics::LogRewardADCompleteEvent);
}
