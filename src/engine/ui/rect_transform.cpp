/*
 * Works out a UI element's rectangle from its parent's rectangle, the anchors, the pivot and the
 * size delta, and keeps the Transform's local position in step with it. The local position is the
 * anchors' reference point plus the anchored position; the reference last applied is cached with
 * the parent it belongs to, so a sync can move the element by the difference alone. Changes of
 * anchors, pivot or size push the new rectangle down to the children. An object with a Canvas of
 * its own is a root: its rectangle comes from the canvas and it uses no reference point.
 */
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

namespace {
glm::vec2 Xy(glm::vec3 value) { return {value.x, value.y}; }
}  // namespace

// _referenceParent stays null, so the first sync under a parent takes the new-parent branch. The
// copied _reference tells that branch how far to move: with an old reference of 50, a local x of
// 60 and a new reference of 200, local x becomes 210 and the anchored x is still 10.
RectTransform::RectTransform(const RectTransform& other)
    : ComponentOf<RectTransform>(other),
      _anchorMin(other._anchorMin),
      _anchorMax(other._anchorMax),
      _pivot(other._pivot),
      _sizeDelta(other._sizeDelta),
      _reference(other._reference),
      _hasReference(other._hasReference),
      _keepAnchoredOnNextSync(other._hasReference) {}

RectTransform& RectTransform::Of(GameObject& object) {
  if (RectTransform* existing = object.GetComponent<RectTransform>()) return *existing;
  return object.AddComponent<RectTransform>();
}

const RectTransform::Siblings& RectTransform::CachedSiblings() {
  GameObject& object = GetGameObject();
  Siblings& siblings = *_siblings;
  const int count = object.ComponentCount();
  // The component count is the cache's key, and -1 matches no real count. A swap that leaves the
  // count the same goes unnoticed here, which is what InvalidateSiblings is for.
  if (siblings.componentCount == count) return siblings;
  siblings = Siblings{};
  siblings.componentCount = count;
  for (int i = 0; i < count; ++i) {
    Component& component = object.GetComponentAt(i);
    if (component.IsDestroying()) continue;
    // The first Image or Text in component order wins and the other is not cached, so an element
    // has one graphic for the layout.
    if (siblings.image == nullptr && siblings.text == nullptr) {
      siblings.image = dynamic_cast<Image*>(&component);
      if (siblings.image == nullptr) siblings.text = dynamic_cast<Text*>(&component);
    }
    if (siblings.group == nullptr) siblings.group = dynamic_cast<CanvasGroup*>(&component);
    if (siblings.mask == nullptr) siblings.mask = dynamic_cast<RectMask*>(&component);
    if (siblings.canvas == nullptr) siblings.canvas = dynamic_cast<Canvas*>(&component);
    if (siblings.safeArea == nullptr) siblings.safeArea = dynamic_cast<SafeArea*>(&component);
  }
  return siblings;
}

Canvas* RectTransform::OwnCanvas() const { return GetGameObject().GetComponent<Canvas>(); }

const RectTransform* RectTransform::ParentRectTransform() const {
  const Transform* parent = GetTransform().Parent();
  // A canvas object counts as parentless even when its Transform has a parent.
  if (parent == nullptr || OwnCanvas() != nullptr) return nullptr;
  return parent->GetGameObject().GetComponent<RectTransform>();
}

Rect RectTransform::ParentRect() const {
  const RectTransform* parent = ParentRectTransform();
  return parent != nullptr ? parent->GetRect() : Rect{};
}

// The result is relative to the pivot, which sits at the origin. For a parent 800 wide, anchors
// 0.25 to 0.75 and a size delta of -20, the width is 380; a pivot of 0.5 gives -190 to 190.
Rect RectTransform::RectFor(glm::vec2 parentSize) const {
  const glm::vec2 size = (_anchorMax - _anchorMin) * parentSize + _sizeDelta;
  const glm::vec2 min = -_pivot * size;
  return Rect{min, min + size};
}

Rect RectTransform::GetRect() const {
  if (const Canvas* canvas = OwnCanvas()) return canvas->CanvasRect();
  return RectFor(ParentRect().Size());
}

// The pivot picks the point between the two anchors. In a parent from -400 to 400 with anchors 0
// and 1, a pivot of 0.25 gives -200; when both anchors coincide the pivot has no effect.
glm::vec2 RectTransform::ReferenceIn(const Rect& parentRect) const {
  const glm::vec2 size = parentRect.Size();
  const glm::vec2 low = parentRect.min + _anchorMin * size;
  const glm::vec2 high = parentRect.min + _anchorMax * size;
  return low + (high - low) * _pivot;
}

void RectTransform::SyncReference(const Rect& parentRect, const Transform* parent) {
  const glm::vec2 current = ReferenceIn(parentRect);
  Transform& transform = GetTransform();
  const auto shift = [&transform](glm::vec2 by) {
    if (by == glm::vec2(0.f)) return;
    glm::vec3 position = transform.LocalPosition();
    position.x += by.x;
    position.y += by.y;
    transform.SetLocalPosition(position);
  };
  // Here the cached reference says nothing about the present parent, so it is replaced and the
  // position is left alone, except for a copy.
  if (!_hasReference || _referenceParent != parent) {
    // A new parent (or a fresh copy) keeps where the Transform put it, unless the copy must keep its
    // anchored position.
    if (_hasReference && _keepAnchoredOnNextSync) shift(current - _reference);
    _reference = current;
    _referenceParent = parent;
    _hasReference = true;
    _keepAnchoredOnNextSync = false;
    return;
  }
  // Same parent, but its rectangle changed: moving by the difference keeps the anchored position.
  // If the reference goes from 100 to 150, a local x of 110 becomes 160.
  if (current != _reference) {
    shift(current - _reference);
    _reference = current;
  }
}

glm::vec2 RectTransform::AnchoredPosition() const {
  const glm::vec2 local = Xy(GetTransform().LocalPosition());
  if (OwnCanvas() != nullptr) return local;
  // Until the next sync the local position is still measured from the cached reference, even if
  // the parent has been resized meanwhile. Subtracting a freshly computed reference would give a
  // wrong offset.
  if (_hasReference && (_keepAnchoredOnNextSync || _referenceParent == GetTransform().Parent())) {
    return local - _reference;
  }
  return local - ReferenceIn(ParentRect());
}

glm::vec2 RectTransform::EffectiveLocalPosition() const {
  if (OwnCanvas() != nullptr) return Xy(GetTransform().LocalPosition());
  return AnchoredPosition() + ReferenceIn(ParentRect());
}

void RectTransform::SyncWithParent() {
  if (OwnCanvas() == nullptr) SyncReference(ParentRect(), GetTransform().Parent());
}

// The walk goes on below a child that did not move, because its size may still have changed
// through its anchors. It stops at nested canvases and at children without a RectTransform.
void RectTransform::PropagateToChildren() {
  const Rect rect = GetRect();
  const Transform& transform = GetTransform();
  for (int i = 0; i < transform.ChildCount(); ++i) {
    RectTransform* child = transform.GetChild(i).GetGameObject().GetComponent<RectTransform>();
    if (child == nullptr || child->OwnCanvas() != nullptr) continue;
    child->SyncReference(rect, &transform);
    child->PropagateToChildren();
  }
}

void RectTransform::Awake() {
  // A copy made by Instantiate takes its place under its new parent here.
  SyncWithParent();
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
  if (sizeDelta == _sizeDelta) return;
  _sizeDelta = sizeDelta;
  // The element's own position needs no change, since the size delta plays no part in its
  // reference point; the children's reference points do depend on its rectangle.
  PropagateToChildren();
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  Transform& transform = GetTransform();
  glm::vec3 local = transform.LocalPosition();
  if (OwnCanvas() == nullptr) {
    // Syncing first makes _reference valid for the current parent and its size. Only x and y are
    // then overwritten, so z survives.
    SyncReference(ParentRect(), transform.Parent());
    local = transform.LocalPosition();
    local.x = _reference.x + position.x;
    local.y = _reference.y + position.y;
  } else {
    local.x = position.x;
    local.y = position.y;
  }
  transform.SetLocalPosition(local);
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) { SetAnchors(anchor, _anchorMax); }

void RectTransform::SetAnchorMax(glm::vec2 anchor) { SetAnchors(_anchorMin, anchor); }

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  // Must be read before the anchors change, because without a valid cached reference it is
  // computed from them.
  const glm::vec2 anchored = AnchoredPosition();
  _anchorMin = min;
  _anchorMax = max;
  // Dropping the reference makes the next sync adopt the new one without shifting. In a parent
  // from -100 to 100, moving point anchors from 0.5 to 1 with an anchored x of 10 takes local x
  // from 10 to 110.
  _hasReference = false;
  _keepAnchoredOnNextSync = false;
  SetAnchoredPosition(anchored);
  PropagateToChildren();
}

void RectTransform::SetPivot(glm::vec2 pivot) {
  const glm::vec2 anchored = AnchoredPosition();
  _pivot = pivot;
  _hasReference = false;
  _keepAnchoredOnNextSync = false;
  SetAnchoredPosition(anchored);
  // Children measure from this element's pivot, so they have to follow even though the size is the
  // same.
  PropagateToChildren();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = axis == Axis::Horizontal ? 0 : 1;
  const glm::vec2 parentSize = ParentRect().Size();
  glm::vec2 sizeDelta = _sizeDelta;
  // Solves the size formula for the delta: a wanted size of 300 with anchors 0 to 0.5 in a parent
  // of 400 gives 100.
  sizeDelta[i] = size - (_anchorMax[i] - _anchorMin[i]) * parentSize[i];
  SetSizeDelta(sizeDelta);
}

void RectTransform::Stretch() {
  SetAnchors({0.f, 0.f}, {1.f, 1.f});
  SetSizeDelta(glm::vec2(0.f));
  // SetAnchors preserved the old offset, so it has to be cleared separately.
  SetAnchoredPosition({0.f, 0.f});
}

RectTransform::ScreenPlacement RectTransform::Placement() const {
  if (const Canvas* canvas = OwnCanvas()) {
    const float scale = canvas->ScaleFactor();
    return ScreenPlacement{canvas->ScreenSize() * 0.5f, glm::vec2(scale)};
  }
  const Transform& transform = GetTransform();
  const RectTransform* parent = ParentRectTransform();
  if (parent == nullptr) return ScreenPlacement{Xy(transform.Position()), Xy(transform.LossyScale())};
  const ScreenPlacement base = parent->Placement();
  // Ancestor scale applies to the offset as well: a base offset of 960, a scale of 2 and a
  // position of 50 give 1060.
  return ScreenPlacement{base.offset + base.scale * EffectiveLocalPosition(),
                         base.scale * Xy(transform.LocalScale())};
}

Rect RectTransform::ScreenRect() const {
  const ScreenPlacement placement = Placement();
  const Rect local = GetRect();
  const glm::vec2 a = placement.offset + placement.scale * local.min;
  const glm::vec2 b = placement.offset + placement.scale * local.max;
  // A negative scale swaps the corners, so they are put back in order.
  return Rect{glm::min(a, b), glm::max(a, b)};
}

Canvas* RectTransform::GetCanvas() const {
  for (const Transform* at = &GetTransform(); at != nullptr; at = at->Parent()) {
    if (Canvas* canvas = at->GetGameObject().GetComponent<Canvas>()) return canvas;
  }
  return nullptr;
}

void RectTransform::OnDestroy() { UiSystem::NotifyDestroyed(GetGameObject()); }

}  // namespace engine::ui
