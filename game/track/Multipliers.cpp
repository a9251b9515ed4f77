/*
 * Spaces the row's children evenly on start, or on request through Shuffle, and deals each letter
 * ball a freshly drawn lane.
 */
#include "game/track/Multipliers.h"

#include "engine/core/Random.h"
#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/words/Ball.h"

namespace BRELLIX {

void Multipliers::Start() {
    Shuffle();
}

void Multipliers::Shuffle() {
    engine::Transform* row = transform();
    for (int k = 0; k < row->ChildCount(); ++k) {
        engine::Transform* child = row->GetChild(k);
        child->SetLocalPosition({0.f, 0.f, SPACING * static_cast<float>(k)});
        auto* ball = child->gameObject()->GetComponent<Ball>();
        if (!ball) continue;
        ball->SetLane(engine::Random::Range(0, LANE_COUNT));
        // k counts every child, not just balls: with balls at 0 and 2 and a plain block at 1, the
        // letters are A and C.
        ball->SetLetter('A' + k);
        ball->ChangeLane();
        ball->ChangeLetter();
        ball->Refresh();
    }
}

void Multipliers::Reflect(engine::TypeBuilder<Multipliers>& t) {
    t.Method("Shuffle", &Multipliers::Shuffle);
}

}  // namespace BRELLIX
