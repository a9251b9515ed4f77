// Where an input script's pointer steps (click, press, release, type) are delivered: the UI's event
// system installs one handler per verb, and the script player finds the target object for it. Keeps
// the script reader free of the UI and the UI free of the script format.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"

namespace engine {

class GameObject;

// How a scripted step ended; written to the trace as its `status`.
enum class InputStepStatus {
    Applied,   // delivered to the target
    Blocked,   // the target is active, but something else would take the pointer (or it is not interactable)
    Inactive,  // the target exists but is not active in the hierarchy
    Missing,   // no object has that name or path
    Unsupported,  // nobody in this build handles the verb
};
const char* ToString(InputStepStatus status);

class InputScriptSink : public Service {
public:
    // Gets an active target and the step's text (empty except for `type`).
    using Handler = std::function<InputStepStatus(GameObject& target, std::string_view text)>;

    static void SetHandler(std::string_view verb, Handler handler);
    static void ClearHandler(std::string_view verb);
    static bool HasHandler(std::string_view verb);

    // Finds the target (active first, then inactive), reports Missing or Inactive itself, else hands
    // it to the verb's handler; Unsupported when there is none.
    static InputStepStatus Deliver(std::string_view verb, std::string_view target, std::string_view text);

    // An object by name (depth-first over the loaded scenes, active objects preferred) or by path from
    // a root ("Canvas/HUD/StartButton"); inactive objects count. Null when there is none.
    static GameObject* FindTarget(std::string_view nameOrPath);

private:
    std::map<std::string, Handler, std::less<>> _handlers;
};

}  // namespace engine
