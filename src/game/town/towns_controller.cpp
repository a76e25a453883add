/*
 * Chains two events: the purchase of the next town makes the towns data open it, and the change
 * which that data reports shows the loading screen and starts the scene load. The purchase handler
 * loads nothing itself, so a town change from another cause takes the same path. Both
 * subscriptions last from Initialize to Dispose.
 */
#include "game/town/towns_controller.h"

#include "data/proxies/districts/i_districts_data_proxy.h"
#include "data/proxies/towns/i_towns_data_proxy.h"
#include "game/town/i_town_scene_loader.h"
#include "screens/loading_screen/loading_screen_view.h"

namespace Game::Town {

TownsController::TownsController(Data::DataProxy::Towns::ITownsDataProxy& townsDataProxy,
                                 Data::DataProxy::Districts::IDistrictsDataProxy& districtsDataProxy,
                                 ITownSceneLoader& sceneLoader,
                                 Screens::LoadingScreen::LoadingScreenView& loadingScreenView)
    : _townsDataProxy(townsDataProxy),
      _districtsDataProxy(districtsDataProxy),
      _sceneLoader(sceneLoader),
      _loadingScreenView(loadingScreenView) {}

void TownsController::Initialize() {
  _districtsDataProxy.NextTownPurchased()
      .Subscribe([this](const bool&) { _townsDataProxy.OpenNextTown(); })
      .AddTo(_compositeDisposable);
  _townsDataProxy.TownChanged()
      .Subscribe([this](const Data::Types::TownType&) { OnTownChanged(); })
      .AddTo(_compositeDisposable);
}

void TownsController::Dispose() { _compositeDisposable.Dispose(); }

void TownsController::OnTownChanged() {
  // Shown before the load is requested, so that even a completion running at once would hide it
  // afterwards.
  _loadingScreenView.SetLoadingStatus(true);
  // This controller is part of the town that is ending: the completion reaches only the application's
  // loading screen, never this object.
  _sceneLoader.LoadTownScene(_townsDataProxy.GetCurrentLevelScene(),
                             [&loadingScreenView = _loadingScreenView] { loadingScreenView.SetLoadingStatus(false); });
}

}  // namespace Game::Town
