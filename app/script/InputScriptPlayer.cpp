/*
 * Plays a list of script steps against the running engine and traces the outcome of each. Attach
 * hooks Apply into the engine's input phase; each call releases the previous call's taps, then
 * runs the steps that have come due. Run turns a step into a pointer action, an axis value, a key
 * state or a quit request, and TraceStep writes its status. `_next` only moves forward, so a step
 * is played once.
 */
#include "app/script/InputScriptPlayer.h"

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScriptPointer.h"

namespace app {

const char* ToString(StepStatus status) {
    switch (status) {
        case StepStatus::Applied:
            return "applied";
        case StepStatus::Blocked:
            return "blocked";
        case StepStatus::Inactive:
            return "inactive";
        case StepStatus::Missing:
            return "missing";
    }
    return "missing";
}

namespace {
StepStatus FromPointer(engine::ui::PointerStatus status) {
    switch (status) {
        case engine::ui::PointerStatus::Applied:
            return StepStatus::Applied;
        case engine::ui::PointerStatus::Blocked:
            return StepStatus::Blocked;
        case engine::ui::PointerStatus::Inactive:
            return StepStatus::Inactive;
        case engine::ui::PointerStatus::Missing:
            return StepStatus::Missing;
    }
    return StepStatus::Missing;
}

// What is typed into a password field stays out of the trace.
bool IsPasswordField(const std::string& target) {
    engine::GameObject* go = engine::ui::FindScriptTarget(target);
    auto* field = go ? go->GetComponent<engine::InputField>() : nullptr;
    return field && field->GetContentType() == engine::ContentType::Password;
}
}  // namespace

// The steps must already be in time order, as InputScript::Parse leaves them.
InputScriptPlayer::InputScriptPlayer(std::vector<InputStep> steps) : _steps(std::move(steps)) {}

InputScriptPlayer::~InputScriptPlayer() {
    // The engine may be gone before the player, so it is asked for only if it still exists.
    // Removing the phase matters because its callback holds `this`.
    if (_phaseToken && engine::Engine::Exists()) engine::Engine::Get().RemovePhase(_phaseToken);
}

void InputScriptPlayer::Attach() {
    // A second call does nothing; another phase would run Apply twice a frame and release taps too
    // early.
    if (_phaseToken) return;
    _phaseToken = engine::Engine::Get().AddPhase(engine::Phase::Input,
                                                 [this] { Apply(engine::Time::UnscaledTimeAsDouble()); });
}

void InputScriptPlayer::Apply(double now) {
    // A tap is down for exactly one frame: released at the start of the next one.
    for (const std::string& key : _tapsToRelease) engine::Input::SetKey(key, false);
    // Releases come before the new steps, so a key pressed again in this frame stays down.
    _tapsToRelease.clear();
    // A slow frame catches up in one go: at `now` 1.0, steps at 0.5 and 0.9 both run and one at
    // 1.2 waits.
    while (_next < _steps.size() && _steps[_next].time <= now) {
        const InputStep& step = _steps[_next++];
        TraceStep(step, Run(step));
    }
}

StepStatus InputScriptPlayer::Run(const InputStep& step) {
    switch (step.verb) {
        case InputVerb::Click:
        case InputVerb::Press:
        case InputVerb::Release:
        case InputVerb::Type:
            return FromPointer(engine::ui::ScriptPointer(step.target, ToString(step.verb), step.text));
        case InputVerb::Axis:
            engine::Input::SetScriptedAxis(step.target, static_cast<float>(step.value));
            return StepStatus::Applied;
        case InputVerb::Key:
            // Down and tap both press the key; a tap differs only in being queued for release by
            // the next Apply.
            engine::Input::SetKey(step.target, step.action != KeyAction::Up);
            if (step.action == KeyAction::Tap) _tapsToRelease.push_back(step.target);
            return StepStatus::Applied;
        case InputVerb::Quit:
            // This only asks for the quit, so later steps due in the same frame still run.
            engine::Engine::Get().RequestQuit();
            return StepStatus::Applied;
    }
    return StepStatus::Missing;
}

// Called after Run, so the line can carry the result. The target is written as `target`, `axis` or
// `key` depending on the verb.
void InputScriptPlayer::TraceStep(const InputStep& step, StepStatus status) {
    std::vector<engine::TraceField> fields = {
        {"line", step.line}, {"at", step.time}, {"verb", ToString(step.verb)}};
    switch (step.verb) {
        case InputVerb::Click:
        case InputVerb::Press:
        case InputVerb::Release:
            fields.emplace_back("target", step.target);
            break;
        case InputVerb::Type:
            fields.emplace_back("target", step.target);
            if (IsPasswordField(step.target))
                fields.emplace_back("hidden", true);
            else
                fields.emplace_back("text", step.text);
            break;
        case InputVerb::Axis:
            fields.emplace_back("axis", step.target);
            fields.emplace_back("value", step.value);
            break;
        case InputVerb::Key:
            fields.emplace_back("key", step.target);
            fields.emplace_back("action", ToString(step.action));
            break;
        case InputVerb::Quit:
            break;
    }
    fields.emplace_back("status", ToString(status));
    engine::Trace::Write(engine::TraceKind::input, fields);
}

}  // namespace app
