/*
 * Attaches the game's view components to JSON object trees that have already been built, filling
 * their fields with references to other objects, colours and sizes. Both entry points edit the
 * caller's data in place: one looks prefabs up by name in the map, the other starts from a root
 * object of a scene. From there a slash-separated path leads to the nested object that gets the
 * component. The objects must therefore exist under the expected names beforehand, since a missing
 * prefab, root or child ends in an exception, and edits made before it stay.
 */
#include "world_components.h"

#include <stdexcept>
#include <string_view>

#include "game/building/building_interaction_area_view.h"
#include "game/building/building_view.h"
#include "game/interaction_area/delayed_interaction_area_view.h"

namespace scene_gen {

namespace {

// The child at `path` ("Area/PurchaseInfo") of an object node.
Json& At(Json& object, std::string_view path) {
  // A pointer, because the walk has to move to another node at each step and a reference can't be
  // reseated. An empty path returns the object itself.
  Json* at = &object;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    // For "Area/PurchaseInfo" the slash is at 4, so the name is "Area" and "PurchaseInfo" remains.
    // The next round finds no slash, and substr with npos takes the whole rest.
    const std::string_view name = path.substr(0, slash);
    Json* next = nullptr;
    for (Json& child : (*at)["children"]) {
      // The loop runs on after a match, so among children of the same name the last one wins.
      if (child.value("name", std::string()) == name) next = &child;
    }
    if (next == nullptr) throw std::logic_error("the generator has no object " + std::string(name));
    at = next;
    // The npos case needs its own branch: npos + 1 wraps to 0, which would keep the path as it is
    // and never empty it.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return *at;
}

// Searches the top level of the scene only and returns the first match; At goes deeper from there.
Json& RootObject(Json& scene, std::string_view name) {
  for (Json& object : scene["objects"]) {
    if (object.value("name", std::string()) == name) return object;
  }
  throw std::logic_error("the generator's town has no " + std::string(name));
}

Json Label(float height, const char* color) {
  return Json{{"type", "WorldLabel"}, {"text", ""}, {"color", color}, {"height", height}, {"outline", true}};
}

// A delayed area starts empty; its fill grows while the character waits.
void EmptyFill(Json& fill) { fill["components"][0]["fillAmount"] = 0.f; }

void Building(Json& building) {
  using Game::Building::BuildingView;
  using AreaView = Game::Building::BuildingInteractionAreaView;
  // Keys made from member pointers stop compiling when the member is renamed, while the plain
  // string keys have to be kept in step by hand.
  AddComponent(building, Json{{"type", "BuildingView"},
                              {FieldName<BuildingView>(&BuildingView::model), Reference("Model")},
                              // White shows the parts' own colours; the grey blue is the plan of a building for sale.
                              {"purchasedMaterial", Json{{"color", "#ffffff"}}},
                              {"nonPurchasedMaterial", Json{{"color", "#8c9ec7"}}},
                              {FieldName<BuildingView>(&BuildingView::interactionAreaView), Reference("Area")},
                              {FieldName<BuildingView>(&BuildingView::purchaseConfetti), Reference("Confetti")},
                              {FieldName<BuildingView>(&BuildingView::slotMachine), Reference("SlotMachine")},
                              {FieldName<BuildingView>(&BuildingView::scalableObjects), Reference("Model")}});
  Json& area = At(building, "Area");
  // These references spell the path from the building's root, so they start with "Area/", whereas
  // the At calls below start at the area and leave it out.
  AddComponent(area, Json{{"type", "BuildingInteractionAreaView"},
                          {FieldName<AreaView>(&AreaView::dollarsText), Reference("Area/PurchaseInfo/DollarsText")},
                          {FieldName<AreaView>(&AreaView::dollarsRoot), Reference("Area/DollarsRoot")},
                          {FieldName<AreaView>(&AreaView::purchaseInfo), Reference("Area/PurchaseInfo")},
                          {FieldName<AreaView>(&AreaView::tokensProductivity), Reference("Area/TokensProductivity")},
                          {FieldName<AreaView>(&AreaView::tokensProductivityText),
                           Reference("Area/TokensProductivity/TokensProductivityText")},
                          {FieldName<AreaView>(&AreaView::tokensRoot), Reference("Area/TokensRoot")},
                          {FieldName<AreaView>(&AreaView::borderImage), Reference("Area/Border")},
                          {FieldName<AreaView>(&AreaView::tokensInteractionAreaBorderColor), "#ffd54f"}});
  AddComponent(At(area, "PurchaseInfo/DollarsText"), Label(0.45f, "#ffffff"));
  AddComponent(At(area, "TokensProductivity/TokensProductivityText"), Label(0.45f, "#ffe17a"));
}

void SlotMachine(Json& machine) {
  using Game::InteractionArea::DelayedInteractionAreaView;
  Json& area = At(machine, "Area");
  AddComponent(area, Json{{"type", "DelayedInteractionAreaView"}, {FieldName<DelayedInteractionAreaView>(&DelayedInteractionAreaView::timerFill),
                          Reference("Area/TimerFill")}});
  // EmptyFill writes to the first component, so the one holding fillAmount must stay at index 0 on
  // TimerFill.
  EmptyFill(At(area, "TimerFill"));
}

}  // namespace

void AddWorldComponents(std::map<std::string, Json>& prefabs) {
  Building(prefabs.at("Building"));
  SlotMachine(prefabs.at("SlotMachine"));

  Json& purchase = prefabs.at("PurchaseArea");
  AddComponent(purchase, Json{{"type", "PurchasingInteractionAreaView"},
                              {"dollarsText", Reference("DollarsText")},
                              {"dollarsRoot", Reference("DollarsRoot")}});
  AddComponent(At(purchase, "DollarsText"), Label(0.5f, "#ffffff"));

  Json& upgrades = prefabs.at("UpgradesArea");
  AddComponent(upgrades, Json{{"type", "DelayedInteractionAreaView"}, {"timerFill", Reference("TimerFill")}});
  EmptyFill(At(upgrades, "TimerFill"));

  AddComponent(prefabs.at("MiniHelper"), Json{{"type", "MiniHelperView"},
                                              {"animator", Reference(".")},
                                              {"dollarsStartPosition", Reference("DollarsStartPosition")}});
  AddComponent(prefabs.at("Token"), Json{{"type", "TokenView"}});
  AddComponent(prefabs.at("Dollar"), Json{{"type", "DollarView"}});
}

void AddWorldComponentsToTown(Json& scene) {
  // Its look (a "dollar" image) is the overlay's, which the screens give it.
  AddComponent(At(RootObject(scene, "UI"), "Templates/FloatingDollar"), Json{{"type", "FloatingDollarView"}});
}

}  // namespace scene_gen
