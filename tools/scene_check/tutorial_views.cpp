#include "tutorial_views.h"

#include <stdexcept>
#include <string>

namespace scene_gen {

namespace {

// How high over its place the world arrow turns, and how much larger than a machine's it is: it points
// at a spot on the ground the player has to find from across the street (or at a machine's arrow place,
// itself above the machine).
constexpr float WorldArrowHeight = 1.8f;
constexpr float WorldArrowScale = 1.4f;
// The picture over a button, in canvas units; its lower edge (the tip) stands at the arrow's place.
constexpr float UiArrowSize = 150.f;

Json& Child(Json& object, const std::string& name) {
  for (Json& child : object["children"]) {
    if (child.value("name", std::string()) == name) return child;
  }
  throw std::logic_error("the generator's town has no " + object.value("name", std::string()) + "/" + name);
}

Json& RootObject(Json& scene, const std::string& name) {
  for (Json& object : scene["objects"]) {
    if (object.value("name", std::string()) == name) return object;
  }
  throw std::logic_error("the generator's town has no " + name);
}

Json Pair(float x, float y) { return Json::array({Round(x), Round(y)}); }

Json WorldArrowTemplate() {
  Json arrow = Object("TutorialArrow");
  Json model = PrefabInstance("Arrow", "Arrow", {0.f, WorldArrowHeight, 0.f});
  model["scale"] = Vec({WorldArrowScale, WorldArrowScale, WorldArrowScale});
  AddChild(arrow, std::move(model));
  AddComponent(arrow, Json{{"type", "TutorialArrow"}, {"arrowTransform", Reference("Templates/TutorialArrow/Arrow")}});
  return arrow;
}

void UiArrows(Json& view) {
  const std::string path = "UI/TutorialView";
  AddComponent(view, Json{{"type", "RectTransform"},
                          {"anchorMin", Pair(0.f, 0.f)},
                          {"anchorMax", Pair(1.f, 1.f)},
                          {"sizeDelta", Pair(0.f, 0.f)}});
  AddComponent(view, Json{{"type", "TutorialView"}, {"tutorialUIArrowTemplate", Reference(path + "/TutorialUIArrowTemplate")}});
  Json& arrow = Child(view, "TutorialUIArrowTemplate");
  AddComponent(arrow, Json{{"type", "RectTransform"}, {"sizeDelta", Pair(0.f, 0.f)}});
  AddComponent(arrow, Json{{"type", "TutorialUIArrow"},
                           {"arrowTransform", Reference(path + "/TutorialUIArrowTemplate/ArrowImage")}});
  Json& image = Child(arrow, "ArrowImage");
  AddComponent(image, Json{{"type", "RectTransform"},
                           {"pivot", Pair(0.5f, 0.f)},
                           {"sizeDelta", Pair(UiArrowSize, UiArrowSize)}});
  // The presses go through to the button it points at.
  AddComponent(image, Json{{"type", "Image"}, {"sprite", "arrow_down"}, {"color", Json::array({1.f, 1.f, 1.f, 1.f})},
                           {"raycastTarget", false}});
}

}  // namespace

void AddTutorialToTown(Json& scene) {
  Json& templates = RootObject(scene, "Templates");
  Child(templates, "TutorialArrow") = WorldArrowTemplate();
  UiArrows(Child(RootObject(scene, "UI"), "TutorialView"));
}

}  // namespace scene_gen
