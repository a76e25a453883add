/*
 * Gives save tests their shared material: member lists for hand-built streams, a filled game
 * state, an exact comparison and small byte-file helpers. A member list starts from names and
 * kinds, and the library ids inside it come in as parameters, so one layout can be declared with
 * other ids. MakeFullState builds the state to be written, and ExpectSameState compares what was
 * read back with it, reporting the district and building where they differ. Tests that depend on
 * the time derive from ManualClockTest, which shares the constant Now with the filled state.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "data/models/game_state_model.h"
#include "data/save_system/save_stream_names.h"
#include "engine/core/utc_clock.h"
#include "engine/serialization/nrbf_stream_builder.h"

namespace save_test {

using namespace nrbf_test;
namespace Names = SaveSystem::SaveStreamNames;
using Data::Models::BuildingModel;
using Data::Models::DistrictModel;
using Data::Models::GameStateModel;

// Default ids by which class members name their library. A stream built with these member lists
// has to declare its libraries under the same ids, or pass its own ids to the helpers.
constexpr std::int32_t GameLibrary = 2;
constexpr std::int32_t BigNumberLibrary = 3;
constexpr std::int32_t Now = 1'700'000'000;

// The engine's UTC clock stands still at `Now` for the test.
class ManualClockTest : public ::testing::Test {
 protected:
  // The clock member is constructed before this body runs and destroyed after the destructor's
  // body, so the engine holds its address only while the object is alive.
  ManualClockTest() { engine::SetUtcClock(&clock); }
  ~ManualClockTest() override { engine::SetUtcClock(nullptr); }
  engine::ManualUtcClock clock{static_cast<double>(Now)};
};

// --- the save file's class records, as the save layout declares them ---

inline MemberTypeInfo GameClass(std::string_view name, std::int32_t library = GameLibrary) {
  return MemberTypeInfo::Class(std::string(name), library);
}
inline MemberTypeInfo BigNumberClass(std::int32_t library = BigNumberLibrary) {
  return MemberTypeInfo::Class(std::string(Names::BigNumber), library);
}

// Member values in a class record follow in the order of its declarations, so this order has to
// match the order in which a test writes the values. The district list is a system class and
// carries no library id, while the town type, character, tutorial and slot machine use `game` and
// the balance uses `big`.
inline std::vector<MemberDeclaration> GameStateMembers(std::int32_t game = GameLibrary, std::int32_t big = BigNumberLibrary) {
  return {{"stateVersion", Int32Member()},
          {"lastSeenAt", Int32Member()},
          {"_dollars", BigNumberClass(big)},
          {"townType", GameClass(Names::TownType, game)},
          {"townNumber", Int32Member()},
          {"characterModel", GameClass(Names::CharacterModel, game)},
          {"districtModels", MemberTypeInfo::SystemClass(std::string(Names::DistrictModelList))},
          {"tutorialModel", GameClass(Names::TutorialModel, game)},
          {"slotMachineModel", GameClass(Names::SlotMachineModel, game)}};
}
// The position is declared as two nullable singles, which are system classes, and the rest is
// plain integers. No library id is needed, hence no parameters.
inline std::vector<MemberDeclaration> CharacterMembers() {
  return {{"X", MemberTypeInfo::SystemClass(std::string(Names::NullableSingle))},
          {"Z", MemberTypeInfo::SystemClass(std::string(Names::NullableSingle))},
          {"movementSpeedLevel", Int32Member()},
          {"collectSpeedLevel", Int32Member()},
          {"tokenCapacityLevel", Int32Member()}};
}
inline std::vector<MemberDeclaration> DistrictMembers(std::int32_t game = GameLibrary, std::int32_t big = BigNumberLibrary) {
  return {{"districtType", GameClass(Names::DistrictType, game)},
          {"buildingModels", MemberTypeInfo::SystemClass(std::string(Names::BuildingModelList))},
          {"nextRegionPurchaseDollars", BigNumberClass(big)},
          {"incomeUpgradeLevel", Int32Member()}};
}
inline std::vector<MemberDeclaration> BuildingMembers(std::int32_t big = BigNumberLibrary) {
  return {{"isPurchased", BooleanMember()}, {"dollars", BigNumberClass(big)}, {"tokens", Int32Member()}};
}
inline std::vector<MemberDeclaration> TutorialMembers(std::int32_t game = GameLibrary) {
  return {{"tutorialStep", GameClass(Names::TutorialStep, game)}};
}
inline std::vector<MemberDeclaration> SlotMachineMembers() { return {{"spinPrice", Int32Member()}}; }
// The amount is split into a double and an int32, written in this order: eight bytes of
// coefficient, then four of magnitude.
inline std::vector<MemberDeclaration> BigNumberMembers() {
  return {{"coefficient", DoubleMember()}, {"magnitude", Int32Member()}};
}
// An enum value is a record of its own with the single integer field value__, so the same list
// serves each enum type.
inline std::vector<MemberDeclaration> EnumMembers() { return {{"value__", Int32Member()}}; }
// The list record points to a separate array through _items. _size says how many of its slots are
// in use, and the array may be longer than that.
inline std::vector<MemberDeclaration> ListMembers(std::string_view arrayClass, std::int32_t game = GameLibrary) {
  return {{"_items", GameClass(arrayClass, game)}, {"_size", Int32Member()}, {"_version", Int32Member()}};
}

// --- states ---

// Three districts of 3, 5 and 5 buildings, every field set to a value of its own so that a field read
// into the wrong place shows.
inline std::unique_ptr<GameStateModel> MakeFullState(bool withPosition) {
  auto state = GameStateModel::CreateEmptyGameStateModel();
  state->stateVersion = 1;
  state->lastSeenAt = Now - 321;
  state->SetDollars(BigNumber(98765.43, 1));
  state->townType = Data::Types::TownType::Town2;
  state->townNumber = 4;
  // Without a position X and Z stay as the empty state made them, which lets a test cover a save
  // from before the character's place was stored.
  if (withPosition) {
    state->characterModel.X = 12.75f;
    state->characterModel.Z = -3.5f;
  }
  state->characterModel.movementSpeedLevel = 6;
  state->characterModel.collectSpeedLevel = 7;
  state->characterModel.tokenCapacityLevel = 8;
  // The empty state already comes with a district. It has to go first, or the loop below would
  // leave four instead of three.
  state->districtModels.clear();
  const int buildingCounts[] = {3, 5, 5};
  for (int d = 0; d < 3; ++d) {
    auto district = std::make_unique<DistrictModel>();
    // The loop index serves as the enum value, so the three districts get the types numbered 0, 1
    // and 2.
    district->districtType = static_cast<Data::Types::DistrictType>(d);
    district->nextRegionPurchaseDollars = BigNumber(1.25 + d, d);
    district->incomeUpgradeLevel = 10 + d;
    for (int b = 0; b < buildingCounts[d]; ++b) {
      auto building = std::make_unique<BuildingModel>();
      // Neighbouring buildings alternate, and the pattern shifts by one per district: district 0
      // gets true, false, true and district 1 starts with false.
      building->isPurchased = (b + d) % 2 == 0;
      building->dollars = BigNumber(10.5 * (b + 1), d);
      // The hundreds give the district and the rest the building: building 4 of district 2 holds
      // 204 tokens. No two buildings share a count.
      building->tokens = 100 * d + b;
      district->buildingModels.push_back(std::move(building));
    }
    state->districtModels.push_back(std::move(district));
  }
  state->tutorialModel.tutorialStep = Data::Types::TutorialStep::EarnedDollarsInSlotMachine;
  state->slotMachineModel.spinPrice = 25;
  return state;
}

// The coefficients are compared with plain equality, so a NaN does not even match another NaN.
inline void ExpectSameBigNumber(const BigNumber& actual, const BigNumber& expected, const std::string& where) {
  EXPECT_EQ(actual.coefficient, expected.coefficient) << where;
  EXPECT_EQ(actual.magnitude, expected.magnitude) << where;
}

// Field by field, exactly (a BigNumber by its stored fields, not approximately). The balance can be left
// out for expectations that cannot hold an unrounded one.
inline void ExpectSameState(const GameStateModel& actual, const GameStateModel& expected, bool withDollars = true) {
  EXPECT_EQ(actual.stateVersion, expected.stateVersion);
  EXPECT_EQ(actual.lastSeenAt, expected.lastSeenAt);
  if (withDollars) ExpectSameBigNumber(actual.Dollars(), expected.Dollars(), "_dollars");
  EXPECT_EQ(actual.townType, expected.townType);
  EXPECT_EQ(actual.townNumber, expected.townNumber);
  EXPECT_EQ(actual.characterModel.X, expected.characterModel.X);
  EXPECT_EQ(actual.characterModel.Z, expected.characterModel.Z);
  EXPECT_EQ(actual.characterModel.movementSpeedLevel, expected.characterModel.movementSpeedLevel);
  EXPECT_EQ(actual.characterModel.collectSpeedLevel, expected.characterModel.collectSpeedLevel);
  EXPECT_EQ(actual.characterModel.tokenCapacityLevel, expected.characterModel.tokenCapacityLevel);
  // The loop indexes both lists by the expected size, so a different count has to stop here.
  // ASSERT leaves this function alone; the calling test runs on.
  ASSERT_EQ(actual.districtModels.size(), expected.districtModels.size());
  for (std::size_t d = 0; d < expected.districtModels.size(); ++d) {
    // Both states must hold real districts and buildings, as the entries are dereferenced without
    // a null check.
    const DistrictModel& a = *actual.districtModels[d];
    const DistrictModel& e = *expected.districtModels[d];
    const std::string where = "district " + std::to_string(d);
    EXPECT_EQ(a.districtType, e.districtType) << where;
    ExpectSameBigNumber(a.nextRegionPurchaseDollars, e.nextRegionPurchaseDollars, where);
    EXPECT_EQ(a.incomeUpgradeLevel, e.incomeUpgradeLevel) << where;
    ASSERT_EQ(a.buildingModels.size(), e.buildingModels.size()) << where;
    for (std::size_t b = 0; b < e.buildingModels.size(); ++b) {
      const std::string at = where + " building " + std::to_string(b);
      EXPECT_EQ(a.buildingModels[b]->isPurchased, e.buildingModels[b]->isPurchased) << at;
      ExpectSameBigNumber(a.buildingModels[b]->dollars, e.buildingModels[b]->dollars, at);
      EXPECT_EQ(a.buildingModels[b]->tokens, e.buildingModels[b]->tokens) << at;
    }
  }
  EXPECT_EQ(actual.tutorialModel.tutorialStep, expected.tutorialModel.tutorialStep);
  EXPECT_EQ(actual.slotMachineModel.spinPrice, expected.slotMachineModel.spinPrice);
}

// True when `needle` occurs in `haystack` as a run of bytes.
inline bool Contains(const std::vector<std::uint8_t>& haystack, const std::vector<std::uint8_t>& needle) {
  // An empty needle is found in any haystack that has bytes, but not in an empty one, where begin
  // and end are the same.
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

// Replaces what the file held before. The stream closes on return, so the bytes can be read back
// straight afterwards.
inline void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened yields an empty vector, the same as an empty file.
inline std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline bool Exists(const std::string& path) { return std::filesystem::exists(path); }

}  // namespace save_test
