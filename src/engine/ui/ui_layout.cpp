/*
 * Lays out the canvases' trees once per Build and answers pointer queries from the result. Build
 * starts each canvas at its root; Place records an element's draw command and hit, then calls
 * Visit for the children, which positions them and calls Place in turn. Position, scale, alpha and
 * clipping travel down in an Inherited value that is copied at each step, so siblings do not
 * affect one another. Later entries lie on top, which is why Raycast reads the hits backwards. The
 * hits hold plain element pointers from the last Build.
 */
#include "engine/ui/ui_layout.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::ui {

void UiLayout::Build(glm::vec2 screenSize, DrawList* drawList) {
  _drawList = drawList;
  _hits.clear();
  _dims.clear();
  if (_drawList != nullptr) {
    _drawList->commands.clear();
    _drawList->screenSize = screenSize;
  }
  // Sorted by sorting order, keeping the order of enabling among equals; there are only a few canvases.
  _canvases.assign(Canvas::All().begin(), Canvas::All().end());
  // An insertion sort on a copy of the list. The strict comparison keeps equals in order: sorting
  // orders 1, 0, 1 become 0, 1, 1 with the first 1 still ahead of the second.
  for (std::size_t i = 1; i < _canvases.size(); ++i) {
    Canvas* canvas = _canvases[i];
    std::size_t at = i;
    while (at > 0 && _canvases[at - 1]->SortingOrder() > canvas->SortingOrder()) {
      _canvases[at] = _canvases[at - 1];
      --at;
    }
    _canvases[at] = canvas;
  }

  for (Canvas* canvas : _canvases) {
    if (!canvas->IsActiveAndEnabled()) continue;
    RectTransform* root = canvas->GetGameObject().GetComponent<RectTransform>();
    if (root == nullptr) continue;
    canvas->ApplyScreen(screenSize);
    const float scale = Canvas::ScaleFactorFor(screenSize, canvas->ReferenceResolution(), canvas->ScaleMode(),
                                               canvas->MatchWidthOrHeight());
    // From here on lengths are in canvas units: a 1920 by 1080 screen at scale 2 gives 960 by 540,
    // and an inset of 60 pixels becomes 30.
    const glm::vec2 size = screenSize / scale;
    _canvasInsets = ScreenInsets{_insets.left / scale, _insets.top / scale, _insets.right / scale, _insets.bottom / scale};
    // The root's pivot sits at the screen's centre. The empty clip rectangle is not used while
    // clipped is false.
    const Inherited top{screenSize * 0.5f, glm::vec2(scale), Rect{}, false, 1.f, true};
    Place(*root, root->CachedSiblings(), Rect{-size * 0.5f, size * 0.5f}, top);
  }
  // The list belongs to the caller, so the pointer is not kept beyond the pass.
  _drawList = nullptr;
}

void UiLayout::Visit(RectTransform& element, const Rect& parentRect, const Transform* parent, const Inherited& above) {
  // Checking the object's own flag is enough, because the walk does not descend below an inactive
  // one.
  if (!element.GetGameObject().ActiveSelf()) return;
  const RectTransform::Siblings& siblings = element.CachedSiblings();
  // A canvas further down is a root of its own.
  if (siblings.canvas != nullptr) return;
  // Has to come before the sync and the position read below, since it may change anchors, size and
  // position.
  if (const SafeArea* area = siblings.safeArea; area != nullptr && area->Enabled()) area->Fit(element, _canvasInsets);
  // May move the Transform, so the local position is read afterwards.
  element.SyncReference(parentRect, parent);
  const Transform& transform = element.GetTransform();
  const glm::vec3 position = transform.LocalPosition();
  const glm::vec3 scale = transform.LocalScale();
  Inherited here = above;
  here.offset = above.offset + above.scale * glm::vec2(position.x, position.y);
  here.scale = above.scale * glm::vec2(scale.x, scale.y);
  Place(element, siblings, element.RectFor(parentRect.Size()), here);
}

void UiLayout::Place(RectTransform& element, const RectTransform::Siblings& siblings, const Rect& local,
                     Inherited here) {
  const glm::vec2 a = here.offset + here.scale * local.min;
  const glm::vec2 b = here.offset + here.scale * local.max;
  const Rect screen{glm::min(a, b), glm::max(a, b)};

  if (const CanvasGroup* group = siblings.group; group != nullptr && group->Enabled()) {
    if (group->IgnoreParentGroups()) {
      // Replaces the inherited values rather than combining them: under a parent at 0.5, a group
      // of 0.8 gives 0.8 here and 0.4 in the other branch.
      here.alpha = group->Alpha();
      here.blocksRaycasts = group->BlocksRaycasts();
    } else {
      here.alpha *= group->Alpha();
      here.blocksRaycasts = here.blocksRaycasts && group->BlocksRaycasts();
    }
    // Taken before this element adds its own hit, so its graphic and children are not dimmed by
    // it. With five hits listed so far, indices 0 to 4 lie beneath.
    if (group->DimsBeneath()) _dims.push_back(Dim{screen, here.clipRect, here.clipped, _hits.size()});
  }

  const Graphic* graphic = siblings.image != nullptr ? static_cast<const Graphic*>(siblings.image) : siblings.text;
  if (graphic != nullptr && graphic->Enabled()) {
    const Color color = graphic->GetColor();
    const float alpha = color.a * here.alpha;
    // A fully transparent graphic is not drawn but can still be hit, as the raycast check below
    // ignores alpha.
    if (_drawList != nullptr && alpha > 0.f) {
      DrawCommand& command = _drawList->commands.emplace_back();
      command.rect = screen;
      command.clipRect = here.clipRect;
      command.clipped = here.clipped;
      command.color = Color{color.r, color.g, color.b, alpha};
      command.graphic = graphic;
      if (const Image* image = siblings.image) {
        command.kind = image->Sprite().empty() ? DrawKind::Rectangle : DrawKind::Image;
        command.sprite = image->Sprite();
        command.imageType = image->Type();
        command.fillMethod = image->GetFillMethod();
        command.fillOrigin = image->FillOrigin();
        command.fillAmount = image->FillAmount();
        command.fillClockwise = image->FillClockwise();
      } else {
        command.kind = DrawKind::Text;
        command.text = siblings.text->GetText();
        // Scaled to pixels: size 40 at scale 0.5 becomes 20. The absolute value keeps the size
        // positive when the element is mirrored.
        command.fontSize = siblings.text->FontSize() * std::abs(here.scale.y);
        command.alignment = siblings.text->Alignment();
        command.outlineWidth = siblings.text->OutlineWidth() * std::abs(here.scale.y);
        const Color outline = siblings.text->OutlineColor();
        command.outlineColor = Color{outline.r, outline.g, outline.b, outline.a * alpha};
      }
    }
    if (graphic->RaycastTarget() && here.blocksRaycasts) {
      _hits.push_back(Hit{&element, screen, here.clipRect, here.clipped});
    }
  }

  // Applied after the element's own graphic, so a mask clips its descendants and not itself.
  // Nested masks can only narrow the area.
  if (const RectMask* mask = siblings.mask; mask != nullptr && mask->Enabled()) {
    here.clipRect = here.clipped ? here.clipRect.Intersect(screen) : screen;
    here.clipped = true;
  }

  const Transform& transform = element.GetTransform();
  for (int i = 0; i < transform.ChildCount(); ++i) {
    GameObject& child = transform.GetChild(i).GetGameObject();
    // A child without a RectTransform is skipped together with everything below it.
    if (RectTransform* childRect = child.GetComponent<RectTransform>()) Visit(*childRect, local, &transform, here);
  }
}

namespace {

// One active component with the interface is enough, on the hit object or on an ancestor up to and
// including its canvas, so a label inside such an element counts too.
bool PressedUnderDims(const GameObject& hit) {
  for (const GameObject* object = &hit; object != nullptr;) {
    for (int i = 0; i < object->ComponentCount(); ++i) {
      const Component& component = object->GetComponentAt(i);
      if (component.IsActiveAndEnabled() && dynamic_cast<const IPressedUnderDims*>(&component) != nullptr) return true;
    }
    // As the event system looks for handlers: up to the element's canvas.
    if (object->GetComponent<Canvas>() != nullptr) break;
    const Transform* parent = object->GetTransform().Parent();
    object = parent != nullptr ? &parent->GetGameObject() : nullptr;
  }
  return false;
}

}  // namespace

bool UiLayout::IsDimmed(std::size_t hitIndex, glm::vec2 screenPosition) const {
  for (const Dim& dim : _dims) {
    if (hitIndex >= dim.hitsBeneath || !dim.screenRect.Contains(screenPosition)) continue;
    // A dim cut off by a mask has no effect outside the part that shows.
    if (dim.clipped && !dim.clipRect.Contains(screenPosition)) continue;
    return true;
  }
  return false;
}

GameObject* UiLayout::Raycast(glm::vec2 screenPosition) const {
  // Tests before decrementing, so the unsigned index runs from the last hit to 0 and an empty list
  // ends at once.
  for (std::size_t i = _hits.size(); i-- > 0;) {
    const Hit& hit = _hits[i];
    if (!hit.screenRect.Contains(screenPosition)) continue;
    if (hit.clipped && !hit.clipRect.Contains(screenPosition)) continue;
    GameObject& object = hit.element->GetGameObject();
    // A button under an open popup's dim takes nothing; the press goes on down to what walks the town.
    if (IsDimmed(i, screenPosition) && !PressedUnderDims(object)) continue;
    return &object;
  }
  return nullptr;
}

}  // namespace engine::ui
