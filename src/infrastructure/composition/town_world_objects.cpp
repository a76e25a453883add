/*
 * Creates the first district's working objects: a building for each usable view under District1,
 * then the presenter of its upgrades area. A view's id selects the building proxy it is bound to,
 * and the shared collaborators and services are passed to each building alike. A bad id costs only
 * that one building, while a scene without the upgrades area ends the whole call before the first
 * object is made.
 */
#include "infrastructure/composition/town_world_objects.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/building/building.h"
#include "game/building/building_view.h"
#include "game/interaction_area/delayed_interaction_area_view.h"
#include "game/interaction_area/upgrades_delayed_interaction_area_presenter.h"
#include "infrastructure/composition/application_scope.h"
#include "infrastructure/composition/scene_path_lookup.h"

namespace Infrastructure::Composition {

namespace {
using Data::Types::DistrictType;

const char* NameOf(DistrictType type) {
  switch (type) {
    case DistrictType::District1: return "District1";
    case DistrictType::District2: return "District2";
    case DistrictType::District3: return "District3";
  }
  // Reached by a value that has no case above. With no default label in the switch, compilers that
  // check enum switches can point out a district added later without a name.
  return "District?";
}
}  // namespace

void MakeFirstDistrictObjects(ScopeObjects& objects, ApplicationScope& applicationScope, engine::Scene& scene,
                              const TownWorldCollaborators& collaborators) {
  auto& data = applicationScope.Data();
  // The district's enum value here and the "District1" paths below name the same district in two
  // ways and must change together.
  auto& district = data.GetDistrictsDataProxy().GetDistrictDataProxy(DistrictType::District1);
  engine::Scheduler& scheduler = engine::Runtime::Current().GetScheduler();
  // Looked up before anything is made: a town without them stops here.
  auto& upgradesArea = FindAtPath<Game::InteractionArea::DelayedInteractionAreaView>(scene, "District1/UpgradesArea0");

  std::vector<Game::Building::BuildingView*> views;
  FindObjectAtPath(scene, "District1").GetComponentsInChildren(views, true);
  // Ids that already have a building. The first view found with an id keeps it: views with ids 0,
  // 1, 1, 2 give buildings for 0, 1 and 2, and one error for the second 1.
  std::vector<int> bound;
  for (Game::Building::BuildingView* view : views) {
    if (std::find(bound.begin(), bound.end(), view->Id()) != bound.end()) {
      // Two views on one record would pay and produce twice for one building.
      engine::Log::Error("Building " + view->GetGameObject().Name() + " repeats id " + std::to_string(view->Id()) +
                         " of District1; it is left out");
      continue;
    }
    // A pointer, because the proxy is found inside the try block but used after it. The catch
    // skips to the next view, so it is set whenever the code below runs.
    Data::DataProxy::Buildings::IBuildingDataProxy* proxy = nullptr;
    // Only the lookup is guarded, so an out_of_range thrown while a building is being made is not
    // mistaken for an unknown id.
    try {
      proxy = &district.GetBuildingDataProxy(view->Id());
    } catch (const std::out_of_range&) {
      engine::Log::Error("Building " + view->GetGameObject().Name() + " has id " + std::to_string(view->Id()) +
                         ", which District1 does not have; it is left out");
      continue;
    }
    // Recorded only after the lookup succeeds. Two views sharing an id the district lacks are
    // therefore both reported as unknown, and neither as a repeat.
    bound.push_back(view->Id());
    objects.Own<Game::Building::Building>(
        *view, *proxy, collaborators.tokenFactory, collaborators.characterPresenter, data.GetDollarWalletDataProxy(),
        data.GetCharacterDataProxy(), data.GetX2TokensBoosterDataProxy(), collaborators.interactionAreasController,
        collaborators.miniHelperPresenter, data.GetMiniHelperDataProxy(), applicationScope.GetSoundsManager(),
        applicationScope.GetVibrationManager(), scheduler);
  }

  // The upgrades popup is the screens' to show; until it joins the town, the area says what it would do.
  objects.Own<Game::InteractionArea::UpgradesDelayedInteractionAreaPresenter>(
      upgradesArea, DistrictType::District1,
      [](DistrictType type) { engine::Log::Info(std::string("Upgrades popup requested for ") + NameOf(type)); },
      [] { engine::Log::Info("Upgrades popup closed"); }, scheduler);
}

}  // namespace Infrastructure::Composition
