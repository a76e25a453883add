/*
 * Keeps boxes, triggers and character capsules as records in reusable slots, mirrors the enabled
 * ones into a Bullet collision world, and turns trigger-capsule overlaps into events. Colliders
 * come in through Allocate, which hands out an id made of slot index and generation; later calls
 * look the id up with Find, so an id whose slot was released or reused finds nothing. Step takes
 * the near pairs from the broadphase, tests them with the exact shapes, feeds the hits to the
 * overlap tracker and emits the events it returns. Controllers live outside and point in, so the
 * world detaches the remaining ones when it ends.
 */
#include "engine/physics/physics_world.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/bullet_shapes.h"
#include "engine/physics/character_controller.h"
#include "engine/reactive/subject.h"

namespace engine {

namespace {

using bullet::CharacterGroup;
using bullet::StaticGroup;
using bullet::TriggerGroup;

// Enough for a town; pools that run out fall back to the heap, they do not fail.
constexpr int CollisionPoolSize = 512;
// A starting capacity for the overlap lists and the event list, not a limit: the vectors grow past
// it.
constexpr std::size_t ExpectedOverlaps = 64;

// Only trigger-character pairs are kept by the broadphase: nothing else needs them (characters find
// walls by sweeping the tree directly), so a step never looks at the many box-box pairs of a town.
struct TriggerPairFilter : btOverlapFilterCallback {
  // The two groups together must be exactly trigger plus character: two triggers lack the
  // character bit, and a box with a character brings in StaticGroup, so both are dropped. Then
  // each side's mask must accept the other's group.
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    const int groups = a->m_collisionFilterGroup | b->m_collisionFilterGroup;
    if (groups != (TriggerGroup | CharacterGroup)) return false;
    return (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
           (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0;
  }
};

bool IsFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsFinite(glm::quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

// Scales to unit length, so (2, 0, 0, 0) becomes (1, 0, 0, 0). A rotation of almost zero length
// has no direction to keep and becomes the identity instead of dividing by zero.
glm::quat Normalized(glm::quat rotation) {
  const float length = glm::length(rotation);
  return length > 1e-6f ? rotation / length : glm::quat(1.f, 0.f, 0.f, 0.f);
}

// A float printed with %g takes at most 12 characters, as in -1.17549e-38, so three of them with
// brackets and separators need 42 and fit the buffer.
std::string Describe(glm::vec3 v) {
  char text[96];
  std::snprintf(text, sizeof text, "(%g, %g, %g)", static_cast<double>(v.x), static_cast<double>(v.y),
                static_cast<double>(v.z));
  return text;
}

}  // namespace

// One slot of _records. A default-constructed record is a dead slot with no object. The Bullet
// object only points at its shape, so the record owns both and they have to live together.
struct PhysicsWorld::Record {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;
  // Behind pointers so that a handler adding colliders (and so moving the records) cannot pull the
  // subject from under its own emission.
  std::unique_ptr<Subject<ColliderId>> entered;
  std::unique_ptr<Subject<ColliderId>> exited;
  // Not owned: the caller of CreateCharacterController holds the controller. Null for boxes and
  // triggers.
  CharacterController* controller = nullptr;
  void* userData = nullptr;
  // Raised each time the slot is filled, so ids of its earlier colliders stop matching. Allocate
  // skips 0 when the counter wraps.
  std::uint32_t generation = 0;
  ColliderKind kind = ColliderKind::Static;
  int group = 0;
  int mask = 0;
  bool alive = false;
  // What was asked for, while inBullet tells whether the object is in the collision world right
  // now. Keeping them apart lets enabling or disabling twice do nothing the second time.
  bool enabled = true;
  bool inBullet = false;
};

// Each Bullet part keeps raw pointers to parts made before it. Building them in member order means
// they are also destroyed in the reverse, dependents first.
PhysicsWorld::PhysicsWorld() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = CollisionPoolSize;
  info.m_defaultMaxCollisionAlgorithmPoolSize = CollisionPoolSize;
  _configuration = std::make_unique<btDefaultCollisionConfiguration>(info);
  _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
  _triggerPairFilter = std::make_unique<TriggerPairFilter>();
  _broadphase = std::make_unique<btDbvtBroadphase>();
  _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_triggerPairFilter.get());
  _world = std::make_unique<btCollisionWorld>(_dispatcher.get(), _broadphase.get(), _configuration.get());
  // AABBs are refreshed one by one when something moves; most of a town never does.
  _world->setForceUpdateAllAabbs(false);
  _overlaps.Reserve(ExpectedOverlaps);
  _events.reserve(ExpectedOverlaps);
}

// Controllers may outlive the world, so they are detached before their capsules go. Dead slots are
// skipped because they hold no object.
PhysicsWorld::~PhysicsWorld() {
  for (Record& record : _records) {
    if (!record.alive) continue;
    if (record.controller != nullptr) record.controller->Detach();
    RemoveFromBullet(record);
  }
  // _records is declared after _world and would be destroyed first. Ending the Bullet world here
  // makes sure it goes while the collision objects still exist.
  _world.reset();
}

ColliderId PhysicsWorld::AddStaticBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation) {
  return AddBox(ColliderKind::Static, center, halfExtents, rotation);
}

ColliderId PhysicsWorld::AddTrigger(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation) {
  return AddBox(ColliderKind::Trigger, center, halfExtents, rotation);
}

ColliderId PhysicsWorld::AddBox(ColliderKind kind, glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation) {
  // NaN fails these comparisons, but infinity passes them, which is why the extents are also
  // tested with IsFinite.
  const bool positive = halfExtents.x > 0.f && halfExtents.y > 0.f && halfExtents.z > 0.f;
  if (!IsFinite(center) || !IsFinite(halfExtents) || !positive || !IsFinite(rotation)) {
    Log::Error("PhysicsWorld: refused a box at " + Describe(center) + " with half extents " + Describe(halfExtents) +
               ": positions must be finite and half extents positive");
    return {};
  }
  Record record;
  record.kind = kind;
  record.shape = std::make_unique<btBoxShape>(bullet::ToBt(halfExtents));
  record.object = std::make_unique<btCollisionObject>();
  record.object->setCollisionShape(record.shape.get());
  record.object->setWorldTransform(bullet::MakeTransform(center, Normalized(rotation)));
  // Only triggers get subjects, and that is what makes TriggerEntered and TriggerExited return an
  // empty stream for other kinds.
  if (kind == ColliderKind::Trigger) {
    record.group = TriggerGroup;
    record.mask = CharacterGroup;
    record.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    record.entered = std::make_unique<Subject<ColliderId>>();
    record.exited = std::make_unique<Subject<ColliderId>>();
  } else {
    record.group = StaticGroup;
    record.mask = CharacterGroup;
    record.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  }
  return Allocate(std::move(record));
}

std::unique_ptr<CharacterController> PhysicsWorld::CreateCharacterController(const CharacterControllerSettings& settings,
                                                                             glm::vec3 position) {
  const bool valid = std::isfinite(settings.radius) && settings.radius > 0.f && std::isfinite(settings.height) &&
                     IsFinite(settings.center) && std::isfinite(settings.skinWidth) && settings.skinWidth >= 0.f &&
                     std::isfinite(settings.stepOffset) && settings.stepOffset >= 0.f &&
                     std::isfinite(settings.slopeLimitDegrees) && IsFinite(position);
  if (!valid) {
    Log::Error("PhysicsWorld: refused a character controller at " + Describe(position) +
               ": radius must be positive, skin width and step offset not negative, all values finite");
    return nullptr;
  }
  CharacterControllerSettings sane = settings;
  // The height covers the whole capsule, but Bullet wants only the part between the cap centres:
  // radius 0.5 and height 2 give 1. A height below two radii would make that negative, so 0.6 is
  // raised to 1 and the capsule becomes a sphere.
  sane.height = std::max(settings.height, 2.f * settings.radius);
  sane.slopeLimitDegrees = std::clamp(settings.slopeLimitDegrees, 0.f, 90.f);

  Record record;
  record.kind = ColliderKind::Character;
  record.shape = std::make_unique<btCapsuleShape>(sane.radius, sane.height - 2.f * sane.radius);
  record.object = std::make_unique<btCollisionObject>();
  record.object->setCollisionShape(record.shape.get());
  record.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
  record.object->setWorldTransform(bullet::MakeTransform(position + sane.center, glm::quat(1.f, 0.f, 0.f, 0.f)));
  record.group = CharacterGroup;
  // Leaving out CharacterGroup affects only other characters; triggers still notice this one.
  record.mask = StaticGroup | TriggerGroup | (sane.collideWithCharacters ? CharacterGroup : 0);
  // The object lives on the heap, so this reference stays good when the record is moved into
  // _records and when that vector grows.
  btCollisionObject& object = *record.object;
  const ColliderId id = Allocate(std::move(record));
  auto controller = std::unique_ptr<CharacterController>(new CharacterController(*this, id, object, sane, position));
  // The local record was moved away by Allocate, so the link back to the controller is set on the
  // stored one, found by id.
  Find(id)->controller = controller.get();
  return controller;
}

// Reuses the most recently freed slot, or appends one. Appending can move the records, so Record
// pointers and references taken earlier must not be used after this call.
ColliderId PhysicsWorld::Allocate(Record record) {
  std::uint32_t index;
  if (!_freeSlots.empty()) {
    index = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(_records.size());
    _records.emplace_back();
  }
  const std::uint32_t previous = _records[index].generation;
  // A fresh slot starts at 0 and its first collider gets 1; a slot released at 3 gives the next
  // one 4. After the largest value the count goes on at 1.
  record.generation = previous + 1 == 0 ? 1 : previous + 1;
  record.alive = true;
  // The way back from a Bullet object to its slot, read by IdOf.
  record.object->setUserIndex(static_cast<int>(index));
  _records[index] = std::move(record);
  // Works on the stored record, not the parameter, because Release later reads inBullet there.
  AddToBullet(_records[index]);
  ++_liveCount;
  return ColliderId{index, _records[index].generation};
}

// Null for an index out of range, a dead slot or an older generation. The pointer holds only until
// a collider is added.
PhysicsWorld::Record* PhysicsWorld::Find(ColliderId id) {
  if (id.index >= _records.size()) return nullptr;
  Record& record = _records[id.index];
  return record.alive && record.generation == id.generation ? &record : nullptr;
}

const PhysicsWorld::Record* PhysicsWorld::Find(ColliderId id) const {
  return const_cast<PhysicsWorld*>(this)->Find(id);
}

// Expects an object of a live record, as those in the broadphase pairs are; the index is not
// checked.
ColliderId PhysicsWorld::IdOf(const btCollisionObject* object) const {
  const auto index = static_cast<std::uint32_t>(object->getUserIndex());
  return ColliderId{index, _records[index].generation};
}

void PhysicsWorld::AddToBullet(Record& record) {
  if (record.inBullet || !record.enabled) return;
  _world->addCollisionObject(record.object.get(), record.group, record.mask);
  record.inBullet = true;
}

void PhysicsWorld::RemoveFromBullet(Record& record) {
  if (!record.inBullet) return;
  _world->removeCollisionObject(record.object.get());
  record.inBullet = false;
}

bool PhysicsWorld::RemoveCollider(ColliderId id) {
  Record* record = Find(id);
  if (record == nullptr || record->kind == ColliderKind::Character) return false;
  Release(id);
  return true;
}

// Expects an id already checked with Find. The object must leave Bullet before the record is
// reset, since the reset destroys it.
void PhysicsWorld::Release(ColliderId id) {
  Record& record = _records[id.index];
  RemoveFromBullet(record);
  // A character's overlaps stay in the tracker on purpose: its pairs are missing from the next
  // step, which produces the exit events.
  if (record.kind == ColliderKind::Trigger) _overlaps.ForgetTrigger(id);
  // Keeps the generation so the slot's next collider gets a new one.
  const std::uint32_t generation = record.generation;
  record = Record{};
  record.generation = generation;
  _freeSlots.push_back(id.index);
  --_liveCount;
}

// How a capsule leaves the world, since RemoveCollider refuses characters. A stale id does
// nothing.
void PhysicsWorld::DetachController(ColliderId id) {
  if (Find(id) != nullptr) Release(id);
}

bool PhysicsWorld::SetColliderTransform(ColliderId id, glm::vec3 center, glm::quat rotation) {
  Record* record = Find(id);
  if (record == nullptr || record->kind == ColliderKind::Character) return false;
  if (!IsFinite(center) || !IsFinite(rotation)) {
    Log::Error("PhysicsWorld: refused to move a collider to " + Describe(center) + ": not a finite position");
    return false;
  }
  record->object->setWorldTransform(bullet::MakeTransform(center, Normalized(rotation)));
  // Automatic AABB updates are off, so without this the broadphase would still look for the box at
  // its old place. A disabled box needs none: adding it back computes the AABB from its current
  // transform.
  if (record->inBullet) _world->updateSingleAabb(record->object.get());
  return true;
}

// A character's own flag must change with the record's. If they differ from the request, the
// controller is told first and its nested call, now finding them equal, does the work below.
bool PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
  Record* record = Find(id);
  if (record == nullptr) return false;
  if (record->kind == ColliderKind::Character && record->controller != nullptr &&
      record->controller->Enabled() != enabled) {
    record->controller->SetEnabled(enabled);  // it calls back here with its own state already set
    return true;
  }
  record->enabled = enabled;
  if (enabled) {
    AddToBullet(*record);
  } else {
    RemoveFromBullet(*record);
  }
  return true;
}

bool PhysicsWorld::IsColliderEnabled(ColliderId id) const {
  const Record* record = Find(id);
  return record != nullptr && record->enabled;
}

bool PhysicsWorld::Contains(ColliderId id) const { return Find(id) != nullptr; }

std::optional<ColliderKind> PhysicsWorld::KindOf(ColliderId id) const {
  const Record* record = Find(id);
  if (record == nullptr) return std::nullopt;
  return record->kind;
}

bool PhysicsWorld::SetUserData(ColliderId id, void* userData) {
  Record* record = Find(id);
  if (record == nullptr) return false;
  record->userData = userData;
  return true;
}

void* PhysicsWorld::UserData(ColliderId id) const {
  const Record* record = Find(id);
  return record != nullptr ? record->userData : nullptr;
}

Observable<ColliderId> PhysicsWorld::TriggerEntered(ColliderId trigger) const {
  const Record* record = Find(trigger);
  return record != nullptr && record->entered ? record->entered->AsObservable() : Observable<ColliderId>();
}

Observable<ColliderId> PhysicsWorld::TriggerExited(ColliderId trigger) const {
  const Record* record = Find(trigger);
  return record != nullptr && record->exited ? record->exited->AsObservable() : Observable<ColliderId>();
}

// Inside a handler this already answers for the running step, because EndStep updates the tracker
// before the first event is emitted.
bool PhysicsWorld::IsInsideTrigger(ColliderId trigger, ColliderId other) const {
  return _overlaps.Contains(trigger, other);
}

void PhysicsWorld::Moved(ColliderId id) {
  Record* record = Find(id);
  if (record != nullptr && record->inBullet) _world->updateSingleAabb(record->object.get());
}

// Other must be a capsule, or the answer is false. A negative distance means the shapes penetrate,
// so merely touching at exactly 0 does not count.
bool PhysicsWorld::Overlapping(const btCollisionObject* trigger, const btCollisionObject* other) const {
  const std::optional<Capsule> capsule = bullet::CapsuleOf(*other);
  if (!capsule) return false;
  const std::optional<Separation> separation = bullet::SeparateFrom(*capsule, *trigger);
  return separation && separation->distance < 0.f;
}

void PhysicsWorld::Step() {
  // A nested step would clear and refill _events while the outer loop is still walking through it.
  if (_stepping) {
    Log::Warning("PhysicsWorld: Step called from a trigger handler; ignored");
    return;
  }
  // Clears the flag on every way out, including an exception from a handler.
  struct SteppingScope {
    explicit SteppingScope(bool& flag) : flag(flag) { flag = true; }
    ~SteppingScope() { flag = false; }
    bool& flag;
  } scope(_stepping);

  _world->computeOverlappingPairs();
  _overlaps.BeginStep();
  btOverlappingPairCache* cache = _world->getPairCache();
  const int pairCount = cache->getNumOverlappingPairs();
  btBroadphasePair* pairs = pairCount > 0 ? cache->getOverlappingPairArrayPtr() : nullptr;
  for (int i = 0; i < pairCount; ++i) {
    const auto* first = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    const auto* second = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    // The filter lets through only trigger-character pairs, in either order, so if the first is
    // not the trigger, the second is.
    const bool firstIsTrigger = pairs[i].m_pProxy0->m_collisionFilterGroup == TriggerGroup;
    const btCollisionObject* trigger = firstIsTrigger ? first : second;
    const btCollisionObject* other = firstIsTrigger ? second : first;
    // The broadphase keeps pairs of nearby boxes a little longer than they touch; the shapes decide.
    if (Overlapping(trigger, other)) _overlaps.Add(IdOf(trigger), IdOf(other));
  }
  // EndStep appends, so last step's events have to go first or they would be raised again.
  _events.clear();
  _overlaps.EndStep(_events);
  // By index: a handler never adds events, but it may add colliders, which is fine.
  for (std::size_t i = 0; i < _events.size(); ++i) Emit(_events[i]);
}

// The other id may already be stale: the exit of a removed character carries its old id, and
// looking it up finds nothing.
void PhysicsWorld::Emit(const TriggerEvent& event) {
  Record* record = Find(event.trigger);
  if (record == nullptr) return;  // removed by an earlier handler of this step
  Subject<ColliderId>* subject = event.entered ? record->entered.get() : record->exited.get();
  // The record is not touched after this call, because a handler that adds colliders can move it.
  if (subject != nullptr) subject->OnNext(event.other);
}

}  // namespace engine
