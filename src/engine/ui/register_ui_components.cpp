/*
 * Reads the fields of UI components from scene files and applies them through the components'
 * setters. The readers pass the component's present value as the fallback, so an omitted field
 * leaves its default standing, and numbers with a limited range are checked before they are set.
 * RegisterUiComponents ties the type names used in scene files to these readers; ReadGraphic holds
 * what images and texts share.
 */
#include "engine/ui/register_ui_components.h"

#include "engine/core/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_particle_burst.h"

namespace engine::ui {

namespace {

// Accepts both ends, so 0 and 1 pass and 1.2 is reported. The condition is written as a negated
// range because a NaN fails both comparisons and is thereby caught too; the other float checks
// here do the same.
float UnitInterval(const SceneReader& reader, std::string_view field, float fallback) {
  const float value = reader.GetFloat(field, fallback);
  if (!(value >= 0.f && value <= 1.f)) reader.Fail(field, "must be between 0 and 1");
  return value;
}

void ReadRectTransform(const SceneReader& reader, RectTransform& rect) {
  // Anchors and pivot keep the anchored position, so the position set last is the one that holds.
  rect.SetAnchors(reader.GetVec2("anchorMin", rect.AnchorMin()), reader.GetVec2("anchorMax", rect.AnchorMax()));
  rect.SetPivot(reader.GetVec2("pivot", rect.Pivot()));
  // The size delta does not affect the element's own reference point, so its place after the
  // anchors and pivot leaves the position untouched.
  rect.SetSizeDelta(reader.GetVec2("sizeDelta", rect.SizeDelta()));
  // Tested with Has because setting a fallback of (0, 0) would wipe out the position the object's
  // Transform already has.
  if (reader.Has("anchoredPosition")) rect.SetAnchoredPosition(reader.GetVec2("anchoredPosition", {0.f, 0.f}));
}

void ReadCanvas(const SceneReader& reader, Canvas& canvas) {
  const glm::vec2 resolution = reader.GetVec2("referenceResolution", canvas.ReferenceResolution());
  // Both axes must be positive: [1920, 0] is reported just as [0, 0] is.
  if (!(resolution.x > 0.f && resolution.y > 0.f)) reader.Fail("referenceResolution", "must be greater than 0");
  canvas.SetReferenceResolution(resolution);
  canvas.SetScaleMode(reader.GetEnum("scaleMode",
                                     {{"MatchWidthOrHeight", CanvasScaleMode::MatchWidthOrHeight},
                                      {"Expand", CanvasScaleMode::Expand},
                                      {"Shrink", CanvasScaleMode::Shrink}},
                                     canvas.ScaleMode()));
  // Read and checked whatever the scale mode is, so a bad value is reported even in a mode other
  // than MatchWidthOrHeight.
  canvas.SetMatchWidthOrHeight(UnitInterval(reader, "matchWidthOrHeight", canvas.MatchWidthOrHeight()));
  canvas.SetSortingOrder(reader.GetInt("sortingOrder", canvas.SortingOrder()));
}

// Called first by ReadImage and ReadText, so both accept these two fields under the same names.
// Fields added here become available to both.
void ReadGraphic(const SceneReader& reader, Graphic& graphic) {
  graphic.SetColor(reader.GetColor("color", graphic.GetColor()));
  graphic.SetRaycastTarget(reader.GetBool("raycastTarget", graphic.RaycastTarget()));
}

void ReadImage(const SceneReader& reader, Image& image) {
  ReadGraphic(reader, image);
  image.SetSprite(reader.GetString("sprite", image.Sprite()));
  // "type" names the component itself in a scene file.
  image.SetType(reader.GetEnum("imageType", {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}}, image.Type()));
  // The fill fields are read for Simple images as well, so a scene can prepare them before the
  // type is switched to Filled in code.
  image.SetFillMethod(reader.GetEnum("fillMethod",
                                     {{"Horizontal", FillMethod::Horizontal},
                                      {"Vertical", FillMethod::Vertical},
                                      {"Radial360", FillMethod::Radial360}},
                                     image.GetFillMethod()));
  const int origin = reader.GetInt("fillOrigin", image.FillOrigin());
  // The range is the same for the three fill methods; the check does not depend on which one was
  // chosen.
  if (origin < 0 || origin > 3) reader.Fail("fillOrigin", "must be 0 to 3");
  image.SetFillOrigin(origin);
  image.SetFillAmount(UnitInterval(reader, "fillAmount", image.FillAmount()));
  image.SetFillClockwise(reader.GetBool("fillClockwise", image.FillClockwise()));
}

void ReadText(const SceneReader& reader, Text& text) {
  ReadGraphic(reader, text);
  text.SetText(reader.GetString("text", text.GetText()));
  const float fontSize = reader.GetFloat("fontSize", text.FontSize());
  // Zero is refused here, unlike for the outline below, where 0 stands for no rim.
  if (!(fontSize > 0.f)) reader.Fail("fontSize", "must be greater than 0");
  text.SetFontSize(fontSize);
  text.SetAlignment(reader.GetEnum("alignment",
                                   {{"UpperLeft", TextAlignment::UpperLeft},
                                    {"UpperCenter", TextAlignment::UpperCenter},
                                    {"UpperRight", TextAlignment::UpperRight},
                                    {"MiddleLeft", TextAlignment::MiddleLeft},
                                    {"MiddleCenter", TextAlignment::MiddleCenter},
                                    {"MiddleRight", TextAlignment::MiddleRight},
                                    {"LowerLeft", TextAlignment::LowerLeft},
                                    {"LowerCenter", TextAlignment::LowerCenter},
                                    {"LowerRight", TextAlignment::LowerRight}},
                                   text.Alignment()));
  const float outline = reader.GetFloat("outline", text.OutlineWidth());
  // The upper end is excluded: 99.5 passes and 100 is reported.
  if (!(outline >= 0.f && outline < 100.f)) reader.Fail("outline", "must be between 0 and 100");
  // Width and colour go through one setter, so the present colour is the fallback; a scene that
  // gives just a width keeps the default rim colour.
  text.SetOutline(outline, reader.GetColor("outlineColor", text.OutlineColor()));
}

void ReadButton(const SceneReader& reader, Button& button) {
  button.SetInteractable(reader.GetBool("interactable", button.Interactable()));
}

void ReadCanvasGroup(const SceneReader& reader, CanvasGroup& group) {
  // The layout multiplies alphas down the tree, so two nested groups of 0.5 show their content at
  // 0.25. Keeping the value within 0 and 1 means a group can fade what it inherits but not
  // brighten it.
  group.SetAlpha(UnitInterval(reader, "alpha", group.Alpha()));
  group.SetInteractable(reader.GetBool("interactable", group.Interactable()));
  group.SetBlocksRaycasts(reader.GetBool("blocksRaycasts", group.BlocksRaycasts()));
  group.SetIgnoreParentGroups(reader.GetBool("ignoreParentGroups", group.IgnoreParentGroups()));
}

}  // namespace

// The strings are part of the scene format: renaming one breaks the scenes that use it. A new UI
// component needs a line here before scene files can name it.
void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register<RectTransform>("RectTransform", ReadRectTransform);
  registry.Register<Canvas>("Canvas", ReadCanvas);
  registry.Register<Image>("Image", ReadImage);
  registry.Register<Text>("Text", ReadText);
  registry.Register<UiParticleBurst>("UiParticleBurst", UiParticleBurst::ReadSceneFields);
  registry.Register<Button>("Button", ReadButton);
  registry.Register<CanvasGroup>("CanvasGroup", ReadCanvasGroup);
  // Registered without a reader, as it has no fields to set.
  registry.Register<RectMask>("RectMask");
  registry.Register<SafeArea>("SafeArea", [](const SceneReader& reader, SafeArea& area) {
    const float margin = reader.GetFloat("margin", area.Margin());
    // SetMargin would silently turn a negative margin into 0; checking first gets the mistake
    // reported instead. The margin is in canvas units, and 1000 itself is refused.
    if (!(margin >= 0.f && margin < 1000.f)) reader.Fail("margin", "must be between 0 and 1000");
    area.SetMargin(margin);
  });
}

}  // namespace engine::ui
