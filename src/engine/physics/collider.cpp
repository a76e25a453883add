/*
 * Ties a component to its body in a physics world. The first enable with a system present attaches
 * and builds the body, later enables and disables only switch it, and destruction removes it. When
 * the system ends first it calls Detach, which leaves the component free to attach to another
 * system.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics_system.h"

namespace engine {

void Collider::OnEnable() {
  if (_system == nullptr) {
    if (PhysicsSystem* system = PhysicsSystem::CurrentOrNull()) Attach(*system);
    return;
  }
  if (_id.IsValid()) SetBodyEnabled(true);
}

void Collider::OnDisable() {
  if (_system != nullptr && _id.IsValid()) SetBodyEnabled(false);
}

void Collider::OnDestroy() { DestroyBody(); }

void Collider::SetBodyEnabled(bool enabled) { _system->World().SetColliderEnabled(_id, enabled); }

void Collider::MarkStepDue() {
  if (_system != nullptr) _system->_stepDue[_stepIndex] = 1;
}

void Collider::Attach(PhysicsSystem& system) {
  _system = &system;
  system.Register(*this);
  GetTransform().AddWorldChangeListener(*this);
  _id = CreateBody(system);
  // A refused body still leaves the component registered and listening for moves, so RecreateBody
  // can try again.
  if (!_id.IsValid()) return;
  system.World().SetUserData(_id, static_cast<Collider*>(this));
  if (!IsActiveAndEnabled()) SetBodyEnabled(false);
}

void Collider::DestroyBody() {
  if (_system == nullptr) return;
  PhysicsSystem& system = *_system;
  BodyRemoved();
  // Characters' capsules went with their controllers; boxes are removed here.
  if (_id.IsValid() && system.World().KindOf(_id) != ColliderKind::Character) system.World().RemoveCollider(_id);
  GetTransform().RemoveWorldChangeListener(*this);
  system.Unregister(*this);
  _system = nullptr;
  _id = {};
}

void Collider::RecreateBody() {
  if (_system == nullptr) return;
  PhysicsWorld& world = _system->World();
  BodyRemoved();
  if (_id.IsValid() && world.KindOf(_id) != ColliderKind::Character) world.RemoveCollider(_id);
  // The id changes here, so the user data must be set again, and a disabled component must switch
  // off its new body, which starts enabled.
  _id = CreateBody(*_system);
  if (!_id.IsValid()) return;
  world.SetUserData(_id, static_cast<Collider*>(this));
  if (!IsActiveAndEnabled()) SetBodyEnabled(false);
}

void Collider::Detach() {
  BodyRemoved();
  GetTransform().RemoveWorldChangeListener(*this);
  _system = nullptr;
  _id = {};
}

}  // namespace engine
