/*
 * Derives the box's colour from the letter's colour on each LateUpdate, so whatever recolours the
 * letter need not know about the box. Refresh finds both components, StateOf classifies the
 * letter, and the switch picks the tint.
 */
#include "game/ui/WordSlotBox.h"

#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace BRELLIX {

WordSlotBox::State WordSlotBox::StateOf(engine::Color letter) {
    // Alpha is tested first, since an invisible white letter would otherwise count as collected.
    if (letter.a <= 0.01f) return State::Gap;
    // Collected letters are white, missing ones black; anything in between reads by its brightness.
    return letter.r + letter.g + letter.b >= 1.5f ? State::Collected : State::Missing;
}

void WordSlotBox::Refresh() {
    engine::Text* text = _text.Get();
    engine::Image* box = _box.Get();
    // Looks both up again until both are found, leaving the box untouched meanwhile.
    if (!text || !box) {
        _text = text = GetComponent<engine::Text>();
        _box = box = GetComponent<engine::Image>();
        if (!text || !box) return;
    }
    switch (StateOf(text->Color())) {
        case State::Gap:
            // A gap's box turns transparent but stays active.
            box->SetColor({0.f, 0.f, 0.f, 0.f});
            break;
        case State::Missing:
            box->SetColor(_missing);
            break;
        case State::Collected:
            box->SetColor(_collected);
            break;
    }
}

void WordSlotBox::Reflect(engine::TypeBuilder<WordSlotBox>& t) {
    t.Field("_missing", &WordSlotBox::_missing).Field("_collected", &WordSlotBox::_collected);
}

}  // namespace BRELLIX
