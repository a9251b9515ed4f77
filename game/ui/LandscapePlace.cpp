/*
 * Switches a HUD piece between its authored portrait place and the wide-screen place in its
 * fields. Awake records the portrait values, and Apply, run on enabling and on every update,
 * writes a place only when the orientation has changed.
 */
#include "game/ui/LandscapePlace.h"

#include "engine/data/Registry.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace BRELLIX {

void LandscapePlace::Awake() {
    auto* rect = GetComponent<engine::RectTransform>();
    // Without a RectTransform _known stays false and Apply does nothing.
    if (!rect) return;
    // Anchors as one point: the pieces this places are laid out round a point, not stretched.
    _portrait = {rect->AnchorMin(), rect->Pivot(), rect->AnchoredPosition(), transform()->LocalScale().x};
    _known = true;
}

void LandscapePlace::Put(const Place& place) {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    rect->SetAnchorMin(place.anchor);
    rect->SetAnchorMax(place.anchor);
    rect->SetPivot(place.pivot);
    rect->SetAnchoredPosition(place.position);
    const engine::Vector3 s = transform()->LocalScale();
    transform()->SetLocalScale({place.scale, place.scale, s.z});
}

void LandscapePlace::Apply() {
    if (!_known) return;
    // 1920 x 1080 gives 1, 1080 x 1920 gives 0; a square screen counts as tall. As _applied starts
    // at -1, the first call writes in either case.
    const int wide = engine::Screen::Width() > engine::Screen::Height() ? 1 : 0;
    if (wide == _applied) return;
    _applied = wide;
    Put(wide ? Place{_anchor, _pivot, _position, _scale} : _portrait);
}

void LandscapePlace::Reflect(engine::TypeBuilder<LandscapePlace>& t) {
    t.Field("_anchor", &LandscapePlace::_anchor)
        .Field("_pivot", &LandscapePlace::_pivot)
        .Field("_position", &LandscapePlace::_position)
        .Field("_scale", &LandscapePlace::_scale);
}

}  // namespace BRELLIX
