#pragma once

#include <map>
#include <memory>
#include <vector>

#include "data/types/district_type.h"
#include "engine/core/lifetime_token.h"
#include "engine/reactive/disposable.h"
#include "game/district/district_collaborators.h"
#include "utils/big_number.h"

namespace Data::DataProxy::Districts {
class IDistrictDataProxy;
}
namespace Game::Building {
class Building;
}
namespace Game::InteractionArea {
class PurchasingInteractionAreaPresenter;
class UpgradesDelayedInteractionAreaPresenter;
}  // namespace Game::InteractionArea

namespace Game::District {

class DistrictView;

// An opened district of the town: makes its buildings and its upgrades areas' presenters, and sells the
// region that follows it (the next district, or the next town after the last one) at its next-region
// area. While the character stands there, one dollar package per physics step flies from the mini
// helper's stack onto the area and is paid when it lands; the area shows "paid/price". The area is shown
// while the next region is for sale and the tutorial is not running; the scenery over the next region
// stands until the region is bought, then sinks away.
//
// Everything it subscribes to ends with the district or with its view, whichever goes first.
class District {
 public:
  // The view is a scene object; the district's data must be open (the districts proxy has its proxy).
  District(DistrictView& view, const DistrictCollaborators& collaborators);
  ~District();
  District(const District&) = delete;
  District& operator=(const District&) = delete;

  Data::Types::DistrictType GetDistrictType() const;
  DistrictView& View() const { return _view; }

  // While the tutorial runs the district's upgrades areas and next-region area are hidden.
  void SetIsTutorial(bool isTutorial);
  // The building whose view has that id; std::out_of_range for an id the district lacks.
  Building::Building& GetBuilding(int index) const;
  // The building with the highest id; std::out_of_range for a district without buildings.
  Building::Building& GetLastBuilding() const;
  int BuildingCount() const { return static_cast<int>(_buildings.size()); }

 private:
  void MakeBuildings();
  void MakeUpgradesAreaPresenters();
  void SetUp();
  // Shows or hides the next-region area and the scenery over the next region as the purchase and the
  // tutorial say. `animated`: a region bought just now clears its scenery away visibly.
  void CheckNextRegionUnlockingActive(bool animated);
  void SetDollarsText(const BigNumber& paid);
  void CharacterEntered();
  void CharacterExited();
  void PurchaseTick();
  void PackageArrived(int index);
  // Ends every subscription and timer (the district or its view is going).
  void EndAll();

  DistrictView& _view;
  Data::DataProxy::Districts::IDistrictsDataProxy& _districtsDataProxy;
  const DistrictCollaborators& _collaborators;
  Data::DataProxy::Districts::IDistrictDataProxy& _districtDataProxy;
  InteractionArea::PurchasingInteractionAreaPresenter& _interactionAreaPresenter;
  std::map<int, std::unique_ptr<Building::Building>> _buildings;
  std::vector<std::unique_ptr<InteractionArea::UpgradesDelayedInteractionAreaPresenter>> _upgradesInteractionAreaPresenters;
  engine::CompositeDisposable _subscriptions;
  engine::Disposable _purchaseIntervalDisposable;
  // The run of the latest entry: its package, how many packages cover the rest of the price, sent so far.
  BigNumber _purchasePackage;
  int _purchaseDollarsCount = 0;
  int _purchaseSent = 0;
  bool _emptyWalletReported = false;
  bool _isTutorial = false;
  engine::LifetimeToken _lifetime;
};

}  // namespace Game::District
