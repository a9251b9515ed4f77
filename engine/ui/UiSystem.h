// The UI module's per-engine state: the enabled canvases, event systems and animators, and the
// three frame phases it runs (pointer routing in Input, animators in Animators, layout in UILayout).
// It also answers what is drawn where: the draw order and the top-most raycast target at a point.
#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Ref.h"

namespace engine {

class Animator;
class Canvas;
class EventSystem;
class GameObject;
class Graphic;
class InputState;
class RectTransform;
class Transform;

class UiSystem : public Service {
public:
    UiSystem();
    ~UiSystem() override;

    static UiSystem& Get();
    static UiSystem* Find();

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void AddEventSystem(EventSystem* es);
    void RemoveEventSystem(EventSystem* es);
    EventSystem* CurrentEventSystem() const;
    void AddAnimator(Animator* animator);
    void RemoveAnimator(Animator* animator);

    // Enabled root canvases in draw order: lower sorting order first, then enabling order.
    std::vector<Canvas*> RootCanvases() const;
    // Active, enabled graphics of every root canvas, in the order they are drawn (last on top).
    std::vector<Graphic*> GraphicsInDrawOrder() const;
    // Graphics that a pointer at `screen` hits, top-most first: raycast targets on canvases
    // with a raycaster, active, not clipped and not under a group that lets rays through.
    std::vector<Graphic*> RaycastAll(Vector2 screen) const;
    GameObject* Raycast(Vector2 screen) const;
    // True when `g` is drawn at `screen`, ignoring what lies above it.
    static bool IsHittable(const Graphic& g, Vector2 screen);

    // Lays out the rectangles marked dirty since the last pass (and the children of those whose
    // size changed); a frame in which no rectangle changed costs a check per canvas.
    void ResolveLayout();
    // Lays out every rectangle of every canvas, dirty or not (what each pass did before rectangles
    // kept dirty flags; tests compare the two).
    void ResolveLayoutEverywhere();
    // Rectangles whose own layout step ran in the last pass.
    int LastLayoutCount() const { return _lastLayoutCount; }
    void ProcessInput();
    // Keyboard text and backspace go to the focused text field.
    void TypeIntoFocusedField(const InputState& input);
    void TickAnimators();

    // A scripted click's release, delivered in the frame after the one that delivers its press.
    void QueueReleaseAfterPress(int pointerId, Vector2 position);

private:
    void Resolve(bool everything);
    void LayoutNode(Transform* t, RectTransform* rect, bool force);
    static void CollectGraphics(Transform* t, std::vector<Graphic*>& out);

    std::vector<Ref<Canvas>> _canvases;
    std::vector<Ref<EventSystem>> _eventSystems;
    std::vector<Ref<Animator>> _animators;
    std::vector<Ref<Animator>> _animatorSnapshot;
    struct PendingRelease {
        int pointerId;
        Vector2 position;
        bool pressDelivered;
    };
    std::vector<PendingRelease> _pendingReleases;
    bool _warnedNoEventSystem = false;
    bool _inLayout = false;
    int _lastLayoutCount = 0;
    int _phaseInput = 0, _phaseAnimators = 0, _phaseLayout = 0;
};

}  // namespace engine
