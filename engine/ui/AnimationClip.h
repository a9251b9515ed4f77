// A keyframed animation: curves that drive one property each (of the animator's object or of a
// child named by a path) and events that call a method by name at a time. Properties:
//   position.x|y|z, rotation.x|y|z (local Euler degrees), scale.x|y|z      (Transform)
//   anchoredPosition.x|y, sizeDelta.x|y                                    (RectTransform)
//   color.r|g|b|a (first Graphic), fillAmount (Image), alpha (CanvasGroup), active (GameObject)
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class GameObject;

struct Keyframe {
    float time = 0.f;
    float value = 0.f;
};

enum class CurveInterpolation { Linear, Constant, Smooth };

struct AnimationCurve {
    std::string path;  // child path from the animator's object; empty for the object itself
    std::string property;
    std::vector<Keyframe> keys;  // in time order
    CurveInterpolation interpolation = CurveInterpolation::Linear;

    float Evaluate(float time) const;

    // `property` taken apart on first use (and again if the text changes): sampling runs every
    // frame for every curve, and reading the text each time cost more than the animation.
    struct Channel {
        std::string property;
        int target = -1;  // what is driven, or -1 when the property names nothing
        int index = -1;   // the vector or colour component, -1 for none
    };
    mutable Channel parsed;
};

// Calls `function` on every component of the animator's object that registered a method of that
// name for data, passing the parameter its signature takes (none, float, int, string or bool).
struct AnimationEvent {
    float time = 0.f;
    std::string function;
    float floatParameter = 0.f;
    int intParameter = 0;
    std::string stringParameter;
    bool boolParameter = false;
};

class AnimationClip : public Object {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string name) : Object(std::move(name)) {}

    float Length() const { return _length; }
    void SetLength(float seconds) { _length = seconds > 0.f ? seconds : 0.f; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    const std::vector<AnimationCurve>& Curves() const { return _curves; }
    const std::vector<AnimationEvent>& Events() const { return _events; }

    void AddCurve(AnimationCurve curve);
    // Shorthand for a linear curve through (time, value) pairs.
    void AddCurve(std::string path, std::string property, std::vector<Keyframe> keys);
    void AddEvent(AnimationEvent e);
    void AddEvent(float time, std::string function);

    // Applies every curve at `time` to the object tree under `root`.
    void SampleAt(GameObject& root, float time) const;

private:
    friend class UiTypes;
    float _length = 1.f;
    bool _loop = false;
    std::vector<AnimationCurve> _curves;
    std::vector<AnimationEvent> _events;
};

}  // namespace engine
