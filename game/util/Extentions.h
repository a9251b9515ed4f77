// Shared operations on engine objects: showing and hiding, joining lists into text, audio and
// particle conveniences, and direction, distance and turning helpers between transforms.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace BRELLIX {

class Extentions {
public:
    static void Show(engine::GameObject* go) {
        if (go) go->SetActive(true);
    }
    static void Hide(engine::GameObject* go) {
        if (go) go->SetActive(false);
    }
    template <class Range>
        requires requires(Range r) { r.begin(); }
    static void Show(const Range& objects) {
        for (auto& go : objects) Show(static_cast<engine::GameObject*>(go));
    }
    template <class Range>
        requires requires(Range r) { r.begin(); }
    static void Hide(const Range& objects) {
        for (auto& go : objects) Hide(static_cast<engine::GameObject*>(go));
    }
    template <class T>
        requires std::is_base_of_v<engine::Component, T>
    static void Show(T* component) {
        if (component) component->gameObject()->SetActive(true);
    }
    template <class T>
        requires std::is_base_of_v<engine::Component, T>
    static void Hide(T* component) {
        if (component) component->gameObject()->SetActive(false);
    }
    template <class T>
    static void Show(const engine::Ref<T>& ref) {
        Show(ref.Get());
    }
    template <class T>
    static void Hide(const engine::Ref<T>& ref) {
        Hide(ref.Get());
    }

    // Each element's text followed by the separator, then every trailing character that occurs in
    // the separator trimmed off (characters, not the whole separator: 10, 20 with "0," give "100,2").
    template <class T>
    static std::string JoinToString(const std::vector<T>& list, const std::string& separator) {
        std::ostringstream out;
        for (const T& element : list) out << element << separator;
        std::string text = out.str();
        while (!text.empty() && separator.find(text.back()) != std::string::npos) text.pop_back();
        return text;
    }

    static void PlayIfNotPlaying(engine::AudioSource* source);
    static void StopAndClear(engine::ParticleSystem* system, bool withChildren);
    static void StopEmmision(engine::ParticleSystem* system, bool withChildren);

    // One turning step towards `lookDir` (world up as up) by the fraction `dampTime`.
    static void RotateToDir(engine::Transform* transform, engine::Vector3 lookDir, float dampTime);
    static engine::Vector3 DirectionTo(const engine::Transform* source, const engine::Transform* destination) {
        return DirectionTo(source, destination->Position());
    }
    static engine::Vector3 DirectionTo(const engine::Transform* source, engine::Vector3 destination) {
        return (destination - source->Position()).Normalized();
    }
    static float DistanceTo(const engine::Transform* source, const engine::Transform* destination) {
        return DistanceTo(source, destination->Position());
    }
    static float DistanceTo(const engine::Transform* source, engine::Vector3 destination) {
        return engine::Vector3::Distance(source->Position(), destination);
    }
};

}  // namespace BRELLIX
