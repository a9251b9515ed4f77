#include "app/KeyboardSubmit.h"

#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {
constexpr const char* SUBMIT_KEYS[] = {"space", "enter", "return", "gamepad_a"};

bool Pressable(engine::Button* b) {
    return b && b->IsActiveAndEnabled() && b->IsInteractable() &&
           engine::CanvasGroup::BlocksRaycastsAt(b->gameObject());
}
}  // namespace

KeyboardSubmit::~KeyboardSubmit() {
    if (_phaseToken && engine::Engine::Exists()) engine::Engine::Get().RemovePhase(_phaseToken);
}

void KeyboardSubmit::Attach() {
    // The key edges are made in the input state's own phase; ours must come after it.
    engine::Engine::Get().Service<engine::InputState>();
    _phaseToken = engine::Engine::Get().AddPhase(engine::Phase::Input, [this] { Apply(); });
}

engine::Button* KeyboardSubmit::Target() {
    if (engine::EventSystem* es = engine::EventSystem::Current())
        if (engine::GameObject* selected = es->CurrentSelectedGameObject())
            if (auto* b = selected->GetComponent<engine::Button>(); Pressable(b)) return b;
    engine::UiSystem* ui = engine::UiSystem::Find();
    if (!ui) return nullptr;
    // A screen's own default (the start control) wins over what happens to be drawn last, as long
    // as nothing in front of it (a panel, a popup) would take a tap at its centre.
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>()) {
        if (!b->IsDefault() || !Pressable(b)) continue;
        auto* rect = b->gameObject()->GetComponent<engine::RectTransform>();
        engine::GameObject* hit = rect ? ui->Raycast(rect->ScreenCenter()) : nullptr;
        if (hit && (hit == b->gameObject() || hit->transform()->IsChildOf(b->transform()))) return b;
    }
    // Top-most first: the last graphic drawn is the one a tap on it would reach.
    auto graphics = ui->GraphicsInDrawOrder();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        engine::Graphic* g = *it;
        if (!g->RaycastTarget()) continue;
        engine::Button* b = nullptr;
        for (engine::Transform* t = g->transform(); t && !b; t = t->Parent())
            b = t->gameObject()->GetComponent<engine::Button>();
        if (Pressable(b)) return b;
    }
    return nullptr;
}

bool KeyboardSubmit::EditingText() {
    engine::EventSystem* es = engine::EventSystem::Current();
    engine::GameObject* selected = es ? es->CurrentSelectedGameObject() : nullptr;
    auto* field = selected ? selected->GetComponent<engine::InputField>() : nullptr;
    return field && field->IsFocused();
}

bool KeyboardSubmit::Apply() {
    // While a text field has the keyboard, space is a character; only enter submits.
    bool submitted = false;
    if (EditingText())
        submitted = engine::Input::GetKeyDown("enter");
    else
        for (const char* key : SUBMIT_KEYS) submitted = submitted || engine::Input::GetKeyDown(key);
    if (!submitted) return false;
    engine::Button* target = Target();
    if (!target) return false;
    target->Press();
    return true;
}

}  // namespace app
