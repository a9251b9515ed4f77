/*
 * Tells listeners a gate's word when it starts, has WordManager check the result when an object
 * with a PlayerController enters, and when that player leaves may announce the word again and
 * remove the gate.
 */
#include "game/words/WordTrigger.h"

#include <cctype>

#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "game/player/PlayerController.h"
#include "game/words/WordManager.h"

namespace BRELLIX {

namespace {
PlayerController* PlayerOf(engine::Collider& other) { return other.gameObject()->GetComponent<PlayerController>(); }
}  // namespace

void WordTrigger::ToUpperCase() {
    // std::toupper is undefined for most negative values, which a plain char can hold, so each
    // character passes through unsigned char.
    for (char& c : _word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

void WordTrigger::Start() { OnWordChanged.Raise(_word); }

void WordTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!PlayerOf(other)) return;
    if (auto* words = WordManager::Instance()) words->CheckResults();
}

void WordTrigger::OnTriggerExit(engine::Collider& other) {
    PlayerController* player = PlayerOf(other);
    // Without _onExit the gate stays and the player's scale is left alone.
    if (!player || !_onExit) return;
    player->ResetScale();
    OnWordChanged.Raise(_word);
    engine::Object::Destroy(gameObject());
}

void WordTrigger::Reflect(engine::TypeBuilder<WordTrigger>& t) {
    t.Field("_word", &WordTrigger::_word).Field("_onExit", &WordTrigger::_onExit).Method("ToUpperCase", &WordTrigger::ToUpperCase);
}

}  // namespace BRELLIX
