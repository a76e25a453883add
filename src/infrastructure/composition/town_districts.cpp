/*
 * Assembles the controller of a town's districts from the views in the scene, the data and
 * services of the application scope, and the town objects the caller passes in. The controller
 * reaches the upgrades popup only through two callbacks made here, one to show it for a district
 * type and one to close it.
 */
#include "infrastructure/composition/town_districts.h"

#include "engine/core/runtime.h"
#include "game/district/district_view.h"
#include "game/district/districts_controller.h"
#include "infrastructure/composition/application_scope.h"
#include "infrastructure/composition/scene_objects_lookup.h"
#include "screens/navigation/screen_navigation_system.h"
#include "screens/upgrades_popup/upgrades_popup_view.h"

namespace Infrastructure::Composition {

Game::District::DistrictsController& MakeDistrictsController(ScopeObjects& objects, ApplicationScope& applicationScope,
                                                             engine::Scene& scene,
                                                             const TownDistrictsCollaborators& collaborators) {
  auto& data = applicationScope.Data();
  auto& navigation = applicationScope.GetScreenNavigationSystem();
  // The collaborators struct may be a temporary of the caller: its members are references, so the
  // objects behind them are what is passed on.
  auto& controller = objects.Own<Game::District::DistrictsController>(
      FindAllInScene<Game::District::DistrictView>(scene),
      Game::District::DistrictCollaborators{
          data.GetDistrictsDataProxy(), collaborators.tokenFactory, collaborators.characterPresenter,
          data.GetDollarWalletDataProxy(), data.GetCharacterDataProxy(), data.GetX2TokensBoosterDataProxy(),
          collaborators.interactionAreasController, collaborators.miniHelperPresenter, data.GetMiniHelperDataProxy(),
          applicationScope.GetSoundsManager(), applicationScope.GetVibrationManager(),
          applicationScope.Services().GetRuntime().GetScheduler(),
          // The popup reads the district type from its extra data.
          [&navigation](Data::Types::DistrictType type) {
            // The capture refers to the navigation system itself, not to this function's local
            // name, so the callback stays valid after the return for as long as that system lives.
            navigation.Show<Screens::UpgradesPopup::UpgradesPopupView>(type);
          },
          [&navigation] { navigation.Close<Screens::UpgradesPopup::UpgradesPopupView>(); }});
  // Joining at once makes the caller's position count: the start step runs after those enlisted
  // earlier, the end step before theirs.
  objects.Join(controller);
  return controller;
}

}  // namespace Infrastructure::Composition
