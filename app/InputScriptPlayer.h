// Replays an input script: in the input phase of every frame it applies each step whose time has
// come (the first frame whose unscaled time is at least the step's t) and traces it with its status.
// Axis, key and quit steps are applied here; pointer steps go to the InputScriptSink's handlers.
#pragma once

#include <string>
#include <vector>

#include "app/InputScript.h"
#include "engine/platform/InputScriptSink.h"

namespace app {

class InputScriptPlayer {
public:
    explicit InputScriptPlayer(std::vector<InputStep> steps);
    ~InputScriptPlayer();
    InputScriptPlayer(const InputScriptPlayer&) = delete;
    InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

    // Hooks into the engine's input phase. Attach before anything touches engine::Input, so key
    // steps become this frame's key edges.
    void Attach();
    // Applies every step due at unscaled time `now`; called by the input phase.
    void Apply(double now);

    bool Finished() const { return _next >= _steps.size() && _tapsToRelease.empty(); }
    std::size_t AppliedCount() const { return _next; }

private:
    engine::InputStepStatus Run(const InputStep& step);
    static void TraceStep(const InputStep& step, engine::InputStepStatus status);

    std::vector<InputStep> _steps;
    std::size_t _next = 0;
    std::vector<std::string> _tapsToRelease;
    int _phaseToken = 0;
};

}  // namespace app
