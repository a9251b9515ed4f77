// The box behind one letter of the word banner, coloured after the letter's state: a light box
// while the letter is missing (its letter is dark), a bright one once it is collected (its letter
// turns white), and no box for the gap between the words of a phrase (its letter is invisible).
#pragma once

#include "engine/data/Fwd.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Fwd.h"

namespace BRELLIX {

class WordSlotBox : public engine::Behaviour {
public:
    enum class State { Gap, Missing, Collected };

    void LateUpdate() override { Refresh(); }
    void Refresh();

    // What a slot whose letter has this colour shows.
    static State StateOf(engine::Color letter);

    static void Reflect(engine::TypeBuilder<WordSlotBox>& t);

private:
    engine::Color _missing{0.95f, 0.96f, 0.98f, 1.f};
    engine::Color _collected{0.18f, 0.70f, 0.27f, 1.f};
    // Found on the first refresh and kept: this runs for every slot every frame.
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Image> _box;
};

}  // namespace BRELLIX
