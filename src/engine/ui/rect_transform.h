#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/not_copied.h"
#include "engine/ui/rect.h"

namespace engine {
class Transform;
class GameObject;
}  // namespace engine

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Image;
class RectMask;
class SafeArea;
class Text;

enum class Axis { Horizontal, Vertical };

// The layout of a UI element inside its parent's rectangle. Anchors (0..1 of the parent, min and max;
// (0,0) the lower-left corner, (1,1) the upper-right, (0.5,0.5) the centre) fix a point or a stretch of
// the parent; the size is the anchors' span plus sizeDelta; the pivot (0..1 of the element) is the point
// the anchored position places, relative to the anchors' reference point. All in canvas units.
//
// The object's Transform stays the truth for the position: its local position is the pivot's offset
// from the parent's pivot, so Transform and tween moves (world = screen pixels under a Canvas) work on
// UI elements, and AnchoredPosition reads back whatever they did. When the parent's rectangle changes
// (a new window size), the local position follows so that the anchored position stays.
//
// Add a RectTransform to every object of a UI tree, before its other UI components.
class RectTransform final : public ComponentOf<RectTransform> {
 public:
  RectTransform() = default;
  // A copy keeps the anchored position and forgets everything cached about its old place.
  RectTransform(const RectTransform& other);

  // The object's RectTransform, added when it has none.
  static RectTransform& Of(GameObject& object);

  glm::vec2 AnchorMin() const { return _anchorMin; }
  glm::vec2 AnchorMax() const { return _anchorMax; }
  // Anchor and pivot changes keep the anchored position.
  void SetAnchorMin(glm::vec2 anchor);
  void SetAnchorMax(glm::vec2 anchor);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  glm::vec2 Pivot() const { return _pivot; }
  void SetPivot(glm::vec2 pivot);
  glm::vec2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(glm::vec2 sizeDelta);
  // Makes the size along one axis `size` whatever the anchors span.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  glm::vec2 AnchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 position);
  // Anchors on the parent's corners, no size delta, no offset: the element covers its parent.
  void Stretch();

  // The element's rectangle around its pivot, in its own canvas units.
  Rect GetRect() const;
  glm::vec2 Size() const { return GetRect().Size(); }
  // Where the element is on the screen, in pixels, as of now.
  Rect ScreenRect() const;
  // The canvas this element belongs to (nullptr when it is not under one).
  Canvas* GetCanvas() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class UiLayout;

  struct Siblings {
    Image* image = nullptr;
    Text* text = nullptr;
    CanvasGroup* group = nullptr;
    RectMask* mask = nullptr;
    Canvas* canvas = nullptr;
    SafeArea* safeArea = nullptr;
    int componentCount = -1;
  };
  struct ScreenPlacement {
    glm::vec2 offset{0.f};
    glm::vec2 scale{1.f};
  };

  // The UI components beside this one, looked up again when the object's components changed.
  const Siblings& CachedSiblings();
  void InvalidateSiblings() { _siblings->componentCount = -1; }
  friend void ForgetUiSibling(Component& component);

  Canvas* OwnCanvas() const;
  const RectTransform* ParentRectTransform() const;
  Rect ParentRect() const;
  // Own rectangle for a parent of this size.
  Rect RectFor(glm::vec2 parentSize) const;
  // The anchors' reference point in the parent's space (relative to the parent's pivot).
  glm::vec2 ReferenceIn(const Rect& parentRect) const;
  // Brings the cached reference in line with the parent, moving the local position so the anchored
  // position stays.
  void SyncReference(const Rect& parentRect, const Transform* parent);
  void SyncWithParent();
  // After this element's rectangle changed: every element below brings its position in line.
  void PropagateToChildren();
  // The local position after such a sync, without doing it.
  glm::vec2 EffectiveLocalPosition() const;
  ScreenPlacement Placement() const;

  glm::vec2 _anchorMin{0.5f};
  glm::vec2 _anchorMax{0.5f};
  glm::vec2 _pivot{0.5f};
  glm::vec2 _sizeDelta{100.f};
  glm::vec2 _reference{0.f};
  const Transform* _referenceParent = nullptr;
  bool _hasReference = false;
  bool _keepAnchoredOnNextSync = false;
  NotCopied<Siblings> _siblings;
};

}  // namespace engine::ui
