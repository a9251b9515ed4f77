// What the demo scene looks and sounds like: camera, sun, sky and fog, the track with its lanes and
// rails, the ball's banded mesh and sparkle trail, letter balls, hazards with shadows, glass gates
// seen through one another, and a HUD with a label, a button, gauges, a faded panel and a clipped
// scroll list. Kept apart from the demo's rules so those stay readable.
#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace app {

struct DemoParts {
    engine::GameObject* ball;
    engine::GameObject* letters;  // one child per letter, named Letter_<c>
    engine::GameObject* hud;
    engine::GameObject* word;
    engine::GameObject* startButton;
};

void AddDemoVisuals(const DemoParts& parts);

}  // namespace app
