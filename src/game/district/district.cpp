#include "game/district/district.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "data/proxies/districts/i_district_data_proxy.h"
#include "data/proxies/districts/i_districts_data_proxy.h"
#include "data/proxies/districts/type_names.h"
#include "data/proxies/mini_helper/i_mini_helper_data_proxy.h"
#include "data/proxies/wallet/i_dollar_wallet_data_proxy.h"
#include "engine/core/disposable_extensions.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "game/building/building.h"
#include "game/building/building_view.h"
#include "game/district/district_view.h"
#include "game/interaction_area/character_collider.h"
#include "game/interaction_area/delayed_interaction_area_view.h"
#include "game/interaction_area/purchase_progress.h"
#include "game/interaction_area/purchasing_interaction_area_presenter.h"
#include "game/interaction_area/purchasing_interaction_area_view.h"
#include "game/interaction_area/purchasing_interaction_areas_controller.h"
#include "game/interaction_area/upgrades_delayed_interaction_area_presenter.h"
#include "game/slot_machine/slot_machine_view.h"
#include "game/mini_helper/mini_helper_presenter.h"
#include "services/sound/i_sounds_player.h"

namespace Game::District {

namespace {
// Every fourth landing package chimes: fifty chimes a second would be noise.
constexpr int SoundEveryPackages = 4;

std::string NameOf(Data::Types::DistrictType type) {
  return std::string(Data::DataProxy::Districts::DistrictTypeName(type));
}
}  // namespace

District::District(DistrictView& view, const DistrictCollaborators& collaborators)
    : _view(view),
      _districtsDataProxy(collaborators.districtsDataProxy),
      _collaborators(collaborators),
      _districtDataProxy(collaborators.districtsDataProxy.GetDistrictDataProxy(view.DistrictType())),
      _interactionAreaPresenter(collaborators.interactionAreasController.GetPresenter(view.NextRegionUnlocking())) {
  engine::AddTo(engine::Disposable(_lifetime.Guard([this] { EndAll(); })), _view);
  MakeBuildings();
  MakeUpgradesAreaPresenters();
  SetUp();
}

District::~District() {
  EndAll();
  // Its packages still in the air would land on this object once it is gone (the last one's landing
  // may have bought the next town): what they carried is no longer on its way anywhere.
  const int forgotten = _interactionAreaPresenter.ForgetLandings();
  if (forgotten > 0 && _purchasePackage > BigNumber::zero) {
    _collaborators.miniHelperDataProxy.RemoveFromWithheldDollars(_purchasePackage * static_cast<double>(forgotten));
  }
}

void District::EndAll() {
  _purchaseIntervalDisposable.Dispose();
  _subscriptions.Dispose();
}

Data::Types::DistrictType District::GetDistrictType() const { return _view.DistrictType(); }

void District::MakeBuildings() {
  const DistrictCollaborators& c = _collaborators;
  for (Building::BuildingView* buildingView : _view.BuildingViews()) {
    if (buildingView == nullptr) continue;
    const int id = buildingView->Id();
    const std::string& name = buildingView->GetGameObject().Name();
    if (_buildings.contains(id)) {
      // Two views on one record would pay and produce twice for one building.
      engine::Log::Error("Building " + name + " repeats id " + std::to_string(id) + " of " +
                         NameOf(GetDistrictType()) + "; it is left out");
      continue;
    }
    Data::DataProxy::Buildings::IBuildingDataProxy* proxy = nullptr;
    try {
      proxy = &_districtDataProxy.GetBuildingDataProxy(id);
    } catch (const std::out_of_range&) {
      engine::Log::Error("Building " + name + " has id " + std::to_string(id) + ", which " +
                         NameOf(GetDistrictType()) + " does not have; it is left out");
      continue;
    }
    // The machine counts its openings in this district's data.
    if (engine::GameObject* machine = buildingView->SlotMachineView()) {
      if (auto* machineView = machine->GetComponent<SlotMachine::SlotMachineView>()) {
        machineView->SetDistrictType(GetDistrictType());
      }
    }
    _buildings.emplace(id, std::make_unique<Building::Building>(
                               *buildingView, *proxy, c.tokenFactory, c.characterPresenter, c.dollarWalletDataProxy,
                               c.characterDataProxy, c.x2TokensBoosterDataProxy, c.interactionAreasController,
                               c.miniHelperPresenter, c.miniHelperDataProxy, c.soundsManager, c.vibrationManager,
                               c.scheduler));
  }
}

void District::MakeUpgradesAreaPresenters() {
  for (InteractionArea::DelayedInteractionAreaView* area : _view.UpgradesInteractionAreaViews()) {
    if (area == nullptr) continue;
    _upgradesInteractionAreaPresenters.push_back(std::make_unique<InteractionArea::UpgradesDelayedInteractionAreaPresenter>(
        *area, GetDistrictType(), _collaborators.openUpgradesPopup, _collaborators.closeUpgradesPopup,
        _collaborators.scheduler));
  }
}

void District::SetUp() {
  CheckNextRegionUnlockingActive(false);
  _districtDataProxy.BuildingPurchased()
      .Subscribe([this](const int&) { CheckNextRegionUnlockingActive(true); })
      .AddTo(_subscriptions);
  _districtsDataProxy.DistrictPurchased()
      .Subscribe([this](const Data::Types::DistrictType&) { CheckNextRegionUnlockingActive(true); })
      .AddTo(_subscriptions);
  _districtDataProxy.NextRegionPurchaseDollars()
      .Subscribe([this](const BigNumber& paid) { SetDollarsText(paid); })
      .AddTo(_subscriptions);
  InteractionArea::PurchasingInteractionAreaView& area = _view.NextRegionUnlocking();
  area.TriggerEntered(_collaborators.scheduler)
      .Subscribe([this](engine::Collider* const& collider) {
        if (InteractionArea::IsCharacterCollider(collider)) CharacterEntered();
      })
      .AddTo(_subscriptions);
  area.TriggerExited()
      .Subscribe([this](engine::Collider* const& collider) {
        if (InteractionArea::IsCharacterCollider(collider)) CharacterExited();
      })
      .AddTo(_subscriptions);

  if (_districtsDataProxy.IsNextDistrictPurchased(GetDistrictType())) return;
  // The notes of earlier part payments, back on the area as they were left; never more than the whole
  // price shows, whatever the record says was paid.
  const BigNumber cost = _districtsDataProxy.GetNextRegionUnlockCost(GetDistrictType());
  const BigNumber package = _interactionAreaPresenter.GetDollarsInPackage(cost);
  const int fullPurchase = InteractionArea::PackagesFor(cost, package);
  _interactionAreaPresenter.SetMostNotes(fullPurchase);
  const int notes =
      std::min(InteractionArea::PackagesFor(_districtDataProxy.NextRegionPurchaseDollars().Value(), package),
               fullPurchase);
  for (int i = 0; i < notes; ++i) _interactionAreaPresenter.CreateDollarInStack();
}

void District::CheckNextRegionUnlockingActive(bool animated) {
  const bool nextPurchased = _districtsDataProxy.IsNextDistrictPurchased(GetDistrictType());
  _view.SetActiveNextRegionUnlocking(!nextPurchased && !_isTutorial);
  if (!nextPurchased) {
    _view.SetActiveNextRegionOverlappingObjects(true);
    return;
  }
  // Bought: nothing is sold here any more. The notes go back to the pool (those still in the air were
  // paid for nothing: the withheld dollars are reset with the opening).
  _purchaseIntervalDisposable.Dispose();
  if (_interactionAreaPresenter.DollarCount() > 0) _interactionAreaPresenter.DespawnDollars();
  if (animated) {
    _view.RemoveNextRegionOverlappingObjects();
  } else {
    _view.SetActiveNextRegionOverlappingObjects(false);
  }
}

void District::SetIsTutorial(bool isTutorial) {
  _isTutorial = isTutorial;
  for (InteractionArea::DelayedInteractionAreaView* area : _view.UpgradesInteractionAreaViews()) {
    if (area != nullptr) area->GetGameObject().SetActive(!isTutorial);
  }
  CheckNextRegionUnlockingActive(false);
}

Building::Building& District::GetBuilding(int index) const {
  auto found = _buildings.find(index);
  if (found == _buildings.end()) {
    throw std::out_of_range(NameOf(GetDistrictType()) + " has no building " + std::to_string(index));
  }
  return *found->second;
}

Building::Building& District::GetLastBuilding() const {
  if (_buildings.empty()) throw std::out_of_range(NameOf(GetDistrictType()) + " has no buildings");
  return *_buildings.rbegin()->second;
}

void District::SetDollarsText(const BigNumber& paid) {
  const InteractionArea::PaidOfPriceText text(paid, _districtsDataProxy.GetNextRegionUnlockCost(GetDistrictType()));
  _view.NextRegionUnlocking().SetDollarsText(text.View());
}

void District::CharacterEntered() {
  const BigNumber cost = _districtsDataProxy.GetNextRegionUnlockCost(GetDistrictType());
  _purchasePackage = _interactionAreaPresenter.GetDollarsInPackage(cost);
  // The package follows the collect speed, and with it the notes a whole price shows.
  const int fullPurchase = InteractionArea::PackagesFor(cost, _purchasePackage);
  _interactionAreaPresenter.SetMostNotes(fullPurchase);
  _purchaseDollarsCount = std::min(
      InteractionArea::PackagesFor(cost - _districtDataProxy.NextRegionPurchaseDollars().Value(), _purchasePackage),
      fullPurchase);
  _purchaseSent = 0;
  _emptyWalletReported = false;
  _purchaseIntervalDisposable = _collaborators.scheduler.EveryFixedUpdate().Subscribe([this] { PurchaseTick(); });
}

void District::CharacterExited() { _purchaseIntervalDisposable.Dispose(); }

void District::PurchaseTick() {
  // One package beyond the count is sent: the rounding of the packages may leave a dollar short.
  if (_collaborators.dollarWalletDataProxy.Dollars().Value() <= BigNumber::zero ||
      _purchaseSent > _purchaseDollarsCount || !(_purchasePackage > BigNumber::zero)) {
    return;
  }
  _collaborators.miniHelperDataProxy.AddToWithheldDollars(_purchasePackage);
  const int index = _purchaseSent++;
  // Packages land together in one frame; the first may buy the next town, whose load ends this district
  // before the others' callbacks run.
  _interactionAreaPresenter.MoveDollarInStack(_collaborators.miniHelperPresenter.GetLastDollarPosition(),
                                              _lifetime.Guard([this, index] { PackageArrived(index); }));
}

void District::PackageArrived(int index) {
  if (_districtsDataProxy.IsNextDistrictPurchased(GetDistrictType())) return;
  if (index % SoundEveryPackages == 0) _collaborators.soundsManager.PlaySound(Sounds::AudioKey::Dollars, 1.f, false);
  _collaborators.miniHelperDataProxy.RemoveFromWithheldDollars(_purchasePackage);
  if (_collaborators.dollarWalletDataProxy.Dollars().Value() <= BigNumber::zero) {
    // The wallet ran out while the package flew (the packages in the air outran it, or it was spent
    // elsewhere): nothing is paid for it. Said once a run; the rest of its packages fare the same.
    if (!_emptyWalletReported) {
      engine::Log::Warning("Dollar packages reached the next region of " + NameOf(GetDistrictType()) +
                           " after the wallet ran out; they were not paid");
    }
    _emptyWalletReported = true;
    return;
  }
  // The last one may open the next district, or buy the next town, which replaces this whole scene:
  // nothing of this district is touched after it.
  _districtsDataProxy.BuyNextDistrictPart(GetDistrictType(), _purchasePackage.ToDouble());
}

}  // namespace Game::District
