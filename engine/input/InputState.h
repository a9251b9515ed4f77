// The per-engine input state behind the static Input facade: axis definitions and their feeds,
// key states with per-frame edges, the pointers that are down and the queue of pointer events.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/AxisDefinition.h"
#include "engine/input/PointerEvent.h"
#include "engine/runtime/Engine.h"

namespace engine {

class InputState : public Service {
public:
    InputState();
    ~InputState() override;

    void DefineAxis(AxisDefinition def);
    bool HasAxis(std::string_view name) const;
    float Axis(std::string_view name) const;
    // True the first time an undefined axis is asked for, so the warning is written once per run.
    bool FirstUnknownAsk(std::string_view name) { return _warned.insert(std::string(name)).second; }
    void SetScriptedAxis(std::string_view name, float value);
    void ClearScriptedAxis(std::string_view name);
    void SetControlAxis(std::string_view name, int controlId, float value);
    void ClearControlAxis(std::string_view name, int controlId);
    void SetGamepadAxis(std::string_view axis, float value);
    float GamepadAxis(std::string_view axis) const;

    void SetKey(std::string_view key, bool down);
    bool Key(std::string_view key) const;
    bool KeyDown(std::string_view key) const;
    bool KeyUp(std::string_view key) const;

    // Text the keyboard produced (UTF-8), gathered until the next input phase, then this frame's.
    void AddTypedText(std::string_view utf8) { _pendingText.append(utf8); }
    const std::string& TypedText() const { return _typedThisFrame; }

    void QueuePointer(PointerEvent e);
    std::vector<PointerEvent> TakePointerEvents();
    bool IsPointerDown(int id) const { return _pointers.count(id) != 0; }
    bool PointerPosition(int id, Vector2& out) const;
    int PointerCount() const { return static_cast<int>(_pointers.size()); }
    Vector2 LastPointerPosition() const { return _lastPointer; }

    // Turns the key changes since the last input phase into this frame's edges.
    void BeginFrame();

private:
    static std::string Normalise(std::string_view key);
    struct AxisFeed {
        AxisDefinition def;
        bool hasScripted = false;
        float scripted = 0.f;
        std::map<int, float> controls;
    };
    std::map<std::string, AxisFeed, std::less<>> _axes;
    std::map<std::string, float, std::less<>> _gamepad;
    std::set<std::string, std::less<>> _held;
    struct KeyChange {
        std::string key;
        bool down;
    };
    std::vector<KeyChange> _pendingKeys;
    std::set<std::string, std::less<>> _downThisFrame;
    std::set<std::string, std::less<>> _upThisFrame;
    std::string _pendingText;
    std::string _typedThisFrame;
    std::map<int, Vector2> _pointers;
    Vector2 _lastPointer;
    std::vector<PointerEvent> _queue;
    std::set<std::string, std::less<>> _warned;
    int _phaseToken = 0;
};

}  // namespace engine
