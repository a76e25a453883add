#include "engine/physics/character_controller.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/bullet_shapes.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

using bullet::ToBt;
using bullet::ToGlm;

constexpr int MaxSlideIterations = 4;
constexpr int MaxDepenetrationIterations = 4;
constexpr btScalar MinMoveDistance = 1e-5f;
// Overlaps shallower than this are left alone; pushing out goes this much further, so the next
// test starts clear.
constexpr btScalar PenetrationTolerance = 2e-4f;

// A capsule comes this close to what stops it.
constexpr float SweepTolerance = 5e-5f;

// Room around the first query of a move for the ones after it (a move is a few centimetres a frame).
constexpr btScalar NearbyMargin = 0.5f;

// The bodies one move may meet. A move asks the broadphase for what lies in some box up to a dozen
// times (pushing out, lifting, sliding, going down), each time around nearly the same place. The first
// query takes everything in a box a margin larger, in the tree's order; a later query inside that box
// takes from it the bodies whose tree bounds meet its own box, which are exactly those the tree would
// have visited, in the same order: the tree's walk prunes by the same bounds, and the order of its
// leaves does not depend on the box. Nothing moves in the world during a move.
class Nearby {
 public:
  Nearby(btDbvtBroadphase& broadphase, std::vector<const btDbvtProxy*>& bodies)
      : _broadphase(broadphase), _bodies(bodies) {}

  void Query(const btVector3& low, const btVector3& high, btBroadphaseAabbCallback& callback) {
    const btDbvtVolume bounds = btDbvtVolume::FromMM(low, high);
    if (!_filled || !_covered.Contain(bounds)) Fill(low, high);
    for (const btDbvtProxy* proxy : _bodies) {
      if (Intersect(proxy->leaf->volume, bounds)) callback.process(proxy);
    }
  }

 private:
  struct Collect : btBroadphaseAabbCallback {
    explicit Collect(std::vector<const btDbvtProxy*>& bodies) : bodies(bodies) {}
    bool process(const btBroadphaseProxy* proxy) override {
      bodies.push_back(static_cast<const btDbvtProxy*>(proxy));
      return true;
    }
    std::vector<const btDbvtProxy*>& bodies;
  };

  void Fill(const btVector3& low, const btVector3& high) {
    const btVector3 margin(NearbyMargin, NearbyMargin, NearbyMargin);
    _covered = btDbvtVolume::FromMM(low - margin, high + margin);
    _bodies.clear();
    Collect collect(_bodies);
    _broadphase.aabbTest(_covered.Mins(), _covered.Maxs(), collect);
    _filled = true;
  }

  btDbvtBroadphase& _broadphase;
  std::vector<const btDbvtProxy*>& _bodies;
  btDbvtVolume _covered;
  bool _filled = false;
};

// Whether a character with this mask meets the collider behind `proxy` (both sides must agree).
bool Collides(const btBroadphaseProxy& proxy, int mask) {
  return (proxy.m_collisionFilterGroup & mask) != 0 && (proxy.m_collisionFilterMask & bullet::CharacterGroup) != 0;
}

struct SweepHit {
  btScalar fraction = 1;
  btVector3 normal{0, 1, 0};
  btVector3 surfaceNormal{0, 1, 0};
};

// The nearest surface in the way of a moving capsule, among the colliders whose bounds meet the bounds
// of its whole move (so nothing is skipped however far it goes in one step).
struct SweepCandidates : btBroadphaseAabbCallback {
  SweepCandidates(const btCollisionObject& self, const Capsule& capsule, glm::vec3 motion, int mask)
      : self(self), capsule(capsule), motion(motion), mask(mask) {}

  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == &self || !Collides(*proxy, mask)) return true;
    if (const auto impact = bullet::SweepAgainst(capsule, motion, *object, SweepTolerance)) {
      if (!found || impact->fraction < hit.fraction) {
        found = true;
        hit.fraction = impact->fraction;
        hit.normal = ToBt(impact->separation.normal);
        hit.surfaceNormal = ToBt(impact->separation.surfaceNormal);
      }
    }
    return true;
  }

  const btCollisionObject& self;
  Capsule capsule;
  glm::vec3 motion;
  int mask;
  bool found = false;
  SweepHit hit;
};

// The colliders whose bounds meet the capsule's, for pushing it out of them.
struct OverlapCandidates : btBroadphaseAabbCallback {
  OverlapCandidates(const btCollisionObject& self, const Capsule& capsule, int mask)
      : self(self), capsule(capsule), mask(mask) {}

  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == &self || !Collides(*proxy, mask)) return true;
    if (const auto separation = bullet::SeparateFrom(capsule, *object)) {
      if (separation->distance < deepest) {
        deepest = separation->distance;
        way = ToBt(separation->normal);
      }
    }
    return true;
  }

  const btCollisionObject& self;
  Capsule capsule;
  int mask;
  btScalar deepest = -PenetrationTolerance;
  btVector3 way{0, 0, 0};
};

// One move of a capsule, kept apart from the controller's state: it only sweeps and pushes a centre.
class CapsuleMotion {
 public:
  CapsuleMotion(btCollisionWorld& world, btCollisionObject& object, const CharacterControllerSettings& settings,
                int mask, std::vector<const btDbvtProxy*>& nearby)
      : _nearby(*static_cast<btDbvtBroadphase*>(world.getBroadphase()), nearby),
        _object(object),
        _shape(*static_cast<btCapsuleShape*>(object.getCollisionShape())),
        _skin(settings.skinWidth),
        _minGroundNormalY(std::min(0.9999f, std::cos(settings.slopeLimitDegrees * std::numbers::pi_v<float> / 180.f))),
        _mask(mask) {}

  CollisionFlags Classify(const btVector3& normal) const {
    if (normal.y() >= _minGroundNormalY) return CollisionFlags::Below;
    if (normal.y() <= -_minGroundNormalY) return CollisionFlags::Above;
    return CollisionFlags::Sides;
  }

  bool Sweep(const btVector3& center, const btVector3& motion, SweepHit& hit) const {
    const btVector3 to = center + motion;
    const btVector3 reach = Reach();
    SweepCandidates candidates(_object, bullet::CapsuleAt(_shape, center), ToGlm(motion), _mask);
    btVector3 low = center;
    btVector3 high = center;
    low.setMin(to);
    high.setMax(to);
    _nearby.Query(low - reach, high + reach, candidates);
    if (!candidates.found) return false;
    hit = candidates.hit;
    return true;
  }

  // Half the size of the capsule's bounds, with a little room.
  btVector3 Reach() const {
    const btScalar room = 2 * PenetrationTolerance;
    return btVector3(_shape.getRadius() + room, _shape.getHalfHeight() + _shape.getRadius() + room,
                     _shape.getRadius() + room);
  }

  // Moves along `motion`, stopping a skin short of what it meets and sliding along it for what is left.
  // On the side pass, surfaces too steep to walk up are treated as upright walls, so pushing against a
  // steep slope never climbs it.
  CollisionFlags Slide(btVector3& center, btVector3 motion, bool sidePass) const {
    CollisionFlags flags = CollisionFlags::None;
    const btVector3 requested = motion;
    btVector3 previousNormal(0, 0, 0);
    bool hasPrevious = false;
    for (int i = 0; i < MaxSlideIterations; ++i) {
      const btScalar length = motion.length();
      if (length < MinMoveDistance) break;
      const btVector3 direction = motion / length;
      SweepHit hit;
      if (!Sweep(center, motion, hit)) {
        center += motion;
        break;
      }
      const btScalar travel = length * hit.fraction;
      center += direction * std::max<btScalar>(0, travel - _skin);
      flags |= Classify(hit.normal);

      btVector3 normal = hit.normal;
      if (sidePass && normal.y() < _minGroundNormalY) {
        const btVector3 upright(normal.x(), 0, normal.z());
        if (upright.length2() > 1e-6f) normal = upright.normalized();
      }
      btVector3 rest = direction * (length - travel);
      rest -= normal * rest.dot(normal);
      if (hasPrevious && rest.dot(previousNormal) < 0) {
        // Wedged between two surfaces: only the line where they meet is left to move along.
        btVector3 crease = previousNormal.cross(normal);
        if (crease.length2() < 1e-8f) break;
        crease.normalize();
        rest = crease * rest.dot(crease);
      }
      if (rest.dot(requested) <= 0) break;  // never bounce back against the requested move
      previousNormal = normal;
      hasPrevious = true;
      motion = rest;
    }
    return flags;
  }

  // Lifts for a step; returns how far it got.
  btScalar Lift(btVector3& center, btScalar height) const {
    SweepHit hit;
    btScalar lifted = height;
    if (Sweep(center, btVector3(0, height + _skin, 0), hit)) {
      lifted = std::max<btScalar>(0, (height + _skin) * hit.fraction - _skin);
    }
    center.setY(center.y() + lifted);
    return lifted;
  }

  // Goes down by `distance`, looking a skin further so that standing on the ground keeps finding it.
  CollisionFlags Descend(btVector3& center, btScalar distance) const {
    const btScalar probe = distance + _skin;
    SweepHit hit;
    if (!Sweep(center, btVector3(0, -probe, 0), hit)) {
      center.setY(center.y() - distance);
      return CollisionFlags::None;
    }
    const btScalar travel = probe * hit.fraction;
    const btScalar moved = std::min(distance, std::max<btScalar>(0, travel - _skin));
    center.setY(center.y() - moved);
    // Resting on the rim of a ledge counts as standing on it: what decides is the face below, not the
    // slant of the contact with its edge.
    if (hit.surfaceNormal.y() >= _minGroundNormalY) return CollisionFlags::Below;
    // Too steep to stand on: slide down along it for the rest of the fall.
    return Classify(hit.normal) | Slide(center, btVector3(0, -(distance - moved), 0), false);
  }

  void Depenetrate(btVector3& center) const {
    const btVector3 reach = Reach();
    for (int i = 0; i < MaxDepenetrationIterations; ++i) {
      OverlapCandidates candidates(_object, bullet::CapsuleAt(_shape, center), _mask);
      _nearby.Query(center - reach, center + reach, candidates);
      if (candidates.way.length2() < 1e-12f) break;
      center += candidates.way * (-candidates.deepest + PenetrationTolerance);
    }
  }

 private:
  // Queried from const members: the moves' own cache, not the motion's state.
  mutable Nearby _nearby;
  btCollisionObject& _object;
  btCapsuleShape& _shape;
  btScalar _skin;
  btScalar _minGroundNormalY;
  int _mask;
};

bool IsFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

CharacterController::CharacterController(PhysicsWorld& world, ColliderId id, btCollisionObject& object,
                                         const CharacterControllerSettings& settings, glm::vec3 position)
    : _world(&world), _id(id), _object(&object), _settings(settings), _position(position) {}

CharacterController::~CharacterController() {
  if (_world != nullptr) _world->DetachController(_id);
}

void CharacterController::Detach() {
  _world = nullptr;
  _object = nullptr;
}

CollisionFlags CharacterController::Move(glm::vec3 offset) {
  if (!_enabled || _world == nullptr) return CollisionFlags::None;
  if (!IsFinite(offset)) {
    Log::Error("CharacterController: ignored a move by a vector that is not finite");
    return CollisionFlags::None;
  }
  const int mask = bullet::StaticGroup | (_settings.collideWithCharacters ? bullet::CharacterGroup : 0);
  const CapsuleMotion motion(_world->Bullet(), *_object, _settings, mask, _nearby);
  btVector3 center = ToBt(_position + _settings.center);
  CollisionFlags flags = CollisionFlags::None;

  // Something may have moved into the capsule, or it was placed inside something.
  motion.Depenetrate(center);

  const btVector3 side(offset.x, 0, offset.z);
  const bool walking = side.length2() > MinMoveDistance * MinMoveDistance;
  const btScalar rise = std::max(0.f, offset.y);
  const btScalar fall = std::max(0.f, -offset.y);

  // Walking on the ground: up by the step height, across, then back down, so low ledges are climbed
  // and the character stays on the ground going down gentle slopes and small drops.
  btScalar lifted = 0;
  if (walking && rise == 0 && _settings.stepOffset > 0 && IsGrounded()) {
    lifted = motion.Lift(center, _settings.stepOffset);
  }
  if (rise > 0) flags |= motion.Slide(center, btVector3(0, rise, 0), false);
  if (walking) flags |= motion.Slide(center, side, true);
  flags |= motion.Descend(center, lifted + fall);

  motion.Depenetrate(center);
  _position = ToGlm(center) - _settings.center;
  _flags = flags;
  SyncObject();
  return flags;
}

bool CharacterController::SimpleMove(glm::vec3 velocity, float deltaTime) {
  if (!_enabled || _world == nullptr) return false;
  if (!(deltaTime > 0.f) || !std::isfinite(deltaTime)) return IsGrounded();
  if (IsGrounded() && _verticalSpeed < 0.f) _verticalSpeed = 0.f;
  _verticalSpeed += _world->Gravity() * deltaTime;
  const CollisionFlags flags = Move(glm::vec3(velocity.x * deltaTime, _verticalSpeed * deltaTime, velocity.z * deltaTime));
  if (HasFlag(flags, CollisionFlags::Below) && _verticalSpeed < 0.f) _verticalSpeed = 0.f;
  if (HasFlag(flags, CollisionFlags::Above) && _verticalSpeed > 0.f) _verticalSpeed = 0.f;
  return IsGrounded();
}

void CharacterController::SetPosition(glm::vec3 position) {
  if (!IsFinite(position)) {
    Log::Error("CharacterController: ignored a position that is not finite");
    return;
  }
  _position = position;
  _verticalSpeed = 0.f;
  _flags = CollisionFlags::None;
  SyncObject();
}

void CharacterController::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (!enabled) {
    _flags = CollisionFlags::None;
    _verticalSpeed = 0.f;
  }
  if (_world != nullptr) _world->SetColliderEnabled(_id, enabled);
}

void CharacterController::SyncObject() {
  if (_object == nullptr) return;
  btTransform transform = _object->getWorldTransform();
  transform.setOrigin(ToBt(_position + _settings.center));
  _object->setWorldTransform(transform);
  _world->Moved(_id);
}

}  // namespace engine
