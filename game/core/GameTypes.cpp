/*
 * Ties the game's types to the text names that scene data uses, through one run of registry calls.
 * Enums pair value names with numbers, records and assets are data types, and components may carry
 * an order number. Lower numbers are set up earlier, and components without one follow the
 * negative ones. The calls are grouped by topic, so a component's place in the function says
 * little about when it is set up: Analytics is registered after GameController but comes before
 * it.
 */
#include "game/core/GameTypes.h"

#include "engine/data/Registry.h"
#include "game/core/GameController.h"
#include "game/core/GameOver.h"
#include "game/core/LevelController.h"
#include "game/core/LevelManager.h"
#include "game/core/Timer.h"
#include "game/economy/CoinAnimator.h"
#include "game/economy/CoinArrivalSound.h"
#include "game/economy/CoinManager.h"
#include "game/economy/Item.h"
#include "game/economy/ItemInfo.h"
#include "game/economy/ItemManager.h"
#include "game/economy/ItemToUnlock.h"
#include "game/economy/ShapeSelection.h"
#include "game/player/CameraFollow.h"
#include "game/player/CameraView.h"
#include "game/player/FlightLanding.h"
#include "game/player/PlayerController.h"
#include "game/player/StarParticles.h"
#include "game/services/AdManager.h"
#include "game/services/AdViewer.h"
#include "game/services/Analytics.h"
#include "game/services/BannerAds.h"
#include "game/services/InterstitialAds.h"
#include "game/services/RewardedAds.h"
#include "game/settings/AudioManager.h"
#include "game/settings/DeveloperModeView.h"
#include "game/settings/DeveloperOptions.h"
#include "game/settings/FireTime.h"
#include "game/settings/GameSettings.h"
#include "game/settings/Music.h"
#include "game/settings/SettingsManager.h"
#include "game/settings/SettingsSwitchView.h"
#include "game/settings/Sound.h"
#include "game/track/BarrelExit.h"
#include "game/track/Cannon.h"
#include "game/track/FinishLine.h"
#include "game/track/ForceSlider.h"
#include "game/track/Jump.h"
#include "game/track/JumpTrigger.h"
#include "game/track/Multipliers.h"
#include "game/track/ObjectCollision.h"
#include "game/track/PunchingBox.h"
#include "game/track/Rotator.h"
#include "game/track/Spike.h"
#include "game/track/SpikeBarrel.h"
#include "game/ui/Alert.h"
#include "game/ui/AlertManager.h"
#include "game/ui/ButtonClickSound.h"
#include "game/ui/LandscapePlace.h"
#include "game/ui/OrientationScaler.h"
#include "game/ui/GameOverView.h"
#include "game/ui/LevelComplete.h"
#include "game/ui/PanelFit.h"
#include "game/ui/PlayControls.h"
#include "game/ui/Victory.h"
#include "game/ui/WordSlotBox.h"
#include "game/util/FPSCounter.h"
#include "game/words/Ball.h"
#include "game/words/BallRefusalCue.h"
#include "game/words/WordManager.h"
#include "game/words/WordTrigger.h"

namespace BRELLIX {

void RegisterGameTypes() {
    // The texts and numbers are written out by hand, so a change to the enum has to be repeated
    // here, and a changed number gives stored data another meaning.
    engine::Registry::AddEnum<AdType>(
        "BRELLIX.AdType",
        {{"IronSourceMediation", 0}, {"AppLovin", 1}, {"AppLovinMax", 2}, {"GoogleAdMob", 3}});
    engine::Registry::AddRecord<Notification>("BRELLIX.Notification");
    engine::Registry::AddRecord<FireTime>("BRELLIX.FireTime");
    engine::Registry::AddAsset<GameSettings>("BRELLIX.GameSettings");

    // Managers that others call in their set-up come first.
    engine::Registry::Add<LevelManager>("BRELLIX.LevelManager").Order(-80);
    // Comes after WordManager (-90), because its OnAwake calls SubscribeEvents there and skips the
    // call when no instance exists.
    engine::Registry::Add<LevelController>("BRELLIX.LevelController").Order(-70);
    engine::Registry::Add<Timer>("BRELLIX.Timer").Order(-60);
    // Comes after the level controller and the timer. Its OnAwake already invokes the Tutorial
    // callbacks, so whatever those reach should have a number below -50.
    engine::Registry::Add<GameController>("BRELLIX.GameController").Order(-50);
    // Follows GameController, yet precedes CameraView, which has no number.
    engine::Registry::Add<CameraFollow>("BRELLIX.CameraFollow").Order(-40);
    engine::Registry::Add<CameraView>("BRELLIX.CameraView");
    // The lowest number in this function, so analytics is set up ahead of the other components.
    // The name has no BRELLIX prefix, and scene data must use it exactly so.
    engine::Registry::Add<Analytics>("Analytics").Order(-100);
    engine::Registry::Add<GameOver>("BRELLIX.GameOver");
    engine::Registry::Add<PlayerController>("BRELLIX.PlayerController");
    engine::Registry::Add<FlightLanding>("BRELLIX.FlightLanding");
    engine::Registry::Add<StarParticles>("BRELLIX.StarParticles");
    engine::Registry::Add<FPSCounter>("BRELLIX.FPSCounter");

    engine::Registry::AddRecord<Sound>("BRELLIX.Sound");
    // Four managers share -90: audio, words, alerts and ads. Nothing here ranks them among
    // themselves, so the set-up of one should not count on another being ready.
    engine::Registry::Add<AudioManager>("BRELLIX.AudioManager").Order(-90);
    engine::Registry::Add<WordManager>("BRELLIX.WordManager").Order(-90);
    engine::Registry::Add<Music>("BRELLIX.Music");
    engine::Registry::Add<WordTrigger>("BRELLIX.WordTrigger");
    engine::Registry::Add<Ball>("BRELLIX.Ball");
    engine::Registry::Add<BallRefusalCue>("BRELLIX.BallRefusalCue");

    // The track parts have no numbers: they can use the numbered managers in their set-up, but not
    // rely on one another's.
    engine::Registry::Add<Spike>("BRELLIX.Spike");
    // The registered name spells out the nested namespace too, so moving the class does not by
    // itself change what scene data must say.
    engine::Registry::Add<Fennimow::SpikeBarrel>("BRELLIX.Fennimow.SpikeBarrel");
    engine::Registry::Add<PunchingBox>("BRELLIX.PunchingBox");
    engine::Registry::Add<Rotator>("BRELLIX.Rotator");
    engine::Registry::Add<ObjectCollision>("BRELLIX.ObjectCollision");
    engine::Registry::Add<JumpTrigger>("BRELLIX.JumpTrigger");
    engine::Registry::Add<Jump>("BRELLIX.Jump");
    engine::Registry::Add<FinishLine>("BRELLIX.FinishLine");
    engine::Registry::Add<BarrelExit>("BRELLIX.BarrelExit");
    engine::Registry::Add<Cannon>("BRELLIX.Cannon");
    engine::Registry::Add<ForceSlider>("BRELLIX.ForceSlider");
    engine::Registry::Add<Multipliers>("BRELLIX.Multipliers");

    // Sound is here the text of an enum value, apart from the record registered above as
    // BRELLIX.Sound.
    engine::Registry::AddEnum<SettingsSwitch>("BRELLIX.SettingsSwitch", {{"Sound", 0}, {"Vibration", 1}});
    // Has no number, unlike the managers above, so other components cannot count on it during
    // their own set-up.
    engine::Registry::Add<SettingsManager>("BRELLIX.SettingsManager");
    engine::Registry::Add<SettingsSwitchView>("BRELLIX.SettingsSwitchView");
    engine::Registry::Add<DeveloperOptions>("BRELLIX.DeveloperOptions");
    engine::Registry::Add<DeveloperModeView>("BRELLIX.DeveloperModeView");

    // The wallet, the coin animator and the unlock progress are set up before the result screens,
    // which call them from their own set-up.
    engine::Registry::AddEnum<CoinSimulationType>("BRELLIX.CoinSimulationType",
                                                  {{"Linear", 0}, {"Crowd", 1}, {"Both", 2}});
    engine::Registry::AddRecord<Item>("BRELLIX.Item");
    // These three run in a row after GameController (-50) and CameraFollow (-40): first the
    // animator, then the wallet, then the unlock progress. A new type that one of them needs
    // during set-up has to go below its number.
    engine::Registry::Add<CoinAnimator>("BRELLIX.CoinAnimator").Order(-36);
    engine::Registry::Add<CoinManager>("BRELLIX.CoinManager").Order(-35);
    engine::Registry::Add<ItemManager>("BRELLIX.ItemManager").Order(-34);
    engine::Registry::Add<ItemToUnlock>("BRELLIX.ItemToUnlock");
    engine::Registry::Add<CoinArrivalSound>("BRELLIX.CoinArrivalSound");
    engine::Registry::Add<ButtonClickSound>("BRELLIX.ButtonClickSound");

    // The result screens stay without a number. Giving one of them -36 or less would break the
    // order that the coin group above relies on.
    engine::Registry::Add<LevelComplete>("BRELLIX.LevelComplete");
    engine::Registry::Add<Victory>("BRELLIX.Victory");
    engine::Registry::Add<GameOverView>("BRELLIX.GameOverView");
    engine::Registry::Add<PanelFit>("BRELLIX.PanelFit");
    engine::Registry::Add<OrientationScaler>("BRELLIX.OrientationScaler");
    engine::Registry::Add<LandscapePlace>("BRELLIX.LandscapePlace");
    engine::Registry::Add<PlayControls>("BRELLIX.PlayControls");
    engine::Registry::Add<WordSlotBox>("BRELLIX.WordSlotBox");

    // Both are set up after ItemManager (-34), since they carry no number.
    engine::Registry::Add<ShapeSelection>("BRELLIX.ShapeSelection");
    engine::Registry::Add<ItemInfo>("BRELLIX.ItemInfo");

    // Registered near the end but set up among the first, ahead of the Alert components, which
    // have no number.
    engine::Registry::Add<AlertManager>("BRELLIX.AlertManager").Order(-90);
    engine::Registry::Add<Alert>("BRELLIX.Alert");
    // Set up before the interstitial, rewarded, banner and viewer components below, which have no
    // numbers.
    engine::Registry::Add<AdManager>("BRELLIX.AdManager").Order(-90);
    engine::Registry::Add<InterstitialAds>("BRELLIX.InterstitialAds");
    engine::Registry::Add<RewardedAds>("BRELLIX.RewardedAds");
    engine::Registry::Add<BannerAds>("BRELLIX.BannerAds");
    engine::Registry::Add<AdViewer>("BRELLIX.AdViewer");
}

}  // namespace BRELLIX
