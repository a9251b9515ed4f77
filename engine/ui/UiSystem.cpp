/*
 * Runs the UI's share of each frame through three engine phases and answers what is drawn or hit
 * at a screen point. Canvases, event systems and animators are held as Refs that are resolved at
 * each use, and entries that give null are skipped. Layout walks down from the root canvases
 * guided by dirty flags on the rectangles, while drawing order and raycasts share one walk of the
 * same tree, so hits follow what is drawn on top. Pointer events are gathered into one list per
 * frame and handed to the current event system.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/scene/RefList.h"

namespace engine {

UiSystem::UiSystem() {
    Engine& e = Engine::Get();
    // The input state makes the frame's key edges and typed text in its own input phase; ours reads them.
    e.Service<InputState>();
    // The ids are kept because the callbacks capture `this`: the destructor must take them out
    // before the object goes.
    _phaseInput = e.AddPhase(Phase::Input, [this] { ProcessInput(); });
    _phaseAnimators = e.AddPhase(Phase::Animators, [this] { TickAnimators(); });
    _phaseLayout = e.AddPhase(Phase::UILayout, [this] { ResolveLayout(); });
}

// With the engine already gone there is no phase list left to edit, and Engine::Get() must not be
// called.
UiSystem::~UiSystem() {
    if (!Engine::Exists()) return;
    Engine::Get().RemovePhase(_phaseInput);
    Engine::Get().RemovePhase(_phaseAnimators);
    Engine::Get().RemovePhase(_phaseLayout);
}

UiSystem& UiSystem::Get() { return Engine::Get().Service<UiSystem>(); }
UiSystem* UiSystem::Find() { return Engine::Exists() ? Engine::Get().FindService<UiSystem>() : nullptr; }


void UiSystem::AddCanvas(Canvas* canvas) { AddOnce(_canvases, canvas); }
void UiSystem::RemoveCanvas(Canvas* canvas) { RemoveFrom(_canvases, canvas); }
void UiSystem::AddEventSystem(EventSystem* es) { AddOnce(_eventSystems, es); }
void UiSystem::RemoveEventSystem(EventSystem* es) { RemoveFrom(_eventSystems, es); }
void UiSystem::AddAnimator(Animator* animator) { AddOnce(_animators, animator); }
void UiSystem::RemoveAnimator(Animator* animator) { RemoveFrom(_animators, animator); }

// The first active one in list order wins; an inactive one is passed over, so another can take its
// place.
EventSystem* UiSystem::CurrentEventSystem() const {
    for (auto& r : _eventSystems)
        if (EventSystem* es = r.Get(); es && es->IsActiveAndEnabled()) return es;
    return nullptr;
}

// The sort is stable, so canvases of equal order keep their list order: orders 0, 5, 0 come out as
// first, third, second.
std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> out;
    for (auto& r : _canvases)
        if (Canvas* c = r.Get(); c && c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return out;
}

// A parent's graphics go in before its children's, and earlier siblings before later ones, so what
// comes later lies on top. An inactive object cuts off its whole subtree.
void UiSystem::CollectGraphics(Transform* t, std::vector<Graphic*>& out) {
    GameObject* go = t->gameObject();
    if (!go->ActiveInHierarchy()) return;
    // A graphic always has a rectangle (it adds one when it wakes), which lists its enabled graphics.
    if (RectTransform* rect = RectTransform::Of(*go))
        for (const Ref<Graphic>& r : rect->Graphics())
            if (Graphic* g = r.Get(); g && g->Enabled()) out.push_back(g);
    for (Transform* child : t->Children()) CollectGraphics(child, out);
}

std::vector<Graphic*> UiSystem::GraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    for (Canvas* c : RootCanvases()) CollectGraphics(c->transform(), out);
    return out;
}

// The graphic's own tests come first, and the walk up the parents for clipping runs only if they
// pass. That walk starts at the graphic's own object, so a mask there counts too.
bool UiSystem::IsHittable(const Graphic& g, Vector2 screen) {
    if (!g.IsActiveAndEnabled() || !g.RaycastTarget()) return false;
    RectTransform* rect = g.GetRectTransform();
    if (!rect || !rect->ContainsScreenPoint(screen)) return false;
    GameObject* go = g.gameObject();
    if (!CanvasGroup::BlocksRaycastsAt(go)) return false;
    // Clipping: masks above, and the viewport of any scroll list the graphic scrolls in.
    for (Transform* t = go->transform(); t; t = t->Parent()) {
        GameObject* a = t->gameObject();
        if (auto* mask = a->GetComponent<RectMask2D>(); mask && mask->Enabled()) {
            auto* r = a->GetComponent<RectTransform>();
            if (r && !r->ContainsScreenPoint(screen)) return false;
        }
        if (auto* scroll = a->GetComponent<ScrollRect>(); scroll && scroll->Enabled()) {
            RectTransform* view = scroll->ViewportRect();
            // The viewport clips only what lies below it. The viewport itself, and parts of the
            // scroll list beside it, stay hittable outside its rectangle.
            if (view && go->transform() != view->transform() && go->transform()->IsChildOf(view->transform()) &&
                !view->ContainsScreenPoint(screen))
                return false;
        }
    }
    return true;
}

std::vector<Graphic*> UiSystem::RaycastAll(Vector2 screen) const {
    std::vector<Graphic*> hits;
    auto canvases = RootCanvases();
    // Both loops run backwards through draw order, which puts the top-most graphic first. A canvas
    // without an enabled raycaster adds no hits and does not block the canvases below it.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* c = *it;
        auto* raycaster = c->GetComponent<GraphicRaycaster>();
        if (!raycaster || !raycaster->Enabled()) continue;
        std::vector<Graphic*> drawn;
        CollectGraphics(c->transform(), drawn);
        for (auto g = drawn.rbegin(); g != drawn.rend(); ++g)
            if (IsHittable(**g, screen)) hits.push_back(*g);
    }
    return hits;
}

GameObject* UiSystem::Raycast(Vector2 screen) const {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front()->gameObject();
}

// Works from parent to child, since children measure from a parent that must already be settled.
// `_selfDirty` asks for this rectangle's own step; `_childDirty` only lets the walk pass through
// towards something dirty below. With neither flag and no force the whole subtree is skipped.
void UiSystem::LayoutNode(Transform* t, RectTransform* rect, bool force) {
    GameObject* go = t->gameObject();
    // Hidden panels wait: showing them marks them dirty, and their first pass catches up.
    if (!go->ActiveInHierarchy()) return;
    bool children = force;
    if (rect) {
        bool self = force || rect->_selfDirty;
        if (!self && !rect->_childDirty) return;
        // Cleared before the step runs, so a mark set by a controller during it is not wiped and
        // remains for a later visit.
        rect->_selfDirty = false;
        rect->_childDirty = false;
        if (self) {
            ++_lastLayoutCount;
            RectTransform* outer = RectTransform::_visiting;
            RectTransform::_visiting = rect;
            rect->SyncToParent();
            // By index: a controller may enable or disable another one on the same object.
            for (std::size_t i = 0; i < rect->_controllers.size(); ++i)
                if (rect->_controllerOwners[i].Get()) rect->_controllers[i]->OnLayout();
            // Compared with the size and pivot of the last step: going from 100 × 50 to 120 × 50
            // forces the direct children, while an unchanged result leaves them to their own
            // flags. The first step counts as a change.
            Vector2 size = rect->Size(), pivot = rect->Pivot();
            if (!rect->_laidOut || !(size == rect->_laidSize) || !(pivot == rect->_laidPivot)) {
                // Children measure from this rectangle: they follow. Controllers above that read
                // this one's size (an uncontrolled group child, a scroll list's content) run again.
                rect->_laidOut = true;
                rect->_laidSize = size;
                rect->_laidPivot = pivot;
                children = true;
                rect->MarkLayoutDirty();
            }
            RectTransform::_visiting = outer;
        }
    }
    const std::vector<Transform*>& kids = t->Children();
    for (std::size_t i = 0; i < kids.size(); ++i) {
        Transform* child = kids[i];
        // `children` is passed on, not `force`, so forcing stops at a child whose size comes out
        // the same, unless the whole pass is forced. A child without a rectangle has no flags to
        // stop at: its subtree is visited and the force goes through it.
        LayoutNode(child, RectTransform::Of(*child->gameObject()), children);
    }
}

void UiSystem::Resolve(bool everything) {
    // A controller asking for the canvases to update from inside the pass gets this same pass.
    if (_inLayout) return;
    _inLayout = true;
    _lastLayoutCount = 0;
    // By index, so the loop holds no iterator into `_canvases` while layout code runs. FitToScreen
    // comes before the walk because everything below measures from the canvas's rectangle.
    for (std::size_t i = 0; i < _canvases.size(); ++i) {
        Canvas* c = _canvases[i].Get();
        if (!c || !c->IsActiveAndEnabled() || !c->IsRootCanvas()) continue;
        c->FitToScreen();
        Transform* t = c->transform();
        LayoutNode(t, RectTransform::Of(*t->gameObject()), everything);
    }
    _inLayout = false;
}

void UiSystem::ResolveLayout() { Resolve(false); }
void UiSystem::ResolveLayoutEverywhere() { Resolve(true); }

void UiSystem::QueueReleaseAfterPress(int pointerId, Vector2 position) {
    _pendingReleases.push_back({pointerId, position, false});
}

// A release queued before frame N is held back there, while N's pointer events, the press among
// them, are taken and the release is marked. In frame N+1 it goes out as an Up ahead of that
// frame's new events.
void UiSystem::ProcessInput() {
    std::vector<PointerEvent> events;
    for (auto it = _pendingReleases.begin(); it != _pendingReleases.end();) {
        if (it->pressDelivered) {
            events.push_back({PointerEventType::Up, it->pointerId, it->position});
            it = _pendingReleases.erase(it);
        } else {
            ++it;
        }
    }
    InputState& input = Engine::Get().Service<InputState>();
    for (PointerEvent& e : input.TakePointerEvents()) events.push_back(e);
    // Must follow the loop above: marking first would send the release in the same frame as its
    // press.
    for (auto& p : _pendingReleases) p.pressDelivered = true;
    // Before the early return, since typing has to work in frames without pointer events.
    TypeIntoFocusedField(input);
    if (events.empty()) return;
    EventSystem* es = CurrentEventSystem();
    if (!es) {
        if (!_warnedNoEventSystem)
            Log::Warning("Pointer input dropped: the scene has no active EventSystem");
        _warnedNoEventSystem = true;
        return;
    }
    // The events are in a local list, so a handler that queues another release does not disturb
    // this loop.
    for (const PointerEvent& e : events) es->Process(e);
}

void UiSystem::TypeIntoFocusedField(const InputState& input) {
    EventSystem* es = CurrentEventSystem();
    GameObject* selected = es ? es->CurrentSelectedGameObject() : nullptr;
    auto* field = selected ? selected->GetComponent<InputField>() : nullptr;
    if (!field || !field->IsFocused()) return;
    // Text goes in before backspace is applied, so when both arrive in one frame the backspace
    // acts on the text just typed.
    if (!input.TypedText().empty()) field->AppendText(input.TypedText());
    if (input.KeyDown("backspace")) field->Backspace();
    // Enter ends the edit (and the keyboard's submit then presses the panel's button).
    if (input.KeyDown("enter")) field->DeactivateInputField();
}

void UiSystem::TickAnimators() {
    // A copy, since an animator's events may add or remove animators; its storage is kept between frames.
    _animatorSnapshot.assign(_animators.begin(), _animators.end());
    // Each entry is checked when its turn comes: an animator disabled by an earlier one is
    // skipped, and one added meanwhile waits for the next frame.
    for (std::size_t i = 0; i < _animatorSnapshot.size(); ++i)
        if (Animator* a = _animatorSnapshot[i].Get(); a && a->IsActiveAndEnabled()) a->Tick();
}

}  // namespace engine
