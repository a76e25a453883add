/*
 * Attaches a DistrictView component to each entry of the scene's object list named District1,
 * District2 or District3. The component is assembled by scanning the names of the district's
 * direct children, and each match becomes a reference path such as "District1/Building...". The
 * children must therefore be in place before this runs.
 */
#include "district_views.h"

#include <string>

namespace scene_gen {

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

void AddDistrictView(Json& district, const std::string& name) {
  Json buildings = Json::array();
  Json upgrades = Json::array();
  bool hasScenery = false;
  // References are pushed in the order of the children array, so that order decides the order
  // within both lists.
  for (const Json& child : district["children"]) {
    const std::string childName = child.value("name", std::string());
    if (StartsWith(childName, "Building")) buildings.push_back(Reference(name + "/" + childName));
    if (StartsWith(childName, "UpgradesArea")) upgrades.push_back(Reference(name + "/" + childName));
    hasScenery = hasScenery || childName == "NextRegionScenery";
  }
  Json view = {{"type", "DistrictView"},
               {"districtType", name},
               {"buildingViews", std::move(buildings)},
               {"nextRegionUnlockingInteractionArea", Reference(name + "/NextRegionArea")},
               {"upgradesInteractionAreaViews", std::move(upgrades)}};
  // Scenery is optional, so its key is written only when the scan found such a child.
  if (hasScenery) view["nextRegionOverlappingObjects"] = Reference(name + "/NextRegionScenery");
  AddComponent(district, std::move(view));
}

}  // namespace

void AddDistrictViewsToTown(Json& scene) {
  for (Json& object : scene["objects"]) {
    const std::string name = object.value("name", std::string());
    if (name == "District1" || name == "District2" || name == "District3") AddDistrictView(object, name);
  }
}

}  // namespace scene_gen
