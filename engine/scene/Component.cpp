/*
 * Answers a component's questions from its GameObject and sends destroy requests to Lifecycle; the
 * forwarding calls need the object pointer that GameObject::Attach sets, so a constructor can't
 * use them.
 */
#include "engine/scene/Component.h"

#include <atomic>

#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"

namespace engine {

std::uint32_t NextCastTarget() {
    // Relaxed order is enough: callers need distinct numbers, not ordering with other memory.
    static std::atomic<std::uint32_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

Component::~Component() = default;

Transform* Component::transform() const { return _gameObject->transform(); }
const std::string& Component::Tag() const { return _gameObject->Tag(); }
bool Component::CompareTag(const std::string& tag) const { return _gameObject->CompareTag(tag); }
bool Component::IsActiveAndEnabled() const { return IsEnabledSelf() && _gameObject->ActiveInHierarchy(); }

void Component::OnDestroyRequested(float delay) { Lifecycle::Get().QueueDestroy(this, delay); }
void Component::OnDestroyImmediate() { Lifecycle::Get().DestroyNow(this); }

}  // namespace engine
