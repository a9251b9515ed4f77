/*
 * Dresses the game-over panel each time it is enabled: cause text, ball burst, camera shake and
 * card pop. CauseText treats a low ball as a fall; otherwise Consider searches the scene for one
 * hazard type at a time, passing the nearest distance and its text on to the next search.
 */
#include "game/ui/GameOverView.h"

#include <limits>

#include "engine/data/Registry.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/player/CameraView.h"
#include "game/player/PlayerController.h"
#include "game/player/StarParticles.h"
#include "game/track/PunchingBox.h"
#include "game/track/Rotator.h"
#include "game/track/Spike.h"
#include "game/track/SpikeBarrel.h"

namespace BRELLIX {

using engine::Vector3;

namespace {

// The nearest distance from `ball` to the object or any of its descendants.
float Reach(const engine::Transform* t, Vector3 ball) {
    // Distances run to transform positions, not surfaces. A root 6 away with a child 3 away gives
    // 3.
    float best = Vector3::Distance(t->Position(), ball);
    for (const engine::Transform* child : t->Children()) best = std::min(best, Reach(child, ball));
    return best;
}

// best and chosen go in and come out, so a later type wins only when strictly nearer; a tie keeps
// the earlier text.
template <class T>
void Consider(Vector3 ball, const char* text, float& best, const char*& chosen) {
    for (T* hazard : engine::FindObjectsOfType<T>()) {
        const float d = Reach(hazard->transform(), ball);
        if (d < best) {
            best = d;
            chosen = text;
        }
    }
}

}  // namespace

std::string GameOverView::CauseText(Vector3 ball) {
    // Tested first, so a ball at y = -0.5 counts as fallen even beside a spike.
    if (ball.y < FELL_BELOW) return FELL_TEXT;
    // HAZARD_REACH is the starting best, so a hazard 4 or more away leaves the general text. A
    // spike at 3 takes it, then a barrel at 2 replaces it.
    float best = HAZARD_REACH;
    const char* chosen = HAZARD_TEXT;
    Consider<Spike>(ball, SPIKE_TEXT, best, chosen);
    Consider<Fennimow::SpikeBarrel>(ball, BARREL_TEXT, best, chosen);
    Consider<PunchingBox>(ball, PUNCH_TEXT, best, chosen);
    Consider<Rotator>(ball, BAR_TEXT, best, chosen);
    return chosen;
}

void GameOverView::OnEnable() {
    PlayerController* player = engine::FindObjectOfType<PlayerController>();
    if (player) {
        const Vector3 ball = player->transform()->Position();
        if (_cause) _cause->SetText(CauseText(ball));
        // The ball's own star burst, in the colour of the loss.
        if (engine::Transform* burst = player->transform()->Find("StarBurst")) {
            if (auto* stars = burst->gameObject()->GetComponent<StarParticles>())
                stars->ChangeColor(engine::Color{0.95f, 0.2f, 0.25f, 1.f});
            if (auto* system = burst->gameObject()->GetComponent<engine::ParticleSystem>()) system->Play();
        }
    }
    if (CameraView* view = engine::FindObjectOfType<CameraView>()) view->Shake(SHAKE_STRENGTH, SHAKE_TIME);
    if (_card) {
        // Shrunk at once, so the card is not seen full size during the tween's delay; the pop ends
        // after 0.45 + 0.35 = 0.8 s.
        _card->transform()->SetLocalScale(Vector3::One() * 0.001f);
        engine::Tweens::Scale(_card.Get(), Vector3::One(), POP_TIME)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(POP_DELAY);
    }
}

void GameOverView::Reflect(engine::TypeBuilder<GameOverView>& t) {
    t.Field("_cause", &GameOverView::_cause).Field("_card", &GameOverView::_card);
}

}  // namespace BRELLIX
