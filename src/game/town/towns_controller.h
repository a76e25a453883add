#pragma once

#include "engine/reactive/disposable.h"

namespace Data::DataProxy::Districts {
class IDistrictsDataProxy;
}
namespace Data::DataProxy::Towns {
class ITownsDataProxy;
}
namespace Screens::LoadingScreen {
class LoadingScreenView;
}

namespace Game::Town {

class ITownSceneLoader;

// Turns the payment of the last district's next region into the move to the next town: the towns data
// opens it (the game state is the new town's from then on) and the new town's scene loads behind the
// loading screen, which hides once that scene is up. One per town scene.
class TownsController {
 public:
  // None is owned; the loader and the loading screen belong to the application and outlive every town.
  TownsController(Data::DataProxy::Towns::ITownsDataProxy& townsDataProxy,
                  Data::DataProxy::Districts::IDistrictsDataProxy& districtsDataProxy, ITownSceneLoader& sceneLoader,
                  Screens::LoadingScreen::LoadingScreenView& loadingScreenView);
  TownsController(const TownsController&) = delete;
  TownsController& operator=(const TownsController&) = delete;

  void Initialize();
  void Dispose();

 private:
  void OnTownChanged();

  Data::DataProxy::Towns::ITownsDataProxy& _townsDataProxy;
  Data::DataProxy::Districts::IDistrictsDataProxy& _districtsDataProxy;
  ITownSceneLoader& _sceneLoader;
  Screens::LoadingScreen::LoadingScreenView& _loadingScreenView;
  engine::CompositeDisposable _compositeDisposable;
};

}  // namespace Game::Town
