// Builds UI objects by code: a screen-overlay canvas with its scaler and raycaster, the event
// system, and plain UI objects with a rectangle, for code that must work in scenes that lack them.
#pragma once

#include <string>

#include "engine/math/Vector2.h"

namespace engine {

class GameObject;
class Transform;

class UiBuilder {
public:
    // The object named "Canvas", else the first canvas's object, else a new "Canvas" with a
    // rectangle, an overlay canvas, a scaler from 1080 × 1920 and a raycaster.
    static GameObject* FindOrCreateCanvas();
    static GameObject* CreateCanvas(const std::string& name = "Canvas", Vector2 referenceResolution = {1080.f, 1920.f});
    // The object named "EventSystem", else a new one with an event system and its input module.
    static GameObject* FindOrCreateEventSystem();
    // A new object with a rectangle of `size`, centred in `parent`.
    static GameObject* CreateUiObject(const std::string& name, Transform* parent, Vector2 size = {100.f, 100.f});
};

}  // namespace engine
