/*
 * Holds one rewarded ad and turns a watched ad into the reward that was asked for. ShowRewarded
 * stores the request, and the ad's handlers later raise two atomic flags. Update reads the flags
 * and calls RewardedAdClosed, which pays out by the stored type; with ads off, ShowRewarded calls
 * it directly. The shape rewards take their shape from the unlocked item or from the tile that
 * ShapeSelection holds.
 */
#include "game/services/RewardedAds.h"

#include <cctype>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/economy/CoinManager.h"
#include "game/economy/ItemInfo.h"
#include "game/economy/ItemManager.h"
#include "game/economy/ItemToUnlock.h"
#include "game/economy/ShapeSelection.h"
#include "game/services/AdManager.h"
#include "game/ui/AlertManager.h"

namespace BRELLIX {

namespace {
// The button is looked up by this object name when an ad is shown; if the object is renamed, the
// lookup finds nothing and the button is silently left as it is.
constexpr const char* CLAIM_REWARDS_BUTTON = "ClaimRewardsButton";
constexpr const char* AD_NOT_AVAILABLE = "ad not available";

// Whether a name matches a catalogue entry the way the catalogue compares names (case and outer
// spaces aside).
bool IsCatalogueName(const std::string& name) {
    // Trims spaces only, not tabs, and a name made of nothing but spaces becomes empty.
    auto normalised = [](std::string text) {
        const auto first = text.find_first_not_of(' ');
        if (first == std::string::npos) return std::string();
        // For " Cube " the first letter is at 1 and the last at 4, so the length is 4 - 1 + 1 = 4.
        text = text.substr(first, text.find_last_not_of(' ') - first + 1);
        // tolower is undefined for negative values, which a plain char can hold, hence the cast to
        // unsigned char.
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    const std::string wanted = normalised(name);
    for (const std::string& shape : ShapeSelection::ShapeNames)
        if (normalised(shape) == wanted) return true;
    return false;
}
}  // namespace

// The text is also sent as the ad's custom data, so changing a string changes what the ad carries
// and not just a label.
const char* ToString(RewardedAds::RewardType type) {
    switch (type) {
        case RewardedAds::RewardType::ExtraCoins: return "ExtraCoins";
        case RewardedAds::RewardType::UnlockProp: return "UnlockProp";
        case RewardedAds::RewardType::ClaimShape: return "ClaimShape";
        case RewardedAds::RewardType::ChangeShape: return "ChangeShape";
    }
    return "?";
}

RewardedAds::~RewardedAds() = default;

void RewardedAds::Initialize(const std::string& adUnitId) {
    _adUnitId = adUnitId;
    LoadRewarded();
}

void RewardedAds::LoadRewarded() {
    // Dropping the previous object destroys it: none of its handlers runs after this line.
    _rewardedAd = std::make_unique<engine::RewardedAd>(_adUnitId);
    _rewardedAd->OnAdClosed([this] { HandleOnAdClosed(); });
    _rewardedAd->OnUserEarnedReward([this](const engine::Reward& reward) { HandleOnUserEarnedReward(reward); });
    _rewardedAd->LoadAd(engine::AdRequest{});
}

void RewardedAds::ShowRewarded(RewardType rewardType) {
    // Stored before either path is taken, because RewardedAdClosed has no parameter and reads the
    // type from this field.
    _rewardType = rewardType;
    if (!AdManager::AdsOn()) {
        RewardedAdClosed();
        return;
    }
    if (_rewardedAd && _rewardedAd->IsLoaded()) {
        // Only the coin reward locks the claim button, and nothing in this class unlocks it again.
        // The animator is switched off before the scale is set, so it does not go on animating the
        // button away from its normal size.
        if (rewardType == RewardType::ExtraCoins) {
            if (engine::GameObject* claim = engine::GameObject::Find(CLAIM_REWARDS_BUTTON)) {
                if (auto* button = claim->GetComponent<engine::Button>()) button->SetInteractable(false);
                if (auto* animator = claim->GetComponent<engine::Animator>()) animator->SetEnabled(false);
                claim->transform()->SetLocalScale({1.f, 1.f, 1.f});
            }
        }
        _rewardedAd->SetCustomData(ToString(rewardType));
        _rewardedAd->Show();
        return;
    }
    // With no ad ready nothing is granted: the player is told, and a fresh load is started for a
    // later request.
    if (AlertManager* alerts = AlertManager::Instance()) alerts->Alert(AD_NOT_AVAILABLE);
    LoadRewarded();
}

void RewardedAds::RewardedAdClosed() {
    switch (_rewardType) {
        case RewardType::ExtraCoins:
            if (CoinManager* wallet = CoinManager::Instance()) wallet->AddCoinsOnReward();
            break;
        case RewardType::UnlockProp:
            break;
        case RewardType::ClaimShape:
            ClaimShape();
            break;
        case RewardType::ChangeShape:
            ChangeShape();
            break;
    }
}

void RewardedAds::ClaimShape() {
    ItemManager* items = ItemManager::Instance();
    if (!items || !items->UnlockedItem()) {
        engine::Log::Warning("RewardedAds: no unlocked item to claim; the shape in use stays.");
    } else {
        const std::string& name = items->UnlockedItem()->_name;
        int index = ShapeSelection::GetShapeIndex(name);
        // An unknown name reads as shape 0; say so, since the player was promised another shape.
        if (!ShapeSelection::IsShapeIndex(index) || !IsCatalogueName(name)) {
            engine::Log::Warning("RewardedAds: the item " + name + " names no ball shape; using shape 0.");
            index = 0;
        }
        // Only the saved index changes here; unlike ChangeShape, this path raises no shape event
        // itself.
        engine::PlayerPrefs::SetInt(PlayerPrefsKey::SHAPE_INDEX, index);
    }
    // Reached with or without an item to claim, so the popup closes even when the shape stays as
    // it was.
    if (auto* popup = engine::FindObjectOfType<ItemToUnlock>(true)) popup->Close();
}

void RewardedAds::ChangeShape() {
    ItemInfo* tile = ShapeSelection::CurrentItemInfo.Get();
    if (!tile) {
        engine::Log::Warning("RewardedAds: no shape tile to take; the ball keeps its shape.");
        return;
    }
    // A bad index falls back to shape 0, which is saved and announced here directly. The early
    // return means the tile is not marked unlocked and no sound plays.
    if (!ShapeSelection::IsShapeIndex(tile->ShapeIndex())) {
        engine::Log::Warning("RewardedAds: the tile's shape " + std::to_string(tile->ShapeIndex()) +
                             " is not a ball shape; using shape 0.");
        engine::PlayerPrefs::SetInt(PlayerPrefsKey::SHAPE_INDEX, 0);
        ShapeSelection::OnShapeChanged.Raise(0);
        return;
    }
    ShapeSelection::InvokeShapeChangeEvent();
    tile->Unlocked();
    if (auto* selection = engine::FindObjectOfType<ShapeSelection>(true))
        if (auto* source = selection->GetComponent<engine::AudioSource>()) source->Play();
}

// An earned reward also counts as closed, so Update can pay it out without waiting for the closed
// handler.
void RewardedAds::HandleOnUserEarnedReward(const engine::Reward&) {
    _isClosed.store(true);
    _isRewarded.store(true);
}

void RewardedAds::HandleOnAdClosed() {
    _isClosed.store(true);
}

// A close without a reward only clears its flag. After a payout _isRewarded is dropped too, so
// when the closed handler of the same ad comes later, the next Update finds no reward pending and
// does not pay twice.
void RewardedAds::Update() {
    if (!_isClosed.load()) return;
    if (_isRewarded.load()) {
        RewardedAdClosed();
        _isRewarded.store(false);
    }
    _isClosed.store(false);
}

}  // namespace BRELLIX
