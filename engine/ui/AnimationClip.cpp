/*
 * Stores keyframe curves and timed events, and writes the curves' values onto a tree of scene
 * objects. For each curve SampleAt finds the object by path, has Parse turn the property text into
 * a target and component index, gets the value from Evaluate and lets Apply write it. The parse
 * result is cached in the curve, even though sampling is const. Evaluate relies on keys being in
 * time order, which AddCurve establishes. Events are only stored here, not fired.
 */
#include "engine/ui/AnimationClip.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than time; the two checks above ensure that it exists and
    // has a key before it. Where two inner keys share a time, the later one in the list becomes a,
    // which makes a jump in the curve.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    float t = span > 0.f ? (time - a.time) / span : 1.f;
    switch (interpolation) {
        case CurveInterpolation::Constant:
            return a.value;
        case CurveInterpolation::Smooth:
            // Eases in and out with zero slope at both keys: t = 0.25 becomes 0.0625 * 2.5 =
            // 0.15625, while 0, 0.5 and 1 stay as they are.
            t = t * t * (3.f - 2.f * t);
            break;
        case CurveInterpolation::Linear:
            break;
    }
    return a.value + (b.value - a.value) * t;
}

void AnimationClip::AddCurve(AnimationCurve curve) {
    // Evaluate searches by time and needs sorted keys. A stable sort keeps keys of equal time in
    // the given order, so a jump keeps its direction.
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    _curves.push_back(std::move(curve));
}

void AnimationClip::AddCurve(std::string path, std::string property, std::vector<Keyframe> keys) {
    AnimationCurve c;
    c.path = std::move(path);
    c.property = std::move(property);
    c.keys = std::move(keys);
    AddCurve(std::move(c));
}

void AnimationClip::AddEvent(AnimationEvent e) {
    // upper_bound places the event after those with the same time, so simultaneous events stay in
    // the order they were added.
    auto at = std::upper_bound(_events.begin(), _events.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    _events.insert(at, std::move(e));
}

void AnimationClip::AddEvent(float time, std::string function) {
    AnimationEvent e;
    e.time = time;
    e.function = std::move(function);
    AddEvent(std::move(e));
}

namespace {
enum Target { Position, Scale, Rotation, AnchoredPosition, SizeDelta, ColorTarget, FillAmount, Alpha, Active };

// "scale.x" -> component index 0 of "scale"; -1 when there is no ".x|y|z" / ".r|g|b|a" suffix.
int ComponentIndex(const std::string& property, std::string& base) {
    auto dot = property.rfind('.');
    if (dot == std::string::npos) {
        base = property;
        return -1;
    }
    base = property.substr(0, dot);
    std::string c = property.substr(dot + 1);
    if (c == "x" || c == "r") return 0;
    if (c == "y" || c == "g") return 1;
    if (c == "z" || c == "b") return 2;
    if (c == "a" || c == "w") return 3;
    return -2;
}

// The target and component a property names; target -1 when it names nothing animatable.
void Parse(const std::string& property, AnimationCurve::Channel& out) {
    std::string base;
    int i = ComponentIndex(property, base);
    out.property = property;
    out.index = i;
    // Stays -1 when no branch below matches, which includes an index out of range: position.a
    // gives 3 and anchoredPosition.z gives 2, and both are refused.
    out.target = -1;
    if (base == "position" && i >= 0 && i < 3) out.target = Position;
    else if (base == "scale" && i >= 0 && i < 3) out.target = Scale;
    else if (base == "rotation" && i >= 0 && i < 3) out.target = Rotation;
    else if (base == "anchoredPosition" && i >= 0 && i < 2) out.target = AnchoredPosition;
    else if (base == "sizeDelta" && i >= 0 && i < 2) out.target = SizeDelta;
    else if (base == "color" && i >= 0) out.target = ColorTarget;
    else if (base == "fillAmount") out.target = FillAmount;
    else if (base == "alpha") out.target = Alpha;
    else if (base == "active") out.target = Active;
}

void SetIndex(Vector3& v, int i, float value) { (i == 0 ? v.x : i == 1 ? v.y : v.z) = value; }
void SetIndex(Vector2& v, int i, float value) { (i == 0 ? v.x : v.y) = value; }

// Returns false when the channel names nothing or the object lacks the needed component. Vectors
// and colours are read, changed in one component and written back, so separate x and y curves on
// one object combine instead of erasing each other.
bool Apply(GameObject& go, const AnimationCurve::Channel& channel, float value) {
    const int i = channel.index;
    Transform* t = go.transform();
    switch (channel.target) {
        case Position: {
            Vector3 p = t->LocalPosition();
            SetIndex(p, i, value);
            t->SetLocalPosition(p);
            return true;
        }
        case Scale: {
            Vector3 s = t->LocalScale();
            SetIndex(s, i, value);
            t->SetLocalScale(s);
            return true;
        }
        case Rotation: {
            Vector3 e = t->LocalEulerAngles();
            SetIndex(e, i, value);
            t->SetLocalEulerAngles(e);
            return true;
        }
        case AnchoredPosition:
        case SizeDelta: {
            auto* rect = go.GetComponent<RectTransform>();
            if (!rect) return false;
            if (channel.target == SizeDelta) {
                Vector2 s = rect->SizeDelta();
                SetIndex(s, i, value);
                rect->SetSizeDelta(s);
            } else {
                Vector2 p = rect->AnchoredPosition();
                SetIndex(p, i, value);
                rect->SetAnchoredPosition(p);
            }
            return true;
        }
        case ColorTarget: {
            auto* g = go.GetComponent<Graphic>();
            if (!g) return false;
            Color c = g->Color();
            (i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a) = value;
            g->SetColor(c);
            return true;
        }
        case FillAmount: {
            auto* image = go.GetComponent<Image>();
            if (!image) return false;
            image->SetFillAmount(value);
            return true;
        }
        case Alpha: {
            auto* group = go.GetComponent<CanvasGroup>();
            if (!group) return false;
            group->SetAlpha(value);
            return true;
        }
        case Active: {
            // The curve's number is cut into a flag: 0.5 itself counts as inactive. SetActive is
            // called only on a change, not on each sample.
            bool active = value > 0.5f;
            if (go.ActiveSelf() != active) go.SetActive(active);
            return true;
        }
        default:
            return false;
    }
}
}  // namespace

void AnimationClip::SampleAt(GameObject& root, float time) const {
    for (const AnimationCurve& curve : _curves) {
        GameObject* target = &root;
        if (!curve.path.empty()) {
            Transform* t = root.transform()->Find(curve.path);
            if (!t) continue;  // a missing child is skipped, as a renamed bone would be
            target = t->gameObject();
        }
        if (curve.parsed.target < 0 || curve.parsed.property != curve.property) Parse(curve.property, curve.parsed);
        if (!Apply(*target, curve.parsed, curve.Evaluate(time))) {
            // A failing curve would fail again on each sample, so one flag shared by all clips
            // limits the log to a single message.
            static bool warned = false;
            if (!warned)
                Log::Warning("Animation clip '" + Name() + "': cannot animate '" + curve.property + "' on '" +
                             target->Name() + "'");
            warned = true;
        }
    }
}

}  // namespace engine
