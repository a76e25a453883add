/*
 * Gives slot machine tests in-memory tutorial and district data with no saving or game rules
 * behind them. A test writes the public reactive fields directly, and the code under test sees the
 * change through the read-only getters of the interfaces. Activation calls are routed by district
 * type to one element of a fixed array, and the test reads that element's counter back through
 * Activations. Purchase, upgrade and token-generation calls do nothing, so they cannot disturb the
 * counts.
 */
#pragma once

#include <array>
#include <stdexcept>
#include <vector>

#include "data/proxies/districts/i_districts_data_proxy.h"
#include "data/proxies/tutorial/i_tutorial_data_proxy.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"
#include "game/character/fake_character_data_proxy.h"

namespace game_test::slot_machine_fakes {

// Starts in the finished state, with both properties agreeing. SetTutorialStep keeps them in
// agreement, but a test that writes finished directly leaves step as it was.
class FakeTutorialDataProxy final : public Data::DataProxy::Tutorial::ITutorialDataProxy {
 public:
  const engine::ReadOnlyReactiveProperty<bool>& IsTutorialFinished() const override { return finished; }
  const engine::ReadOnlyReactiveProperty<Data::Types::TutorialStep>& TutorialStep() const override { return step; }
  void SetTutorialStep(Data::Types::TutorialStep tutorialStep) override {
    // The step changes first, so at this moment finished still holds its value from the previous
    // step.
    step.SetValue(tutorialStep);
    finished.SetValue(tutorialStep == Data::Types::TutorialStep::FinishedTutorial);
  }

  engine::ReactiveProperty<bool> finished{true};
  engine::ReactiveProperty<Data::Types::TutorialStep> step{Data::Types::TutorialStep::FinishedTutorial};
};

// A district as the slot machines see it: it counts their activations.
class MachineCountsDistrictDataProxy final : public Data::DataProxy::Districts::IDistrictDataProxy {
 public:
  const engine::ReadOnlyReactiveProperty<BigNumber>& NextRegionPurchaseDollars() const override { return paid; }
  const engine::ReadOnlyReactiveProperty<float>& IncomeMultiplier() const override { return income; }
  const Data::DataProxy::Upgrades::IUpgradeViewInfo& DistrictIncomeViewInfo() const override { return upgrade; }
  engine::Observable<int> BuildingPurchased() const override { return purchased.AsObservable(); }
  bool IsAllBuildingsPurchased() const override { return false; }
  bool IsLastDistrict() const override { return false; }
  Data::DataProxy::Buildings::IBuildingDataProxy& GetBuildingDataProxy(int) override {
    // The return type is a reference, so there is no empty result to hand back; throwing makes an
    // unexpected request fail loudly.
    throw std::out_of_range("no buildings");
  }
  void UpgradeDistrictIncome() override {}
  void GenerateMaxTokensNumberInBuildings() override {}
  void IncreaseSlotMachineActivationsNumber() override { ++activations; }

  // A running total since construction that nothing here resets, so a second visit to the same
  // district's machine must be expected as 2.
  int activations = 0;
  engine::ReactiveProperty<BigNumber> paid{BigNumber::zero};
  engine::ReactiveProperty<float> income{1.f};
  FakeCharacterDataProxy::FakeUpgrade upgrade;
  engine::Subject<int> purchased;
};

// The three districts of a town, all open.
class MachineCountsDistrictsDataProxy final : public Data::DataProxy::Districts::IDistrictsDataProxy {
 public:
  engine::Observable<Data::Types::DistrictType> DistrictPurchased() const override {
    return districtPurchased.AsObservable();
  }
  engine::Observable<bool> NextTownPurchased() const override { return nextTown.AsObservable(); }
  const std::vector<Data::Models::DistrictModel*>& GetDistrictModels() const override { return models; }
  Data::DataProxy::Districts::IDistrictDataProxy& GetDistrictDataProxy(Data::Types::DistrictType type) override {
    // The enum's numeric value is the array index. The bounds-checked at() throws
    // std::out_of_range for a value outside 0 to 2 instead of reading past the array.
    return districts.at(static_cast<std::size_t>(type));
  }
  bool IsPurchased(Data::Types::DistrictType) const override { return true; }
  bool IsNextDistrictPurchased(Data::Types::DistrictType) const override { return false; }
  BigNumber GetNextRegionUnlockCost(Data::Types::DistrictType) const override { return BigNumber::zero; }
  void BuyNextDistrictPart(Data::Types::DistrictType, double) override {}
  void BuyNextDistrict(Data::Types::DistrictType) override {}
  void GenerateMaxTokensNumberInBuildings() override {}

  int Activations(Data::Types::DistrictType type) const {
    return districts.at(static_cast<std::size_t>(type)).activations;
  }

  // Held by value, so a reference from GetDistrictDataProxy stays valid as long as this object
  // lives, and Activations reads the same counter the caller raised.
  std::array<MachineCountsDistrictDataProxy, 3> districts;
  std::vector<Data::Models::DistrictModel*> models;
  engine::Subject<Data::Types::DistrictType> districtPurchased;
  engine::Subject<bool> nextTown;
};

}  // namespace game_test::slot_machine_fakes
