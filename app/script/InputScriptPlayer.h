// Replays an input script: in the input phase of every frame it applies each step whose time has
// come (the first frame whose unscaled time is at least the step's t) and traces it with its status.
// Axis and key steps go to engine::Input, pointer steps through the UI's event system like a finger.
#pragma once

#include <string>
#include <vector>

#include "app/script/InputScript.h"

namespace app {

// How a step ended; the trace's `status`.
enum class StepStatus {
    Applied,   // delivered
    Blocked,   // the target is active but something else would take the pointer, or it takes no input
    Inactive,  // the target exists but is not active in the hierarchy
    Missing,   // no object has that name or path, or it is not a UI object
};
const char* ToString(StepStatus status);

class InputScriptPlayer {
public:
    explicit InputScriptPlayer(std::vector<InputStep> steps);
    ~InputScriptPlayer();
    InputScriptPlayer(const InputScriptPlayer&) = delete;
    InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

    // Hooks into the engine's input phase. Attach before anything touches engine::Input or the UI,
    // so key steps become this frame's key edges and pointer steps reach this frame's UI routing.
    void Attach();
    // Applies every step due at unscaled time `now`; called by the input phase.
    void Apply(double now);

    bool Finished() const { return _next >= _steps.size() && _tapsToRelease.empty(); }
    std::size_t AppliedCount() const { return _next; }

private:
    StepStatus Run(const InputStep& step);
    static void TraceStep(const InputStep& step, StepStatus status);

    std::vector<InputStep> _steps;
    std::size_t _next = 0;
    std::vector<std::string> _tapsToRelease;
    int _phaseToken = 0;
};

}  // namespace app
