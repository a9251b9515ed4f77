/*
 * Runs two tweens that start each other: Activate raises the body to _startPos, then Deactivate
 * lowers it to _endPos. Start puts the body at the sunk position and launches the first half; one
 * full cycle takes 0.5 + 0.1 + 1 + 1 = 2.6 s.
 */
#include "game/track/Spike.h"

#include "engine/data/Registry.h"
#include "engine/tween/Tweens.h"

namespace BRELLIX {

namespace {
constexpr float RISE_DELAY = 0.5f;
constexpr float RISE_TIME = 0.1f;
constexpr float SINK_DELAY = 1.f;
constexpr float SINK_TIME = 1.f;
}  // namespace

void Spike::Start() {
    // Without a body there is nothing to move, so the cycle is not started.
    if (!_spikeGFX) return;
    _spikeGFX->transform()->SetLocalPosition(_endPos);
    Activate();
}

void Spike::InitStartPos() {
    if (_spikeGFX) _startPos = _spikeGFX->transform()->LocalPosition();
}

void Spike::InitEndPos() {
    if (_spikeGFX) _endPos = _spikeGFX->transform()->LocalPosition();
}

void Spike::Activate() {
    // Only y is animated; x and z keep the values of _endPos set in Start.
    engine::Tweens::MoveLocalY(_spikeGFX, _startPos.y, RISE_TIME)
        .SetDelay(RISE_DELAY)
        .SetEase(engine::Ease::Linear)
        .OnComplete(this, &Spike::Deactivate);
}

void Spike::Deactivate() {
    engine::Tweens::MoveLocalY(_spikeGFX, _endPos.y, SINK_TIME)
        .SetDelay(SINK_DELAY)
        .SetEase(engine::Ease::Linear)
        .OnComplete(this, &Spike::Activate);
}

void Spike::Reflect(engine::TypeBuilder<Spike>& t) {
    t.Field("_spikeGFX", &Spike::_spikeGFX)
        .Field("_startPos", &Spike::_startPos)
        .Field("_endPos", &Spike::_endPos)
        .Method("InitStartPos", &Spike::InitStartPos)
        .Method("InitEndPos", &Spike::InitEndPos)
        .Method("Activate", &Spike::Activate)
        .Method("Deactivate", &Spike::Deactivate);
}

}  // namespace BRELLIX
