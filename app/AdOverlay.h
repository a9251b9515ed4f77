// What the simulated ad network looks like on screen: while a full-screen ad shows, a cover over the
// whole game marked "TEST AD" with the ad's kind, a countdown and a close control; while a banner is
// displayed, a strip at the bottom edge that the game's canvases lay out above (Screen::BottomInset),
// so it never covers a control. Kept across scene loads, left out of scene dumps.
#pragma once

#include "engine/platform/MobileAds.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace app {

class AdOverlay {
public:
    static constexpr int SORTING_ORDER = 30000;

    AdOverlay() = default;
    ~AdOverlay();
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    // Hooks into the engine's layout phase; the objects are built when first needed.
    void Attach();
    // Brings the cover and the strip up to date with the network; called before each layout.
    void Update();

private:
    void Build();

    int _phaseToken = 0;
    engine::Ref<engine::GameObject> _root;
    engine::Ref<engine::GameObject> _cover;
    engine::Ref<engine::GameObject> _banner;
    engine::Ref<engine::Text> _kind;
    engine::Ref<engine::Text> _countdown;
    engine::Ref<engine::Text> _note;
    engine::Ref<engine::Text> _unit;
};

}  // namespace app
