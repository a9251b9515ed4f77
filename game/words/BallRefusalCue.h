// The cue a refused letter ball gives: it flashes red twice and shakes its head (a quick wobble
// about the vertical), then goes back to its own colour and pose and removes itself.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace BRELLIX {

class BallRefusalCue : public engine::Behaviour {
public:
    static constexpr float DURATION = 0.6f;
    static constexpr float WOBBLE_DEGREES = 22.f;
    static constexpr int FLASHES = 2;
    static inline const engine::Color FLASH{0.95f, 0.12f, 0.15f, 1.f};

    // Starts the cue on a refused letter ball (a second refusal while one runs restarts nothing).
    static void Play(engine::GameObject& ball);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The share of the flash colour at `t` seconds into the cue: 0 at both ends, peaks of 1.
    static float FlashAt(float t);
    // The wobble angle at `t` seconds, dying away to 0 at the end.
    static float WobbleAt(float t);

private:
    void Apply(float t);

    engine::Material* _material = nullptr;
    engine::Color _color;
    engine::Quaternion _rotation;
    float _clock = 0.f;
    bool _started = false;
};

}  // namespace BRELLIX
