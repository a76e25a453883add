/*
 * Keeps the district side of a town in memory, so tests can buy regions against a fake wallet and
 * read or set the amounts directly. FakeDistrictsDataProxy holds a FakeDistrictDataProxy for each
 * opened type, and a part payment moves dollars from the shared wallet into that district's paid
 * sum. Once the price is reached, Complete opens the following district and then announces it, or
 * after District3 only announces the next town. A district has to be opened before it is looked up
 * or paid for in parts, because those lookups throw on an absent type. The wallet is held by
 * reference and must outlive the proxy.
 */
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "data/models/district_model.h"
#include "data/proxies/districts/i_district_data_proxy.h"
#include "data/proxies/districts/i_districts_data_proxy.h"
#include "game/support/fake_world_proxies.h"

namespace game_test {

// The values are independent: raising level leaves cost at 100 until a test sets it, and nothing
// here holds level to MaxLevel.
class FakeUpgradeViewInfo final : public Data::DataProxy::Upgrades::IUpgradeViewInfo {
 public:
  const engine::ReadOnlyReactiveProperty<std::int32_t>& Level() const override { return level; }
  const engine::ReadOnlyReactiveProperty<BigNumber>& UpgradeCost() const override { return cost; }
  std::int32_t MaxLevel() const override { return 10; }

  engine::ReactiveProperty<std::int32_t> level{1};
  engine::ReactiveProperty<BigNumber> cost{BigNumber(100.0)};
};

// One opened district: its buildings (fake records with the real rules) and what has been paid towards
// the region after it.
class FakeDistrictDataProxy final : public Data::DataProxy::Districts::IDistrictDataProxy {
 public:
  FakeDistrictDataProxy(FakeWallet& wallet, int buildings) {
    for (int i = 0; i < buildings; ++i) {
      this->buildings.push_back(std::make_unique<FakeBuildingDataProxy>(wallet));
      // Turns each building's event into its index, so buying the third building emits 2. The
      // lambda keeps this, so the district must stay at one address; the owning map holds it by
      // pointer.
      this->buildings.back()->purchasedEvent.AsObservable().Subscribe([this, i](const bool&) { purchased.OnNext(i); })
          .AddTo(_relays);
    }
  }

  const engine::ReadOnlyReactiveProperty<BigNumber>& NextRegionPurchaseDollars() const override { return paid; }
  const engine::ReadOnlyReactiveProperty<float>& IncomeMultiplier() const override { return income; }
  const Data::DataProxy::Upgrades::IUpgradeViewInfo& DistrictIncomeViewInfo() const override { return upgrade; }
  engine::Observable<int> BuildingPurchased() const override { return purchased.AsObservable(); }
  bool IsAllBuildingsPurchased() const override {
    // A district made with no buildings counts as fully purchased, since all_of is true for an
    // empty range.
    return std::all_of(buildings.begin(), buildings.end(), [](const auto& b) { return b->purchased; });
  }
  bool IsLastDistrict() const override { return false; }
  Data::DataProxy::Buildings::IBuildingDataProxy& GetBuildingDataProxy(int index) override {
    // A negative index becomes a huge unsigned value, so at throws for it just as for one past the
    // end.
    return *buildings.at(static_cast<std::size_t>(index));
  }
  void UpgradeDistrictIncome() override {}
  void GenerateMaxTokensNumberInBuildings() override {}
  void IncreaseSlotMachineActivationsNumber() override {}

  std::vector<std::unique_ptr<FakeBuildingDataProxy>> buildings;
  engine::ReactiveProperty<BigNumber> paid{BigNumber::zero};
  engine::ReactiveProperty<float> income{1.f};
  FakeUpgradeViewInfo upgrade;
  engine::Subject<int> purchased;

 private:
  // Declared last and so destroyed first, before the subject the relays call into and the
  // buildings they listen to.
  engine::CompositeDisposable _relays;
};

// The opened districts of a town with the real proxy's purchase rules: part payments capped at the rest
// of the price and at the wallet, refused with an empty wallet; the price reached opens the next district
// (a record with its buildings, then DistrictPurchased) or, after the last, buys the next town.
class FakeDistrictsDataProxy final : public Data::DataProxy::Districts::IDistrictsDataProxy {
 public:
  using DistrictType = Data::Types::DistrictType;

  explicit FakeDistrictsDataProxy(FakeWallet& wallet) : _wallet(wallet) {}

  // Opens a district without an event, as a saved game has it.
  FakeDistrictDataProxy& Open(DistrictType type) {
    auto model = std::make_unique<Data::Models::DistrictModel>();
    model->districtType = type;
    // The raw pointer stays valid when _ownedModels grows, because only the unique_ptr moves and
    // not the model. Models are listed in the order of opening.
    _models.push_back(model.get());
    _ownedModels.push_back(std::move(model));
    // The building count is read here, so a test must change buildingCounts before the district
    // opens. Open a type once: a second call would replace the proxy and end references to the
    // first.
    auto& proxy = *(_districts[type] = std::make_unique<FakeDistrictDataProxy>(_wallet, buildingCounts[Index(type)]));
    return proxy;
  }
  FakeDistrictDataProxy& District(DistrictType type) { return *_districts.at(type); }

  engine::Observable<DistrictType> DistrictPurchased() const override { return districtPurchased.AsObservable(); }
  engine::Observable<bool> NextTownPurchased() const override { return nextTownPurchased.AsObservable(); }
  const std::vector<Data::Models::DistrictModel*>& GetDistrictModels() const override { return _models; }
  Data::DataProxy::Districts::IDistrictDataProxy& GetDistrictDataProxy(DistrictType type) override {
    return *_districts.at(type);
  }
  bool IsPurchased(DistrictType type) const override { return _districts.contains(type); }
  bool IsNextDistrictPurchased(DistrictType type) const override {
    // District3 is tested first because Next has no district to give for it; the answer stays
    // false even after the next town is bought.
    return type != DistrictType::District3 && IsPurchased(Next(type));
  }
  BigNumber GetNextRegionUnlockCost(DistrictType type) const override { return costs[Index(type)]; }

  void BuyNextDistrictPart(DistrictType type, double paymentPart) override {
    if (_wallet.dollars.Value() <= BigNumber::zero) throw ::Utils::InvalidOperation();
    FakeDistrictDataProxy& district = *_districts.at(type);
    const BigNumber cost = costs[Index(type)];
    // As the real proxy: a region paid beyond its price pays nothing back.
    const double rest = std::max(0.0, (cost - district.paid.Value()).ToDouble());
    // With a price of 1000, 995 paid, 50 in the wallet and a package of 10, rest is 5, so 5 is
    // taken, the wallet keeps 45 and the district completes.
    const double part = std::min({paymentPart, rest, _wallet.dollars.Value().ToDouble()});
    _wallet.dollars.SetValue(_wallet.dollars.Value() - part);
    district.paid.SetValue(district.paid.Value() + part);
    // Counts accepted part payments, even one of zero; a refused call throws earlier, and
    // BuyNextDistrict does not count.
    ++payments;
    if (district.paid.Value() < cost) return;
    Complete(type);
  }
  void BuyNextDistrict(DistrictType type) override {
    // Takes the whole price at once, whatever has been paid in parts, and leaves paid unchanged.
    if (_wallet.dollars.Value() < costs[Index(type)]) throw ::Utils::InvalidOperation();
    _wallet.dollars.SetValue(_wallet.dollars.Value() - costs[Index(type)]);
    Complete(type);
  }
  void GenerateMaxTokensNumberInBuildings() override {}

  // Indexed by the district being paid from: slot 0 is the price of the region after District1.
  BigNumber costs[3] = {BigNumber(1000.0), BigNumber(2000.0), BigNumber(3000.0)};
  int buildingCounts[3] = {3, 2, 2};
  int payments = 0;
  engine::Subject<DistrictType> districtPurchased;
  engine::Subject<bool> nextTownPurchased;

 private:
  static int Index(DistrictType type) { return static_cast<int>(type); }
  static DistrictType Next(DistrictType type) { return static_cast<DistrictType>(Index(type) + 1); }

  void Complete(DistrictType type) {
    if (type == DistrictType::District3) {
      nextTownPurchased.OnNext(true);
      return;
    }
    // Opening a district again would replace its live proxy and list a second model for it.
    if (IsPurchased(Next(type))) throw ::Utils::InvalidOperation();
    // Opened before the event, so a subscriber can already look up the new district and its model.
    Open(Next(type));
    districtPurchased.OnNext(Next(type));
  }

  FakeWallet& _wallet;
  std::vector<std::unique_ptr<Data::Models::DistrictModel>> _ownedModels;
  std::vector<Data::Models::DistrictModel*> _models;
  std::map<DistrictType, std::unique_ptr<FakeDistrictDataProxy>> _districts;
};

}  // namespace game_test
