/*
 * Wires the main screen, upgrades popup and settings popup of a town into its scope in three
 * steps. The views are looked up first, so the later steps can rely on all three references. The
 * main screen presenter is then made on its own, and the last step receives it back, makes the two
 * popup presenters and enlists all three. In each step a view is constructed before a presenter is
 * made over it. Presenters belong to the scope objects, while views stay with the scene.
 */
#include "infrastructure/composition/town_screens.h"

#include "infrastructure/composition/application_scope.h"
#include "infrastructure/composition/scene_objects_lookup.h"
#include "data/proxies/towns/scene_names.h"
#include "data/types/town_type.h"
#include "screens/settings_popup/settings_popup_presenter.h"
#include "screens/upgrades_popup/upgrade_effects.h"
#include "screens/upgrades_popup/upgrades_popup_presenter.h"

namespace Infrastructure::Composition {

namespace {
using Screens::MainScreen::MainScreenPresenter;
using Screens::MainScreen::MainScreenView;
using Screens::SettingsPopup::SettingsPopupPresenter;
using Screens::SettingsPopup::SettingsPopupView;
using Screens::UpgradesPopup::UpgradesPopupPresenter;
using Screens::UpgradesPopup::UpgradesPopupView;
}  // namespace

// The braced list is evaluated left to right, so when several views are lacking, the lookup of the
// first one ends the call. The result holds references and must not be used after the scene's
// views are gone.
TownScreenViews FindTownScreenViews(const engine::Scene& scene) {
  return TownScreenViews{FindInScene<MainScreenView>(scene, "MainScreenView"),
                         FindInScene<UpgradesPopupView>(scene, "UpgradesPopupView"),
                         FindInScene<SettingsPopupView>(scene, "SettingsPopupView")};
}

MainScreenPresenter& OwnMainScreenPresenter(ScopeObjects& objects, ApplicationScope& applicationScope,
                                            const TownScreenViews& views) {
  auto& data = applicationScope.Data();
  views.mainScreen.Construct(applicationScope.Services().GetRuntime().GetApplication());
  return objects.Own<MainScreenPresenter>(views.mainScreen, data.GetDollarWalletDataProxy(), data.GetCharacterDataProxy(),
                                          data.GetX2TokensBoosterDataProxy(), applicationScope.GetScreenNavigationSystem(),
                                          applicationScope.GetSoundsManager());
}

void JoinTownScreens(ScopeObjects& objects, ApplicationScope& applicationScope, const TownScreenViews& views,
                     MainScreenPresenter& mainScreenPresenter) {
  auto& data = applicationScope.Data();
  auto& navigation = applicationScope.GetScreenNavigationSystem();
  auto& sounds = applicationScope.GetSoundsManager();

  // Own only makes a presenter; Join gives it its place, so the order of the Join calls here is
  // the order in which the screens take part in the scope.
  objects.Join(mainScreenPresenter);

  views.upgradesPopup.Construct(navigation);
  auto& upgradesPopupPresenter = objects.Own<UpgradesPopupPresenter>(
      views.upgradesPopup, data.GetDollarWalletDataProxy(), data.GetCharacterDataProxy(), data.GetDistrictsDataProxy(), sounds);
  // Any scene other than Town2GameScene counts as the first town. With Town2GameScene current,
  // firstTown is false and the effects are built for Town2. The scene is read once, here, so the
  // town must already be chosen in the data when this runs.
  const bool firstTown = data.GetTownsDataProxy().GetCurrentLevelScene() != SceneManagement::SceneNames::Town2GameScene;
  // The effects are set before the presenter joins, so it is never enlisted without them.
  upgradesPopupPresenter.SetEffects(Screens::UpgradesPopup::MakeUpgradeEffects(
      data.GetGameBalances(), firstTown ? Data::Types::TownType::Town1 : Data::Types::TownType::Town2));
  objects.Join(upgradesPopupPresenter);

  views.settingsPopup.Construct(navigation);
  auto& settingsPopupPresenter = objects.Own<SettingsPopupPresenter>(
      views.settingsPopup, sounds, applicationScope.GetAnalyticsManager(), applicationScope.GetVibrationManager());
  objects.Join(settingsPopupPresenter);
}

}  // namespace Infrastructure::Composition
