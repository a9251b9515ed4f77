/*
 * Gives a ball its letter and colour and decides what contact with the player does. The letter is
 * held twice, as the code i and as _character: ChangeLetter copies the code to the character,
 * ChangeLetterByLetter goes the other way, and array lookups use the code. A collision offers the
 * character to the word manager, whose answer either merges the ball into the player or leaves it
 * behind. A trigger contact merges without asking.
 */
#include "game/words/Ball.h"
#include "game/words/BallRefusalCue.h"

#include <algorithm>
#include <cctype>

#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/economy/ShapeSelection.h"
#include "game/player/PlayerController.h"
#include "game/settings/AudioManager.h"
#include "game/settings/SoundConstants.h"
#include "game/words/WordManager.h"

namespace BRELLIX {

bool Ball::IsValidLetter(char c) {
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char may hold.
    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper >= 'A' && upper <= 'Z';
}

int Ball::LetterIndex() const {
    // 65 is the code of 'A', so 67 gives index 2. SetLetter stores any code unchecked, which is
    // why callers must handle -1.
    int k = i - 65;
    return k >= 0 && k < LETTER_COUNT ? k : -1;
}

std::string Ball::ValidationError() const {
    if (IsValidLetter(_character)) return {};
    return std::string("letter '") + _character + "' is not a letter A-Z";
}

void Ball::Awake() { Refresh(); }

void Ball::Start() {
    ShapeSelection::OnShapeChanged.Subscribe(this, &Ball::ShapeSelection_OnShapeChanged);
    // The stored shape, or 0 when none is stored, is applied once here; later choices arrive
    // through the event.
    ChangeShapeMeshByIndex(engine::PlayerPrefs::GetInt(PlayerPrefsKey::SHAPE_INDEX, 0));
}

void Ball::OnDestroy() {
    // Pairs with the subscription in Start, so the event is not left with a destroyed ball to
    // call.
    ShapeSelection::OnShapeChanged.Unsubscribe(this, &Ball::ShapeSelection_OnShapeChanged);
}

void Ball::OnValidate() {
    ChangeLetterByLetter();
    ChangeLane();
}

void Ball::Refresh() {
    int k = LetterIndex();
    if (!_ballMesh || k < 0 || k >= static_cast<int>(_ballMaterials.size())) return;
    _ballMesh->SetSharedMaterial(_ballMaterials[static_cast<std::size_t>(k)]);
}

std::shared_ptr<engine::Mesh> Ball::Glyph(int k) const {
    // Indexes without a check of its own; both callers first test k against the size of
    // _lettersMesh.
    return LetterForShape(_lettersMesh[static_cast<std::size_t>(k)], ShapeIndex());
}

void Ball::ChangeLetter() {
    // Only the character and the glyph follow the code here. The ball's material stays as it was
    // until Refresh runs.
    _character = static_cast<char>(i);
    int k = LetterIndex();
    if (!_letterMesh || k < 0 || k >= static_cast<int>(_lettersMesh.size())) return;
    _letterMesh->SetSharedMesh(Glyph(k));
}

void Ball::ChangeLetterByLetter() {
    _character = static_cast<char>(std::toupper(static_cast<unsigned char>(_character)));
    // The code must be updated before LetterIndex is called, since that reads i and not the
    // character.
    i = static_cast<unsigned char>(_character);
    int k = LetterIndex();
    if (k < 0) return;  // refused at load time; see ValidationError
    if (_letterMesh && k < static_cast<int>(_lettersMesh.size())) _letterMesh->SetSharedMesh(Glyph(k));
    if (_ballMesh && k < static_cast<int>(_ballMaterials.size()))
        _ballMesh->SetSharedMaterial(_ballMaterials[static_cast<std::size_t>(k)]);
}

void Ball::ChangeLane() {
    // The clamped lane is stored back, so the lookup below stays within the four positions: lane 7
    // becomes 3, at x 2.25.
    _lane = std::clamp(_lane, 0, 3);
    engine::Vector3 p = transform()->Position();
    p.x = xPos[static_cast<std::size_t>(_lane)];
    transform()->SetPosition(p);
}

void Ball::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject) return;
    PlayerController* player = collision.gameObject->GetComponent<PlayerController>();
    if (!player) return;
    // Vibration and hit sound come before the _hasCollided test, so they answer repeated contacts
    // too.
    engine::Haptics::Selection();
    auto* audio = AudioManager::Instance();
    if (_source && audio)
        if (auto clip = audio->GetRandomHitClip()) _source->PlayOneShot(clip);
    if (_hasCollided) return;
    // Set before the word is asked, so further collisions cannot offer the same letter again and
    // use up a second matching place.
    _hasCollided = true;
    auto* words = WordManager::Instance();
    // With no word manager the letter counts as refused.
    bool accepted = words && words->AddLetter(_character, transform()->Position());
    if (!accepted) {
        BallRefusalCue::Play(*gameObject());
        // Removes only this component; the game object stays in the scene, carrying the cue added
        // just before.
        engine::Object::Destroy(this);
        return;
    }
    player->ChangeGFX(_letterMesh ? _letterMesh->SharedMesh() : nullptr,
                      _ballMesh ? _ballMesh->SharedMaterial() : nullptr);
    player->IncreaseSize();
    if (audio) {
        audio->Play(SoundConstants::Clip_Merge);
        audio->IncreasePitch();
    }
    engine::Object::Destroy(gameObject());
}

// Unlike a collision, this path plays no hit clip, does not enlarge the player and leaves the word
// and _hasCollided alone.
void Ball::OnTriggerEnter(engine::Collider& other) {
    PlayerController* player = other.gameObject()->GetComponent<PlayerController>();
    if (!player) return;
    engine::Haptics::Selection();
    player->ChangeGFX(_letterMesh ? _letterMesh->SharedMesh() : nullptr,
                      _ballMesh ? _ballMesh->SharedMaterial() : nullptr);
    if (auto* audio = AudioManager::Instance()) {
        audio->Play(SoundConstants::Clip_Merge);
        audio->IncreasePitch();
    }
    engine::Object::Destroy(gameObject());
}

void Ball::Reflect(engine::TypeBuilder<Ball>& t) {
    t.Field("i", &Ball::i)
        .Field("_character", &Ball::_character)
        .Field("_lane", &Ball::_lane)
        .Field("_ballMesh", &Ball::_ballMesh)
        .Field("_letterMesh", &Ball::_letterMesh)
        .Field("_source", &Ball::_source)
        .Field("_lettersMesh", &Ball::_lettersMesh)
        .Field("_ballMaterials", &Ball::_ballMaterials)
        .Check([](const Ball& b) { return b.ValidationError(); })
        .Method("Refresh", &Ball::Refresh)
        .Method("ChangeLetter", &Ball::ChangeLetter)
        .Method("ChangeLetterByLetter", &Ball::ChangeLetterByLetter)
        .Method("ChangeLane", &Ball::ChangeLane);
}

}  // namespace BRELLIX
