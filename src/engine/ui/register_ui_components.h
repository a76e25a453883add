#pragma once

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

// Makes the UI components placeable in scene files. Fields (all optional):
//   "RectTransform" anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition ([x, y], canvas units);
//                   without anchoredPosition the object's "position" is where its pivot sits from the
//                   anchors' reference point. Put it first on its object, and on every object of a UI tree.
//   "Canvas"        referenceResolution [w, h], scaleMode (MatchWidthOrHeight|Expand|Shrink),
//                   matchWidthOrHeight, sortingOrder.
//   "Image"         color, raycastTarget, sprite, imageType (Simple|Filled), fillMethod
//                   (Horizontal|Vertical|Radial360), fillOrigin, fillAmount, fillClockwise.
//   "Text"          text, fontSize, alignment (UpperLeft ... LowerRight), color, raycastTarget.
//   "Button"        interactable.
//   "CanvasGroup"   alpha, interactable, blocksRaycasts, ignoreParentGroups.
//   "RectMask"      no fields.
//   "UiParticleBurst" count, lifetime, minSpeed, maxSpeed, gravity, spread, spin, size, startScale,
//                   endScale, fadeStart, color, sprites (see UiParticleBurst).
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine::ui
