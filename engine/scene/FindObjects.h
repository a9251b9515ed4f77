// Scene-wide component search in scene order (loaded scenes in order, depth-first, parents first).
// Components are returned whether enabled or not; inactive objects only when asked for.
#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace engine {

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Scene* scene : Lifecycle::Get().LoadedScenes())
        for (GameObject* root : scene->RootObjects())
            for (T* c : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
    return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Scene* scene : Lifecycle::Get().LoadedScenes())
        for (GameObject* root : scene->RootObjects())
            if (T* c = root->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
}

}  // namespace engine
