// Scene-data names of the UI records (offsets, colour blocks, keyframes) and of animation clips.
#include "engine/ui/UiTypes.h"

#include "engine/data/CallbackList.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/Animator.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Ties the names used in scene and asset data to members of the UI and animation structs. Each
// chain opens an entry for one type and binds strings to member pointers: the string is the
// data-side name and the pointer the C++ side, so a member can be renamed here freely, while a
// changed string no longer matches data written with the old one. Plain structs go through
// AddRecord; the animation clip goes through AddAsset, because clips live in JSON files of their
// own. The function keeps no state and writes its results to Registry.
void UiTypes::Records() {
    Registry::AddRecord<RectOffset>("RectOffset")
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
    // Selectable::CurrentTint picks the disabled, pressed or normal colour from this block and
    // multiplies it by colorMultiplier; the struct's default multiplier of 1 leaves the colour as
    // given.
    Registry::AddRecord<ColorBlock>("ColorBlock")
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
    // A control starts with Automatic and no wrapping from the struct's own initialisers; the two
    // names let data address either setting alone.
    Registry::AddRecord<Navigation>("Navigation")
        .Field("mode", &Navigation::mode)
        .Field("wrapAround", &Navigation::wrapAround);
    Registry::AddRecord<EventTriggerEntry>("EventTriggerEntry")
        .Field("eventID", &EventTriggerEntry::eventID)
        .Field("callback", &EventTriggerEntry::callback);
    Registry::AddRecord<Keyframe>("Keyframe").Field("time", &Keyframe::time).Field("value", &Keyframe::value);
    Registry::AddRecord<AnimationCurve>("AnimationCurve")
        .Field("path", &AnimationCurve::path)
        .Field("property", &AnimationCurve::property)
        .Field("keys", &AnimationCurve::keys)
        .Field("interpolation", &AnimationCurve::interpolation);
    Registry::AddRecord<AnimationEvent>("AnimationEvent")
        .Field("time", &AnimationEvent::time)
        .Field("function", &AnimationEvent::function)
        .Field("floatParameter", &AnimationEvent::floatParameter)
        .Field("intParameter", &AnimationEvent::intParameter)
        .Field("stringParameter", &AnimationEvent::stringParameter)
        .Field("boolParameter", &AnimationEvent::boolParameter);
    Registry::AddRecord<AnimatorState>("AnimatorState")
        .Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("next", &AnimatorState::next);
    Registry::AddRecord<AnimatorTransition>("AnimatorTransition")
        .Field("from", &AnimatorTransition::from)
        .Field("trigger", &AnimatorTransition::trigger)
        .Field("to", &AnimatorTransition::to);
    // Clips are assets: assets/resources/<path>.json {"type": "AnimationClip", "fields": {...}}.
    Registry::AddAsset<AnimationClip>("AnimationClip")
        .Field("length", &AnimationClip::_length)
        .Field("loop", &AnimationClip::_loop)
        .Field("curves", &AnimationClip::_curves)
        .Field("events", &AnimationClip::_events);
}

}  // namespace engine
