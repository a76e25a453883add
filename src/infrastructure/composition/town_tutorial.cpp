/*
 * Assembles the tutorial presenter from scene objects, application data and the town objects
 * passed in as collaborators. Every scene lookup comes first, then the camera is constructed, then
 * the arrow factory and finally the presenter are made. The collaborators must therefore exist
 * before this is called, and the caller still has to enlist the returned presenter.
 */
#include "infrastructure/composition/town_tutorial.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/camera/game_camera.h"
#include "game/tutorial/tutorial_arrow.h"
#include "game/tutorial/tutorial_arrow_factory.h"
#include "game/tutorial/tutorial_presenter.h"
#include "infrastructure/composition/application_scope.h"
#include "infrastructure/composition/scene_objects_lookup.h"
#include "infrastructure/composition/scene_path_lookup.h"
#include "screens/tutorial/tutorial_view.h"

// A pool of arrows, returned by disposing each arrow: nothing for the scope to start or end.
template <>
inline constexpr bool engine::WithoutLifecycle<Game::Tutorial::TutorialArrowFactory> = true;

namespace Infrastructure::Composition {

Game::Tutorial::TutorialPresenter& OwnTutorialPresenter(ScopeObjects& objects, ApplicationScope& applicationScope,
                                                       engine::Scene& scene,
                                                       const TownTutorialCollaborators& collaborators) {
  auto& tutorialView = FindAtPath<Screens::Tutorial::TutorialView>(scene, "UI/TutorialView");
  auto& arrowTemplate = FindAtPath<Game::Tutorial::TutorialArrow>(scene, "Templates/TutorialArrow");
  auto& arrowsRoot = FindObjectAtPath(scene, "Pools/TutorialArrows").GetTransform();
  // One scheduler serves both the camera and the presenter.
  engine::Scheduler& scheduler = applicationScope.Services().GetRuntime().GetScheduler();
  auto& gameCamera = FindInScene<Game::Camera::GameCamera>(scene, "GameCamera");
  // This waits until the last lookup has succeeded, so a scene with a missing object leaves the
  // camera untouched too.
  gameCamera.Construct(scheduler);
  auto& data = applicationScope.Data();
  // Make both creates and enlists, unlike Own below. The factory has to come before the presenter,
  // which is given a reference to it.
  auto& arrowFactory = objects.Make<Game::Tutorial::TutorialArrowFactory>(arrowTemplate, arrowsRoot);
  return objects.Own<Game::Tutorial::TutorialPresenter>(
      tutorialView, data.GetTutorialDataProxy(), arrowFactory, collaborators.districtsController,
      collaborators.characterSpawnPointController, data.GetCharacterDataProxy(),
      applicationScope.GetScreenNavigationSystem(), collaborators.slotMachinePopupPresenter,
      data.GetDollarWalletDataProxy(), gameCamera, collaborators.slotMachinesController,
      data.GetSlotMachineDataProxy(), applicationScope.GetAnalyticsManager(),
      scheduler);
}

}  // namespace Infrastructure::Composition
