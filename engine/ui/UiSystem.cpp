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
    _phaseInput = e.AddPhase(Phase::Input, [this] { ProcessInput(); });
    _phaseAnimators = e.AddPhase(Phase::Animators, [this] { TickAnimators(); });
    _phaseLayout = e.AddPhase(Phase::UILayout, [this] { ResolveLayout(); });
}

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

EventSystem* UiSystem::CurrentEventSystem() const {
    for (auto& r : _eventSystems)
        if (EventSystem* es = r.Get(); es && es->IsActiveAndEnabled()) return es;
    return nullptr;
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> out;
    for (auto& r : _canvases)
        if (Canvas* c = r.Get(); c && c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return out;
}

void UiSystem::CollectGraphics(Transform* t, std::vector<Graphic*>& out) {
    GameObject* go = t->gameObject();
    if (!go->ActiveInHierarchy()) return;
    for (Graphic* g : go->GetComponents<Graphic>())
        if (g->Enabled()) out.push_back(g);
    for (Transform* child : t->Children()) CollectGraphics(child, out);
}

std::vector<Graphic*> UiSystem::GraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    for (Canvas* c : RootCanvases()) CollectGraphics(c->transform(), out);
    return out;
}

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

void UiSystem::LayoutNode(Transform* t) {
    GameObject* go = t->gameObject();
    // Hidden panels wait: their first pass after being shown catches up with any parent change.
    if (!go->ActiveInHierarchy()) return;
    if (auto* rect = go->GetComponent<RectTransform>()) rect->SyncToParent();
    {
        std::vector<LayoutController*> controllers;
        for (auto& c : go->Components()) {
            auto* lc = dynamic_cast<LayoutController*>(c.get());
            if (lc && c->IsEnabledSelf()) controllers.push_back(lc);
        }
        std::stable_sort(controllers.begin(), controllers.end(),
                         [](LayoutController* a, LayoutController* b) { return a->LayoutOrder() < b->LayoutOrder(); });
        for (LayoutController* lc : controllers) lc->OnLayout();
    }
    for (Transform* child : std::vector<Transform*>(t->Children())) LayoutNode(child);
}

void UiSystem::ResolveLayout() {
    for (Canvas* c : RootCanvases()) {
        c->FitToScreen();
        LayoutNode(c->transform());
    }
}

void UiSystem::QueueReleaseAfterPress(int pointerId, Vector2 position) {
    _pendingReleases.push_back({pointerId, position, false});
}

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
    for (auto& p : _pendingReleases) p.pressDelivered = true;
    TypeIntoFocusedField(input);
    if (events.empty()) return;
    EventSystem* es = CurrentEventSystem();
    if (!es) {
        if (!_warnedNoEventSystem)
            Log::Warning("Pointer input dropped: the scene has no active EventSystem");
        _warnedNoEventSystem = true;
        return;
    }
    for (const PointerEvent& e : events) es->Process(e);
}

void UiSystem::TypeIntoFocusedField(const InputState& input) {
    EventSystem* es = CurrentEventSystem();
    GameObject* selected = es ? es->CurrentSelectedGameObject() : nullptr;
    auto* field = selected ? selected->GetComponent<InputField>() : nullptr;
    if (!field || !field->IsFocused()) return;
    if (!input.TypedText().empty()) field->AppendText(input.TypedText());
    if (input.KeyDown("backspace")) field->Backspace();
    // Enter ends the edit (and the keyboard's submit then presses the panel's button).
    if (input.KeyDown("enter")) field->DeactivateInputField();
}

void UiSystem::TickAnimators() {
    std::vector<Ref<Animator>> snapshot = _animators;
    for (auto& r : snapshot)
        if (Animator* a = r.Get(); a && a->IsActiveAndEnabled()) a->Tick();
}

}  // namespace engine
