// Scene-data names of the UI pointer events, animators and the joystick.
#include "engine/ui/UiTypes.h"

#include "engine/data/CallbackList.h"
#include "engine/ui/Animator.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/VirtualJoystick.h"

namespace engine {

// Ties the scene-data names of the event system, input module, triggers, animator and joystick to
// their C++ members. Field takes a pointer to a data member, so it bypasses any setter, while
// Method exposes a member function to be called by name. The strings are the contract with scene
// files: a member can be renamed freely if its pointer is updated here, a string cannot.
void UiTypes::EventComponents() {
    // The threshold belongs to the event system as a whole; a drag handler can opt out for one
    // pointer through PointerEventData::useDragThreshold.
    Registry::Add<EventSystem>("EventSystem").Field("pixelDragThreshold", &EventSystem::_pixelDragThreshold);
    Registry::Add<StandaloneInputModule>("StandaloneInputModule");
    Registry::Add<EventTrigger>("EventTrigger").Field("triggers", &EventTrigger::_triggers);
    Registry::Add<Animator>("Animator")
        .Field("states", &Animator::_states)
        .Field("transitions", &Animator::_transitions)
        .Field("defaultState", &Animator::_defaultState)
        .Field("updateMode", &Animator::_updateMode)
        .Field("speed", &Animator::_speed)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger)
        .Method("Play", &Animator::Play);
    // The two axis name keys differ from their members, _horizontalAxis and _verticalAxis, and are
    // separate from "axes", which fills _axes.
    Registry::Add<VirtualJoystick>("VirtualJoystick")
        .Field("horizontalAxisName", &VirtualJoystick::_horizontalAxis)
        .Field("verticalAxisName", &VirtualJoystick::_verticalAxis)
        .Field("axes", &VirtualJoystick::_axes)
        .Field("mode", &VirtualJoystick::_mode)
        .Field("deadZone", &VirtualJoystick::_deadZone)
        .Field("handleRange", &VirtualJoystick::_handleRange)
        .Field("background", &VirtualJoystick::_background)
        .Field("handle", &VirtualJoystick::_handle)
        .Field("hideWhenReleased", &VirtualJoystick::_hideWhenReleased);
}

}  // namespace engine
