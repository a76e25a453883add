/*
 * Mirrors the saved district records as a list of models with one working proxy per district type,
 * and sells the region that follows each district. UpdateData adds records it has not seen yet and
 * hands the state to the proxies; ClearData empties the mirror and sets the old proxies aside. A
 * purchase changes the saved state and raises _gameStateChanged, but builds no proxy itself: the
 * new district becomes usable once a subscriber pushes the state back through UpdateData. A state
 * must therefore be pushed before anything is priced or bought.
 */
#include "data/proxies/districts/districts_data_proxy.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "data/proxies/districts/type_names.h"
#include "data/proxies/wallet/pay_part.h"
#include "utils/invalid_operation.h"

namespace Data::DataProxy::Districts {

using Analytics::AnalyticKey;
using Types::DistrictType;

namespace {

// Plain increment with no range check, so District1 gives District2. Callers rule out LastDistrict
// first, because the step past it has no enum value.
DistrictType NextDistrict(DistrictType districtType) {
  return static_cast<DistrictType>(static_cast<int>(districtType) + 1);
}

}  // namespace

DistrictsDataProxy::DistrictsDataProxy(const Balances::GameBalances& gameBalances,
                                       const DollarWallet::DollarWalletDataProxy& dollarWalletDataProxy,
                                       Analytics::AnalyticsManager& analyticsManager)
    : _gameBalances(gameBalances), _dollarWalletDataProxy(dollarWalletDataProxy), _analyticsManager(analyticsManager) {}

DistrictsDataProxy::~DistrictsDataProxy() = default;

// The reference is to the proxy object, not to its list entry, so it survives the list growing.
// After a ClearData the object is retired, and the following ClearData destroys it.
IDistrictDataProxy& DistrictsDataProxy::GetDistrictDataProxy(DistrictType districtType) {
  const DistrictEntry* entry = FindEntry(districtType);
  if (entry == nullptr) {
    throw std::out_of_range("DistrictsDataProxy: district " + std::to_string(static_cast<int>(districtType)) +
                            " is not open");
  }
  return *entry->proxy;
}

// Looks in the mirror, not in the saved state, so a freshly created record counts only after
// UpdateData has run.
bool DistrictsDataProxy::IsPurchased(DistrictType districtType) const {
  return std::any_of(
      _districtModels.begin(), _districtModels.end(),
      [districtType](const Models::DistrictModel* district) { return district->districtType == districtType; });
}

bool DistrictsDataProxy::IsNextDistrictPurchased(DistrictType districtType) const {
  if (districtType == LastDistrict) return false;
  return IsPurchased(NextDistrict(districtType));
}

// The price depends on the current town as well as the district, so a state must have been pushed.
BigNumber DistrictsDataProxy::GetNextRegionUnlockCost(DistrictType districtType) const {
  return _gameBalances.GetDistrictBalances()
      .GetBalance(RequireGameState().townType, districtType)
      .NextRegionUnlockCost();
}

void DistrictsDataProxy::BuyNextDistrictPart(DistrictType districtType, double paymentPart) {
  Models::GameStateModel& state = RequireGameState();
  if (state.Dollars() <= BigNumber::zero) throw ::Utils::InvalidOperation();
  const BigNumber cost = GetNextRegionUnlockCost(districtType);
  auto found = std::find_if(
      _districtModels.begin(), _districtModels.end(),
      [districtType](const Models::DistrictModel* district) { return district->districtType == districtType; });
  if (found == _districtModels.end()) throw ::Utils::InvalidOperation();
  // Refers to the record itself rather than to a slot of the mirror, so it stays valid when the
  // notification below makes the mirror grow.
  Models::DistrictModel& district = **found;

  DollarWallet::PayPart(state, district.nextRegionPurchaseDollars, cost, paymentPart);
  // Raised for every part, finished or not, because the payment has already altered the state.
  _gameStateChanged.OnNext();

  // With a cost of 100, a paid total of 60 ends here, and a later part that brings it to 100 goes
  // on to open the region.
  if (district.nextRegionPurchaseDollars < cost) return;
  if (districtType == LastDistrict) {
    // The town changes inside this emission; nothing of the old town may be touched after it.
    _nextTownPurchased.OnNext(true);
    return;
  }
  const DistrictType next = NextDistrict(districtType);
  if (IsPurchased(next)) throw ::Utils::InvalidOperation();
  CreateNextDistrictModel(next, cost);
}

void DistrictsDataProxy::BuyNextDistrict(DistrictType districtType) {
  Models::GameStateModel& state = RequireGameState();
  const BigNumber cost = GetNextRegionUnlockCost(districtType);
  if (_dollarWalletDataProxy.Dollars().Value() < cost) throw ::Utils::InvalidOperation();
  if (districtType == LastDistrict) {
    state.SetDollars(state.Dollars() - cost);
    // Must come before the next-town signal, since the town may change inside that one.
    _gameStateChanged.OnNext();
    _nextTownPurchased.OnNext(true);
    return;
  }
  const DistrictType next = NextDistrict(districtType);
  // Checked before any dollars are taken, so a refused purchase leaves the state as it was.
  if (IsPurchased(next)) throw ::Utils::InvalidOperation();
  // No signal yet: CreateNextDistrictModel raises it after adding the record, so subscribers see
  // the payment and the new district together.
  state.SetDollars(state.Dollars() - cost);
  CreateNextDistrictModel(next, cost);
}

void DistrictsDataProxy::GenerateMaxTokensNumberInBuildings() {
  // By index: each token is a push, and a push may add a district.
  for (std::size_t i = 0; i < _districtDataProxies.size(); ++i) {
    _districtDataProxies[i].proxy->GenerateMaxTokensNumberInBuildings();
  }
}

// With one record mirrored and two in the state, only index 1 is added, and then both proxies
// receive the state. Records are matched by count alone, so a different town's state needs a
// ClearData first.
void DistrictsDataProxy::UpdateData(Models::GameStateModel& gameStateModel) {
  // Set first because AddNewDistrictModel dereferences it.
  _gameStateModel = &gameStateModel;
  // The mirror only grows: records already mirrored are not compared again.
  for (std::size_t i = _districtModels.size(); i < gameStateModel.districtModels.size(); ++i) {
    AddNewDistrictModel(*gameStateModel.districtModels[i]);
  }
  // By index: a subscriber woken below may start a nested push that adds a district.
  for (std::size_t i = 0; i < _districtDataProxies.size(); ++i) {
    _districtDataProxies[i].proxy->UpdateData(gameStateModel);
  }
}

void DistrictsDataProxy::ClearData() {
  // Must precede the loop; afterwards it would destroy the proxies that are just being retired.
  _retiredDistrictDataProxies.clear();
  for (DistrictEntry& entry : _districtDataProxies) Retire(entry);
  _districtDataProxies.clear();
  _districtModels.clear();
}

void DistrictsDataProxy::Dispose() {
  for (DistrictEntry& entry : _districtDataProxies) entry.proxy->Dispose();
  // Retired proxies still exist and need disposing too. Neither list is emptied here.
  for (std::unique_ptr<DistrictDataProxy>& proxy : _retiredDistrictDataProxies) proxy->Dispose();
}

Models::GameStateModel& DistrictsDataProxy::RequireGameState() const {
  if (_gameStateModel == nullptr) throw ::Utils::InvalidOperation();
  return *_gameStateModel;
}

// The mirror keeps every record while the proxy list keeps one per type: District1, District2,
// District2 gives three models but two proxies, the second built on the last record.
void DistrictsDataProxy::AddNewDistrictModel(Models::DistrictModel& districtModel) {
  _districtModels.push_back(&districtModel);
  auto proxy = std::make_unique<DistrictDataProxy>(*_gameStateModel, districtModel, _gameBalances,
                                                   _dollarWalletDataProxy, _analyticsManager);
  // The subscription captures this, so its handle is stored beside the proxy for Retire to end it.
  engine::Disposable relay = proxy->GameStateChanged().Subscribe([this] { _gameStateChanged.OnNext(); });
  for (DistrictEntry& entry : _districtDataProxies) {
    if (entry.proxy->GetDistrictType() != districtModel.districtType) continue;
    // A second record of the same type takes the first one's place.
    Retire(entry);
    entry = DistrictEntry{std::move(proxy), std::move(relay)};
    return;
  }
  _districtDataProxies.push_back(DistrictEntry{std::move(proxy), std::move(relay)});
}

// Charges nothing; the caller has already taken the payment, and unlockCost is only reported to
// analytics.
void DistrictsDataProxy::CreateNextDistrictModel(DistrictType nextDistrictType, const BigNumber& unlockCost) {
  Models::GameStateModel& state = RequireGameState();
  auto district = std::make_unique<Models::DistrictModel>();
  district->districtType = nextDistrictType;
  district->incomeUpgradeLevel = 1;
  district->nextRegionPurchaseDollars = BigNumber::zero;
  const int buildingCount =
      _gameBalances.GetBuildingBalances().GetBuildingsInDistrictCount(state.townType, nextDistrictType);
  // One default record per building that the balances list for this town and district.
  for (int i = 0; i < buildingCount; ++i) district->buildingModels.push_back(std::make_unique<Models::BuildingModel>());
  state.districtModels.push_back(std::move(district));

  _analyticsManager.TrackEvent(
      AnalyticKey::buy_district,
      {{AnalyticKey::town_name, std::string(TownTypeName(state.townType))},
       {AnalyticKey::price, unlockCost.ToStdString()},
       {AnalyticKey::district_name,
        _gameBalances.GetDistrictBalances().GetBalance(state.townType, nextDistrictType).Name()}});
  // The order matters: this signal lets the state be pushed back and the proxy built, so that
  // subscribers of _districtPurchased can already ask for it.
  _gameStateChanged.OnNext();
  _districtPurchased.OnNext(nextDistrictType);
}

// Leaves the entry with an empty proxy pointer, so the caller must overwrite or drop it before
// FindEntry runs again.
void DistrictsDataProxy::Retire(DistrictEntry& entry) {
  // Cut first, so that nothing the proxy signals while clearing is relayed as a change of the
  // current town.
  entry.relay.Dispose();
  entry.proxy->ClearData();
  _retiredDistrictDataProxies.push_back(std::move(entry.proxy));
}

// The pointer goes into the vector, so adding or clearing districts invalidates it; use it at
// once.
const DistrictsDataProxy::DistrictEntry* DistrictsDataProxy::FindEntry(DistrictType districtType) const {
  for (const DistrictEntry& entry : _districtDataProxies) {
    if (entry.proxy->GetDistrictType() == districtType) return &entry;
  }
  return nullptr;
}

}  // namespace Data::DataProxy::Districts
