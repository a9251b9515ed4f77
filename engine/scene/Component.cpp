#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return _gameObject->transform(); }
const std::string& Component::Tag() const { return _gameObject->Tag(); }
bool Component::CompareTag(const std::string& tag) const { return _gameObject->CompareTag(tag); }
bool Component::IsActiveAndEnabled() const { return IsEnabledSelf() && _gameObject->ActiveInHierarchy(); }

void Component::OnDestroyRequested(float delay) { Lifecycle::Get().QueueDestroy(this, delay); }
void Component::OnDestroyImmediate() { Lifecycle::Get().DestroyNow(this); }

}  // namespace engine
