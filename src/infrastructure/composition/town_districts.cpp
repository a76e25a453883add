#include "infrastructure/composition/town_districts.h"

#include <string>

#include "data/proxies/districts/type_names.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/district/district_view.h"
#include "game/district/districts_controller.h"
#include "infrastructure/composition/application_scope.h"
#include "infrastructure/composition/scene_objects_lookup.h"
#include "infrastructure/composition/scope_steps.h"

namespace Infrastructure::Composition {

Game::District::DistrictsController& MakeDistrictsController(ScopeObjects& objects, ApplicationScope& applicationScope,
                                                             engine::Scene& scene,
                                                             const TownDistrictsCollaborators& collaborators) {
  auto& data = applicationScope.Data();
  auto& controller = objects.Own<Game::District::DistrictsController>(
      FindAllInScene<Game::District::DistrictView>(scene),
      Game::District::DistrictCollaborators{
          data.GetDistrictsDataProxy(), collaborators.tokenFactory, collaborators.characterPresenter,
          data.GetDollarWalletDataProxy(), data.GetCharacterDataProxy(), data.GetX2TokensBoosterDataProxy(),
          collaborators.interactionAreasController, collaborators.miniHelperPresenter, data.GetMiniHelperDataProxy(),
          applicationScope.GetSoundsManager(), applicationScope.GetVibrationManager(),
          engine::Runtime::Current().GetScheduler(),
          // The upgrades popup is the screens' to show; until it joins the town, the area says what it would do.
          [](Data::Types::DistrictType type) {
            engine::Log::Info("Upgrades popup requested for " +
                              std::string(Data::DataProxy::Districts::DistrictTypeName(type)));
          },
          [] { engine::Log::Info("Upgrades popup closed"); }});
  objects.Make<InitializeAndDisposeStep<Game::District::DistrictsController>>(controller);
  return controller;
}

}  // namespace Infrastructure::Composition
