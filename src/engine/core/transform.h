#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;
class Scene;
class Transform;

// Something that writes a transform's local values on its own clock (a tween manager) and may leave a
// write it owes until the transform is next looked at (see Transform::DeferWrites).
class ITransformDriver {
 public:
  // Makes every write owed to `transform` now, in the order they were due; `token` is what the driver
  // gave with them (Transform::DeferWrites).
  virtual void Settle(Transform& transform, std::uint32_t token) = 0;

 protected:
  ~ITransformDriver() = default;
};

// Told when a transform's world pose changes for the first time since it was last read (a collider
// whose body follows its object): a transform nobody moves costs its listeners nothing. Listeners of a
// transform form a list through the listener itself; a listener is on one transform at a time.
class WorldChangeListener {
 public:
  // Must not change any transform.
  virtual void WorldPoseChanged() = 0;

 protected:
  WorldChangeListener() = default;
  WorldChangeListener(const WorldChangeListener&) {}  // a copy is on no list
  WorldChangeListener& operator=(const WorldChangeListener&) { return *this; }
  virtual ~WorldChangeListener() = default;

 private:
  friend class Transform;
  WorldChangeListener* _nextListener = nullptr;
};

// Position, rotation and scale of a GameObject relative to its parent, and its place among its siblings.
// Axes: +X right, +Y up, +Z forward. Euler angles are degrees, applied Z, then X, then Y (roll, pitch,
// yaw), as scene files write them. A Transform owns its children's GameObjects, in sibling order.
//
// World values are cached: the world matrix, rotation and scale are computed once through the parent
// chain and kept until this transform or an ancestor changes (a dirty flag). A change marks the subtree
// dirty, stopping at transforms already dirty: a dirty transform's descendants are always dirty too,
// since a descendant is only cleaned by cleaning its ancestors first. Static scenery is therefore
// computed once, however often colliders and renderers ask.
//
// A driver may owe the transform its local values instead of writing them (a tween that turns an
// arrow every frame, where nothing but a renderer ever looks): the pose counts as changed at once, and
// the owed writes are made the moment anything reads or writes this transform or a descendant's world
// pose, so every reader sees exactly what writing at once would have left.
class Transform {
 public:
  explicit Transform(GameObject& owner);
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& GetGameObject() const { return _gameObject; }

  glm::vec3 LocalPosition() const {
    Settle();
    return _localPosition;
  }
  void SetLocalPosition(glm::vec3 position) {
    Settle();
    _localPosition = position;
    MarkWorldDirty();
  }
  glm::quat LocalRotation() const {
    Settle();
    return _localRotation;
  }
  void SetLocalRotation(glm::quat rotation);
  glm::vec3 LocalScale() const {
    Settle();
    return _localScale;
  }
  void SetLocalScale(glm::vec3 scale) {
    Settle();
    _localScale = scale;
    MarkWorldDirty();
  }
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);

  glm::vec3 Position() const;
  void SetPosition(glm::vec3 position);
  glm::quat Rotation() const;
  void SetRotation(glm::quat rotation);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);
  // World scale, ignoring the skew that rotated non-uniform parents cause.
  glm::vec3 LossyScale() const;
  void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);

  glm::vec3 Forward() const;
  glm::vec3 Right() const;
  glm::vec3 Up() const;
  // Turns so that Forward() points at target (no change when target is where we are).
  void LookAt(glm::vec3 target, glm::vec3 worldUp = glm::vec3(0, 1, 0));
  // Moves by a world-space offset.
  void Translate(glm::vec3 worldOffset) { SetPosition(Position() + worldOffset); }

  glm::mat4 LocalMatrix() const;
  const glm::mat4& LocalToWorldMatrix() const {
    if (_worldDirty) UpdateWorld();
    return _world.matrix;
  }
  glm::mat4 WorldToLocalMatrix() const;
  glm::vec3 TransformPoint(glm::vec3 localPoint) const;
  glm::vec3 InverseTransformPoint(glm::vec3 worldPoint) const;
  glm::vec3 TransformDirection(glm::vec3 localDirection) const;  // rotation only
  glm::vec3 InverseTransformDirection(glm::vec3 worldDirection) const;
  glm::vec3 TransformVector(glm::vec3 localVector) const;  // rotation and scale

  // Grows each time the world pose of this transform may have changed (its own change or an ancestor's).
  // Reading it takes the current pose as seen, so a caller that keeps the count and compares it later
  // (a collider syncing its body) never misses a change.
  std::uint64_t WorldChangeCount() const {
    if (_worldDirty) UpdateWorld();
    return _worldChanges;
  }

  // Told of the first change after each read (see WorldChangeListener); removed before it ends.
  void AddWorldChangeListener(WorldChangeListener& listener);
  void RemoveWorldChangeListener(WorldChangeListener& listener);

  // For a driver: it owes this transform writes, which it makes when Settle is called (a transform
  // owes writes to one driver at a time: settle the other first). `token` is the driver's own, kept
  // here for it (PendingToken) and handed back to Settle. Marks the world pose changed, as the writes would.
  void DeferWrites(ITransformDriver& driver, std::uint32_t token) {
    _pendingDriver = &driver;
    _pendingToken = token;
    MarkWorldDirty();
  }
  ITransformDriver* PendingDriver() const { return _pendingDriver; }
  std::uint32_t PendingToken() const { return _pendingToken; }
  // Makes the owed writes now (the accessors do it themselves).
  void Settle() const {
    if (_pendingDriver != nullptr) SettleOwedWrites();
  }

  Transform* Parent() const { return _parent; }
  Transform& Root();
  // Moves the object under `parent` (nullptr: a root of its scene) as the last sibling. With
  // worldPositionStays the world position, rotation and scale are kept, otherwise the local values.
  // Refused with an error in the log when parent is this transform or one of its descendants.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  bool IsChildOf(const Transform& ancestor) const;  // true for itself, like the usual engines

  int ChildCount() const { return static_cast<int>(_children.size()); }
  // 0 <= index < ChildCount(); throws std::out_of_range otherwise.
  Transform& GetChild(int index) const;
  // Index among the parent's children (or among its scene's roots).
  int SiblingIndex() const;
  // Clamped to the valid range.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A child by name, or by a path of names separated by '/' ("Body/Arm"); nullptr when not found.
  Transform* Find(std::string_view path) const;

 private:
  friend class GameObject;
  friend class Scene;

  // Ownership moves within the hierarchy.
  std::unique_ptr<GameObject> DetachChild(const GameObject& child);
  void AttachChild(std::unique_ptr<GameObject> child, int index);
  std::vector<std::unique_ptr<GameObject>>& Siblings() const;
  void SetParentLink(Transform* parent);
  void MarkWorldDirty();
  void UpdateWorld() const;
  void SettleOwedWrites() const;

  struct WorldPose {
    glm::mat4 matrix{1.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 lossyScale{1.f};
  };

  GameObject& _gameObject;
  Transform* _parent = nullptr;
  std::vector<std::unique_ptr<GameObject>> _children;
  glm::vec3 _localPosition{0.f};
  glm::quat _localRotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 _localScale{1.f};
  mutable WorldPose _world;
  mutable bool _worldDirty = true;
  std::uint64_t _worldChanges = 0;
  // Owed writes: dirty while they are, so every world read passes through UpdateWorld, which settles.
  ITransformDriver* _pendingDriver = nullptr;
  std::uint32_t _pendingToken = 0;
  WorldChangeListener* _listeners = nullptr;
};

}  // namespace engine
