/*
 * Turns a scene object's local position, rotation and scale into a world pose on demand, and moves
 * objects within the hierarchy. The local setters settle writes a driver still owes, store the
 * value and mark the subtree dirty; the next world read computes the pose again, cleaning the
 * ancestors on the way. World setters convert their value into the parent's space and pass it to
 * the local setters. Reparenting hands ownership of the GameObject from one sibling list to
 * another and changes the parent link with it.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

constexpr glm::vec3 AxisX(1, 0, 0);
constexpr glm::vec3 AxisY(0, 1, 0);
constexpr glm::vec3 AxisZ(0, 0, 1);

// A quaternion product applies its rightmost factor first, so this rolls, pitches, then yaws.
// ToEulerDegrees relies on this exact order; change both together.
glm::quat FromEulerDegrees(glm::vec3 degrees) {
  const glm::vec3 radians = glm::radians(degrees);
  return glm::angleAxis(radians.y, AxisY) * glm::angleAxis(radians.x, AxisX) * glm::angleAxis(radians.z, AxisZ);
}

// std::fmod keeps the sign of its input, hence the added turn: -30 becomes 330, while 725 becomes
// 5.
float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.f);
  if (wrapped < 0.f) wrapped += 360.f;
  // -0.00001 wraps to 359.99999 in floats; snap what rounds to a full turn back to 0.
  return wrapped >= 359.9999f ? 0.f : wrapped;
}

// Inverse of FromEulerDegrees for the Y·X·Z order, read off the rotated axes.
glm::vec3 ToEulerDegrees(glm::quat rotation) {
  const glm::vec3 forward = rotation * AxisZ;
  const glm::vec3 right = rotation * AxisX;
  const glm::vec3 up = rotation * AxisY;
  // With this rotation order forward.y is -sin(pitch). The clamp keeps a rounding error just past
  // 1 from making asin return NaN. Pitch comes out within ±90 degrees, so angles need not read
  // back as they were set: (120, 0, 0) returns as (60, 180, 180), the same rotation.
  const float pitch = std::asin(std::clamp(-forward.y, -1.f, 1.f));
  float yaw;
  float roll;
  if (std::abs(forward.y) < 0.99999f) {
    yaw = std::atan2(forward.x, forward.z);
    roll = std::atan2(right.y, up.y);
  } else {
    // Looking straight up or down: yaw and roll turn about the same axis; put it all in yaw.
    yaw = std::atan2(-right.z, right.x);
    roll = 0.f;
  }
  const glm::vec3 degrees = glm::degrees(glm::vec3(pitch, yaw, roll));
  return {Wrap360(degrees.x), Wrap360(degrees.y), Wrap360(degrees.z)};
}

// A parent scaled to nearly zero has no usable inverse scale; 0 keeps infinities and NaN out of
// the local scale.
float SafeDivide(float value, float by) { return std::abs(by) > 1e-12f ? value / by : 0.f; }

}  // namespace

Transform::Transform(GameObject& owner) : _gameObject(owner) {}

Transform::~Transform() {
  // A driver links its writes to the object's life and settles them when it ends; never left owing.
  Settle();
}

// Pushes onto the front of the list. The listener must not be on a list already, since its only
// link is overwritten here.
void Transform::AddWorldChangeListener(WorldChangeListener& listener) {
  listener._nextListener = _listeners;
  _listeners = &listener;
}

// Walks the links rather than the listeners, so the head is unlinked like any other entry. A
// listener that is not on the list is ignored.
void Transform::RemoveWorldChangeListener(WorldChangeListener& listener) {
  for (WorldChangeListener** link = &_listeners; *link != nullptr; link = &(*link)->_nextListener) {
    if (*link != &listener) continue;
    *link = listener._nextListener;
    listener._nextListener = nullptr;
    return;
  }
}

void Transform::SettleOwedWrites() const {
  ITransformDriver* driver = _pendingDriver;
  const std::uint32_t token = _pendingToken;
  // Never a const object: every transform is a member of its GameObject.
  auto& self = const_cast<Transform&>(*this);
  // Cleared first: the driver writes through the setters, which must not settle again.
  self._pendingDriver = nullptr;
  self._pendingToken = 0;
  driver->Settle(self, token);
}

void Transform::MarkWorldDirty() {
  if (_worldDirty) {
    // Already dirty, so is the whole subtree; a caller that read the count since sees a new one anyway,
    // because reading it cleaned this transform.
    return;
  }
  // Flag and count are set before the listeners hear of the change, and this transform's listeners
  // hear before its children are marked.
  _worldDirty = true;
  ++_worldChanges;
  for (WorldChangeListener* listener = _listeners; listener != nullptr; listener = listener->_nextListener) {
    listener->WorldPoseChanged();
  }
  for (const auto& child : _children) child->GetTransform().MarkWorldDirty();
}

void Transform::UpdateWorld() const {
  // Owed writes must land before the local values are read. Their setters call MarkWorldDirty,
  // which returns at once because this transform is still dirty.
  Settle();
  const glm::mat4 local = LocalMatrix();
  if (_parent == nullptr) {
    _world.matrix = local;
    _world.rotation = _localRotation;
    _world.lossyScale = _localScale;
  } else {
    // This call also cleans the parent, which is why its cached rotation and scale can be read
    // directly below.
    const glm::mat4& parentMatrix = _parent->LocalToWorldMatrix();
    _world.matrix = parentMatrix * local;
    // Normalizing at each level keeps rounding errors from building up down a deep chain.
    _world.rotation = glm::normalize(_parent->_world.rotation * _localRotation);
    _world.lossyScale = _parent->_world.lossyScale * _localScale;
  }
  _worldDirty = false;
}

void Transform::SetParentLink(Transform* parent) {
  _parent = parent;
  // Dirty already or not, a new parent is a new pose: count it even when nobody looked in between.
  if (_worldDirty) ++_worldChanges;
  MarkWorldDirty();
}

void Transform::SetLocalRotation(glm::quat rotation) {
  // Settling first lets the new value win; otherwise an older owed write would overwrite it at the
  // next read.
  Settle();
  _localRotation = glm::normalize(rotation);
  MarkWorldDirty();
}

glm::vec3 Transform::LocalEulerAngles() const { return ToEulerDegrees(LocalRotation()); }

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
  Settle();
  _localRotation = FromEulerDegrees(degrees);
  MarkWorldDirty();
}

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorldMatrix()[3]); }

void Transform::SetPosition(glm::vec3 position) {
  if (_parent == nullptr) {
    SetLocalPosition(position);
  } else {
    // The parent's inverse matrix takes the world point into the parent's space, where local
    // positions are measured.
    SetLocalPosition(glm::vec3(_parent->WorldToLocalMatrix() * glm::vec4(position, 1.f)));
  }
}

glm::quat Transform::Rotation() const {
  if (_worldDirty) UpdateWorld();
  return _world.rotation;
}

void Transform::SetRotation(glm::quat rotation) {
  if (_parent == nullptr) {
    SetLocalRotation(rotation);
  } else {
    // World rotation is parent * local, so local is inverse(parent) * world.
    SetLocalRotation(glm::inverse(_parent->Rotation()) * rotation);
  }
}

glm::vec3 Transform::EulerAngles() const { return ToEulerDegrees(Rotation()); }

void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(FromEulerDegrees(degrees)); }

glm::vec3 Transform::LossyScale() const {
  if (_worldDirty) UpdateWorld();
  return _world.lossyScale;
}

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

glm::vec3 Transform::Forward() const { return Rotation() * AxisZ; }

glm::vec3 Transform::Right() const { return Rotation() * AxisX; }

glm::vec3 Transform::Up() const { return Rotation() * AxisY; }

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
  const glm::vec3 direction = target - Position();
  if (glm::dot(direction, direction) < 1e-12f) return;
  const glm::vec3 forward = glm::normalize(direction);
  glm::vec3 up = worldUp;
  // An up along the view direction leaves the roll undefined; any other up will do.
  if (glm::length(glm::cross(up, forward)) < 1e-6f) up = std::abs(forward.z) < 0.9f ? AxisZ : AxisX;
  const glm::vec3 right = glm::normalize(glm::cross(up, forward));
  const glm::vec3 trueUp = glm::cross(forward, right);
  // The matrix columns are the images of X, Y and Z, so the rotation carries Z onto the view
  // direction.
  SetRotation(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

glm::mat4 Transform::LocalMatrix() const {
  Settle();
  glm::mat4 matrix = glm::translate(glm::mat4(1.f), _localPosition);
  matrix *= glm::mat4_cast(_localRotation);
  return glm::scale(matrix, _localScale);
}

// The inverse is not cached: each call computes it again, so keep the result when converting many
// points.
glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::TransformPoint(glm::vec3 localPoint) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(localPoint, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 worldPoint) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(worldPoint, 1.f));
}

glm::vec3 Transform::TransformDirection(glm::vec3 localDirection) const { return Rotation() * localDirection; }

glm::vec3 Transform::InverseTransformDirection(glm::vec3 worldDirection) const {
  return glm::inverse(Rotation()) * worldDirection;
}

glm::vec3 Transform::TransformVector(glm::vec3 localVector) const {
  // A w of 0 leaves the translation out.
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(localVector, 0.f));
}

Transform& Transform::Root() {
  Transform* root = this;
  while (root->_parent != nullptr) root = root->_parent;
  return *root;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* at = this; at != nullptr; at = at->_parent) {
    if (at == &ancestor) return true;
  }
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  // IsChildOf counts the transform itself, so one test refuses both cases. A cycle would make the
  // walks up the parent chain endless.
  if (parent != nullptr && parent->IsChildOf(*this)) {
    Log::Error("Cannot move " + _gameObject.Name() + " under itself or one of its children");
    return;
  }
  // Read before detaching, because the old parent's contribution is gone once the link is cut.
  const glm::vec3 worldPosition = Position();
  const glm::quat worldRotation = Rotation();
  const glm::vec3 worldScale = LossyScale();

  Scene& scene = _gameObject.GetScene();
  // This pointer is the object's sole owner during the move; this transform is a member of that
  // object and lives only as long as it does.
  std::unique_ptr<GameObject> owned = _parent != nullptr ? _parent->DetachChild(_gameObject) : scene.DetachRoot(_gameObject);
  if (parent != nullptr) {
    parent->AttachChild(std::move(owned), parent->ChildCount());
  } else {
    scene.AttachRoot(std::move(owned), scene.RootCount());
  }

  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    // A world scale of 2 under a parent scaled by 4 gives a local scale of 0.5.
    const glm::vec3 parentScale = parent != nullptr ? parent->LossyScale() : glm::vec3(1.f);
    SetLocalScale({SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                   SafeDivide(worldScale.z, parentScale.z)});
  }
  _gameObject.RefreshActiveInHierarchy();
}

Transform& Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) {
    throw std::out_of_range("Transform::GetChild: index " + std::to_string(index) + " of " +
                            std::to_string(ChildCount()));
  }
  return _children[static_cast<std::size_t>(index)]->GetTransform();
}

// Lets the sibling methods treat children and scene roots alike.
std::vector<std::unique_ptr<GameObject>>& Transform::Siblings() const {
  if (_parent != nullptr) return _parent->_children;
  return _gameObject.GetScene()._roots;
}

int Transform::SiblingIndex() const {
  const auto& siblings = Siblings();
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == &_gameObject) return static_cast<int>(i);
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto& siblings = Siblings();
  const int last = static_cast<int>(siblings.size()) - 1;
  const int to = std::clamp(index, 0, last);
  const int from = SiblingIndex();
  if (from == to) return;
  auto begin = siblings.begin();
  if (from < to) {
    // Moving shifts the entries between and keeps their order: A B C D with 0 to 2 becomes B C A
    // D. The other branch, with 3 to 1, gives A D B C.
    std::rotate(begin + from, begin + from + 1, begin + to + 1);
  } else {
    std::rotate(begin + to, begin + from, begin + from + 1);
  }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size()) - 1); }

// Follows the first child with a matching name at each level and does not go back: if two children
// are called "Body" and only the second has "Arm", "Body/Arm" yields nullptr. An empty path also
// yields nullptr, and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const auto& child : at->_children) {
      if (child->Name() == name) {
        next = &child->GetTransform();
        break;
      }
    }
    if (next == nullptr) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<Transform*>(at);
}

std::unique_ptr<GameObject> Transform::DetachChild(const GameObject& child) {
  for (auto it = _children.begin(); it != _children.end(); ++it) {
    if (it->get() != &child) continue;
    // Moved out before the erase, which would otherwise destroy the object along with its slot.
    std::unique_ptr<GameObject> owned = std::move(*it);
    _children.erase(it);
    owned->_transform.SetParentLink(nullptr);
    return owned;
  }
  throw std::logic_error("Transform::DetachChild: not a child");
}

void Transform::AttachChild(std::unique_ptr<GameObject> child, int index) {
  child->_transform.SetParentLink(this);
  child->_scene = nullptr;
  // An index equal to ChildCount() appends, as SetParent does; values outside the range go to the
  // nearest end.
  const auto at = static_cast<std::size_t>(std::clamp(index, 0, ChildCount()));
  _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(at), std::move(child));
}

}  // namespace engine
