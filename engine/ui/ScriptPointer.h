// Input-script pointer verbs delivered like a finger through the event system:
//   click <target>   a press at the target's centre in one frame and its release in the next
//   press <target>   a press at the target's centre (held until release)
//   release <target> the held press ends at the target's centre
//   type <target> <text>  the input field's text is set and its edit ended
// The target is an object name or a path ("Canvas/Panel/Start"), inactive objects included so
// they can be reported. The status says what a finger would have met at that moment.
#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

namespace engine::ui {

enum class PointerStatus {
    Applied,   // the target (or a child of it) is the top-most hit and got the pointer
    Blocked,   // something else is on top (or nothing hittable, or no event system, or not interactable)
    Inactive,  // the target exists but is not active in the hierarchy
    Missing    // no object by that name or path, or it is not a UI object
};
const char* ToString(PointerStatus status);

// Pointer ids the scripted verbs use, apart from the mouse (0) and touches.
inline constexpr int SCRIPT_CLICK_POINTER = 1000;
inline constexpr int SCRIPT_HOLD_POINTER = 1001;

PointerStatus ScriptPointer(std::string_view targetPath, std::string_view verb, std::string_view text = {});

// The object a script names, active or not; null when there is none.
GameObject* FindScriptTarget(std::string_view targetPath);

}  // namespace engine::ui
