/*
 * Looks for an existing canvas or event system before making one, so callers can ask for either
 * without knowing what the scene holds. New objects are assembled component by component and
 * returned as plain GameObjects.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StandaloneInputModule.h"

namespace engine {

namespace {
// The first match wins, in the order of the loaded scenes and then of their root objects; null
// when no scene has one.
template <class T>
T* FirstInScenes() {
    for (Scene* s : Lifecycle::Get().LoadedScenes())
        for (GameObject* root : s->RootObjects())
            if (T* c = root->GetComponentInChildren<T>(true)) return c;
    return nullptr;
}
}  // namespace

GameObject* UiBuilder::CreateCanvas(const std::string& name, Vector2 referenceResolution) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(referenceResolution);
    go->AddComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    go->AddComponent<GraphicRaycaster>();
    return go;
}

// A match by name is returned as it is, whatever components it carries. CreateCanvas's default
// name is the one searched for here.
GameObject* UiBuilder::FindOrCreateCanvas() {
    if (GameObject* named = GameObject::Find("Canvas")) return named;
    if (Canvas* c = FirstInScenes<Canvas>()) return c->gameObject();
    return CreateCanvas();
}

GameObject* UiBuilder::FindOrCreateEventSystem() {
    if (GameObject* named = GameObject::Find("EventSystem")) return named;
    GameObject* go = GameObject::Create("EventSystem");
    go->AddComponent<EventSystem>();
    go->AddComponent<StandaloneInputModule>();
    return go;
}

GameObject* UiBuilder::CreateUiObject(const std::string& name, Transform* parent, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rect = go->AddComponent<RectTransform>();
    // Only size and position are set; anchors and pivot stay as a new rectangle has them.
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition({});
    return go;
}

}  // namespace engine
