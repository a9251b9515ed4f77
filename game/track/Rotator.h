// Turns a bar or platform endlessly about an axis chosen while authoring the level: from the moment
// its level is shown when enabled in the level data, from the game's start when disabled.
#pragma once

#include <string>
#include <vector>

#include "engine/data/Fwd.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace BRELLIX {

class Rotator : public engine::Behaviour {
public:
    struct Direction {
        std::string name;
        engine::Vector3 vector;
    };

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The axes offered while authoring: the object's own six, then the world's six.
    std::vector<Direction> GetDirections() const;
    // Starts the endless turn and removes this component; the tween keeps turning the object.
    void Rotate();
    void GameController_OnGameStart();

    static void Reflect(engine::TypeBuilder<Rotator>& t);

private:
    float _rotationSpeed = 1.f;
    engine::Vector3 _dir;
};

}  // namespace BRELLIX
