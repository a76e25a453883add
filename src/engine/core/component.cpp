/*
 * Connects a component's enabled switch to its object, which activates or deactivates the
 * component when the switch changes.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"

namespace engine {

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

bool Component::IsActiveAndEnabled() const {
  return _gameObject != nullptr && _enabled && _gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // While detached, the switch is just stored, with no object to activate it.
  if (_gameObject == nullptr) return;
  if (enabled) {
    _gameObject->ActivateComponent(*this);
  } else {
    GameObject::DeactivateComponent(*this);
  }
}

}  // namespace engine
