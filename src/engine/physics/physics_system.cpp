/*
 * Keeps the list of live systems, the newest being current, and runs the fixed step: colliders
 * that are due get BeforeStep, then the world steps. _colliders and _stepDue are parallel arrays,
 * and a collider's _stepIndex must match its place in both, because MarkStepDue writes through it.
 */
#include "engine/physics/physics_system.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace engine {

namespace {

std::vector<PhysicsSystem*>& LiveSystems() {
  static std::vector<PhysicsSystem*> systems;
  return systems;
}

}  // namespace

// Whether the runtime still lives: a marker object in its persistent scene hears of its end.
struct PhysicsSystem::RuntimeLink {
  Runtime* runtime = nullptr;
  GameObject* marker = nullptr;
};

PhysicsSystem::PhysicsSystem(Runtime& runtime, int order)
    : _runtime(std::make_shared<RuntimeLink>()), _world(std::make_unique<PhysicsWorld>()) {
  _runtime->runtime = &runtime;
  runtime.AddSystem(this, order);
  LiveSystems().push_back(this);
  if (Runtime::HasCurrent() && &Runtime::Current() == &runtime) {
    GameObject& marker = GameObject::Create("PhysicsSystem");
    marker.DontDestroyOnLoad();
    _runtime->marker = &marker;
    // Blanking the link tells the destructor that the runtime is gone, so it skips RemoveSystem.
    // The weak pointer covers the other order, where the system and its link went first.
    marker.AddDisposable(Disposable([weak = std::weak_ptr<RuntimeLink>(_runtime)] {
      if (auto link = weak.lock()) *link = RuntimeLink{};
    }));
    for (Collider* collider : GameObject::FindObjectsOfType<Collider>()) {
      if (collider->IsActiveAndEnabled() && collider->_system == nullptr) collider->Attach(*this);
    }
  }
}

PhysicsSystem::~PhysicsSystem() {
  // Leaving the list first makes the previous system, if there is one, current again before the
  // teardown below.
  std::erase(LiveSystems(), this);
  // The components outlive their bodies: they let go of them while the world still exists.
  std::vector<Collider*> colliders = std::move(_colliders);
  for (Collider* collider : colliders) collider->Detach();
  if (Runtime* runtime = _runtime->runtime) {
    runtime->RemoveSystem(this);
    // Read before the link is cleared, which would lose the pointer.
    GameObject* marker = _runtime->marker;
    *_runtime = RuntimeLink{};
    if (marker != nullptr) GameObject::DestroyImmediate(*marker);
  }
  _world.reset();
}

PhysicsSystem* PhysicsSystem::CurrentOrNull() { return LiveSystems().empty() ? nullptr : LiveSystems().back(); }

bool PhysicsSystem::HasCurrent() { return !LiveSystems().empty(); }

PhysicsSystem& PhysicsSystem::Current() {
  PhysicsSystem* system = CurrentOrNull();
  if (system == nullptr) throw std::logic_error("No physics system exists");
  return *system;
}

void PhysicsSystem::Register(Collider& collider) {
  if (std::find(_colliders.begin(), _colliders.end(), &collider) != _colliders.end()) return;
  collider._stepIndex = static_cast<std::uint32_t>(_colliders.size());
  _colliders.push_back(&collider);
  // Starts due, so the first step reaches a collider that has never moved.
  _stepDue.push_back(1);
}

void PhysicsSystem::Unregister(Collider& collider) {
  const auto found = std::find(_colliders.begin(), _colliders.end(), &collider);
  if (found == _colliders.end()) return;
  // The last entry fills the gap, so order is not kept. With five colliders, removing index 1
  // moves index 4 there with its due flag, and its _stepIndex becomes 1. Removing the last entry
  // just copies it onto itself.
  const auto index = static_cast<std::size_t>(found - _colliders.begin());
  *found = _colliders.back();
  _stepDue[index] = _stepDue.back();
  (*found)->_stepIndex = static_cast<std::uint32_t>(index);
  _colliders.pop_back();
  _stepDue.pop_back();
}

void PhysicsSystem::FixedUpdate(float /*fixedDeltaSeconds*/) {
  // Indexed: a sync may rebuild a body, never add or remove colliders.
  for (std::size_t i = 0; i < _colliders.size(); ++i) {
    if (_stepDue[i] == 0) continue;
    Collider* collider = _colliders[i];
    if (!collider->IsEnabledInHierarchy()) continue;  // still due when it is enabled again
    // Cleared before the call, so a MarkStepDue made inside BeforeStep still counts for the next
    // step. Colliders that do not wait for movement keep their flag and run every step while
    // enabled.
    if (collider->StepsOnlyWhenMoved()) _stepDue[i] = 0;
    collider->BeforeStep();
  }
  _world->Step();
}

}  // namespace engine
