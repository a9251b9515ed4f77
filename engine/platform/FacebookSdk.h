// Stand-in for the Facebook SDK calls the game makes: initialise (finishing on a later frame,
// with completion and hide handlers), is-initialised and app activation, journalled locally.
#pragma once

#include <functional>

namespace engine {

class FacebookSdk {
public:
    using InitDelegate = std::function<void()>;
    using HideDelegate = std::function<void(bool isGameShown)>;

    static bool IsInitialized();
    // Completes `initFrames` frames later; `onInitComplete` runs then, successful or not.
    static void Init(InitDelegate onInitComplete, HideDelegate onHide);
    static void ActivateApp();

    // Desktop settings: how initialisation ends and how long it takes.
    static void SetInitFails(bool fails);
    static void SetInitFrames(int frames);
    // Runs the hide handler as the service would when its own screens cover (false) or uncover
    // (true) the game.
    static void SimulateGameShown(bool isGameShown);
};

}  // namespace engine
