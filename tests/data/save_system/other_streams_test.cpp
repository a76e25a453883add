/*
 * Checks that the deserializer reads a save by its records and not by one fixed byte layout. A
 * hand-built stream is deserialized and compared with a state assembled field by field. The other
 * tests serialize a new game, swap one run of its bytes through NewGameWith, and read the result
 * back. An undefined town value must come through unchanged, while damage to the root, references,
 * lists or member names must give a null model and an error that says why.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/save_system/game_state_serializer.h"
#include "data/save_system/save_test_kit.h"

namespace {

using namespace save_test;

// Library ids here stay clear of the object ids in the stream, which run from 500 to 1000, or
// below zero for records embedded in an owner.
constexpr std::int32_t OtherGame = 50;
constexpr std::int32_t OtherNumbers = 60;

// A save as another honest writer could lay it out: its own library names and ids, objects before the
// objects that refer to them, a list embedded in its owner's record, full class records where ClassWithId
// would do and ClassWithId across different owners, members in another order, untyped class records,
// an ArraySingleObject for list storage, and null runs of every kind.
std::vector<std::uint8_t> OtherWriterStream() {
  const std::string districtList =
      "System.Collections.Generic.List`1[[Data.Models.DistrictModel, SomeoneElse.Game, Version=3.1.0.0, "
      "Culture=neutral, PublicKeyToken=0123456789abcdef]]";
  // Values follow the order declared here, so a record with this layout writes its magnitude
  // first: I32(2) then Double(0.001234) means 0.001234 with magnitude 2.
  const std::vector<MemberDeclaration> reorderedNumber = {{"magnitude", Int32Member()}, {"coefficient", DoubleMember()}};
  // Read against this order, the values 3, null, 4.5, 2, 5 of record 800 give token capacity 3, no
  // Z, X 4.5, collect speed 2 and movement speed 5.
  const std::vector<MemberDeclaration> reorderedCharacter = {
      {"tokenCapacityLevel", Int32Member()},
      {"Z", MemberTypeInfo::SystemClass("System.Nullable`1[[System.Single, mscorlib]]")},
      {"X", MemberTypeInfo::SystemClass("System.Nullable`1[[System.Single, mscorlib]]")},
      {"collectSpeedLevel", Int32Member()},
      {"movementSpeedLevel", Int32Member()}};
  std::vector<MemberDeclaration> stateMembers = GameStateMembers(OtherGame, OtherNumbers);
  // Index 6 is the district list, after version, time, balance, town type, town number and
  // character. A change to the order in GameStateMembers must move this index too.
  stateMembers[6].type.className = districtList;

  StreamBuilder s;
  s.Header(500).Library(OtherGame, "SomeoneElse.Game, Version=3.1.0.0, Culture=neutral, PublicKeyToken=0123456789abcdef");
  // ClassWithMembers declares names but no types, so the primitive has to carry its own type,
  // hence TypedInt32 and not I32.
  s.ClassWithMembers(900, Names::SlotMachineModel, SlotMachineMembers(), OtherGame).TypedInt32(12);
  s.ClassWithMembersAndTypes(800, Names::CharacterModel, reorderedCharacter, OtherGame)
      .I32(3)
      .Null()
      .TypedSingle(4.5f)
      .I32(2)
      .I32(5);
  // Declared between objects, just ahead of the root, whose member types are the first to name it.
  s.Library(OtherNumbers, "Numbers, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
  // The root's own values start here and continue, in declared order, through the records below up
  // to Reference(900): version 0, time 1234567, balance, town, character, districts, tutorial,
  // slot machine.
  s.ClassWithMembersAndTypes(500, Names::GameStateModel, stateMembers, OtherGame).I32(0).I32(1234567);
  // Not normalised: a stored balance is taken as it is.
  s.ClassWithMembersAndTypes(-10, Names::BigNumber, reorderedNumber, OtherNumbers).I32(2).Double(0.001234);
  s.ClassWithMembersAndTypes(-11, Names::TownType, EnumMembers(), OtherGame).I32(1);
  s.I32(2).Reference(800);
  // The list sits where the new game's stream has only a reference. It holds 2 entries; the 17 is
  // its change count, which differs from the size and has no counterpart in the expected state.
  s.SystemClassWithMembersAndTypes(700, districtList, ListMembers(Names::DistrictModelArray, OtherGame))
      .Reference(710)
      .I32(2)
      .I32(17);
  // One reference points forward, to the tutorial written near the end, and one back to the slot
  // machine already read.
  s.Reference(1000).Reference(900);
  // The entries must fill the declared length: 2 references + 298 nulls = 300. A count of 298 does
  // not fit the single byte of NullMultiple256.
  s.ClassArray(710, 300, Names::DistrictModel, OtherGame).Reference(720).Reference(730).NullMultiple(298);

  s.ClassWithMembersAndTypes(720, Names::DistrictModel, DistrictMembers(OtherGame, OtherNumbers), OtherGame);
  s.ClassWithMembersAndTypes(-20, Names::DistrictType, EnumMembers(), OtherGame).I32(1);
  // List 745 comes only after district 730, because it borrows its layout from list 750 inside
  // that district.
  s.Reference(745);
  s.ClassWithMembersAndTypes(-21, Names::BigNumber, BigNumberMembers(), OtherNumbers).Double(2.5).I32(1);
  s.I32(3);

  s.ClassWithId(730, 720);
  s.ClassWithId(-22, -20).I32(0);
  s.SystemClassWithMembersAndTypes(750, Names::BuildingModelList, ListMembers(Names::BuildingModelArray, OtherGame))
      .Reference(751)
      .I32(1)
      .I32(1);
  // Borrowing from -10 also borrows its reversed member order, so the integer comes before the
  // double; -30 and -32 borrow from -21 and put the double first.
  s.ClassWithId(-23, -10).I32(0).Double(0.0);
  s.I32(1);

  // A system class by the id of an object met inside another record.
  s.ClassWithId(745, 750).Reference(740).I32(2).I32(2);
  s.ClassArray(740, 4, Names::BuildingModel, OtherGame).Reference(760).Reference(761).NullMultiple256(2);
  // This array names no element class, so only the referenced object 770 shows that it holds
  // buildings.
  s.ArraySingleObject(751, 2).Reference(770).Null();
  s.ClassWithMembersAndTypes(760, Names::BuildingModel, BuildingMembers(OtherNumbers), OtherGame).Bool(true);
  s.ClassWithId(-30, -21).Double(100.0).I32(0).I32(5);
  s.ClassWithMembersAndTypes(761, Names::BuildingModel, BuildingMembers(OtherNumbers), OtherGame).Bool(false);
  s.ClassWithMembersAndTypes(-31, Names::BigNumber, BigNumberMembers(), OtherNumbers).Double(0.5).I32(0).I32(0);
  s.ClassWithMembersAndTypes(770, Names::BuildingModel, BuildingMembers(OtherNumbers), OtherGame).Bool(true);
  s.ClassWithId(-32, -21).Double(7.0).I32(1).I32(9);

  // No type wrapper is needed despite the untyped layout, since the only member is a class record
  // of its own.
  s.ClassWithMembers(1000, Names::TutorialModel, TutorialMembers(OtherGame), OtherGame);
  s.ClassWithMembersAndTypes(-40, Names::TutorialStep, EnumMembers(), OtherGame).I32(2);
  s.End();
  return s.Bytes();
}

TEST(OtherWriterStream, ReadsAsTheStateItDescribes) {
  SaveSystem::DeserializedGameState read = SaveSystem::GameStateSerializer().Deserialize(OtherWriterStream());
  ASSERT_NE(read.model, nullptr) << read.error;

  // Built by hand from the values in the stream, so that a mistake in the serializer cannot hide
  // one in the deserializer.
  GameStateModel expected;
  expected.stateVersion = 0;
  expected.lastSeenAt = 1234567;
  expected.townType = Data::Types::TownType::Town2;
  expected.townNumber = 2;
  expected.characterModel = {4.5f, std::nullopt, 5, 2, 3};
  auto first = std::make_unique<DistrictModel>();
  first->districtType = Data::Types::DistrictType::District2;
  first->nextRegionPurchaseDollars = BigNumber::FromRaw(2.5, 1);
  first->incomeUpgradeLevel = 3;
  first->buildingModels.push_back(std::make_unique<BuildingModel>(BuildingModel{true, BigNumber::FromRaw(100.0, 0), 5}));
  first->buildingModels.push_back(std::make_unique<BuildingModel>(BuildingModel{false, BigNumber::FromRaw(0.5, 0), 0}));
  auto second = std::make_unique<DistrictModel>();
  second->districtType = Data::Types::DistrictType::District1;
  second->incomeUpgradeLevel = 1;
  second->buildingModels.push_back(std::make_unique<BuildingModel>(BuildingModel{true, BigNumber::FromRaw(7.0, 1), 9}));
  expected.districtModels.push_back(std::move(first));
  expected.districtModels.push_back(std::move(second));
  expected.tutorialModel.tutorialStep = Data::Types::TutorialStep::FinishedTutorial;
  expected.slotMachineModel.spinPrice = 12;
  // The expected state never sets a balance, so the stored one is compared separately below.
  ExpectSameState(*read.model, expected, false);
  ExpectSameBigNumber(read.model->Dollars(), BigNumber::FromRaw(0.001234, 2), "_dollars kept as stored");
}

// The new game's stream with one run of bytes replaced; the run must occur exactly once.
std::vector<std::uint8_t> NewGameWith(const std::vector<std::uint8_t>& from, const std::vector<std::uint8_t>& to) {
  auto state = GameStateModel::CreateEmptyGameStateModel();
  // These tests run without the manual clock fixture, so the time is pinned to keep the bytes the
  // same on every run.
  state->lastSeenAt = Now;
  std::vector<std::uint8_t> bytes;
  SaveSystem::GameStateSerializer().Serialize(*state, bytes);
  auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
  EXPECT_NE(at, bytes.end());
  EXPECT_EQ(std::search(at + 1, bytes.end(), from.begin(), from.end()), bytes.end()) << "pattern not unique";
  if (at == bytes.end()) return bytes;
  // Erasing invalidates the iterator, so the position is kept as an offset. The two runs may
  // differ in length, as when a reference gives way to a null.
  const auto offset = at - bytes.begin();
  bytes.erase(at, at + static_cast<std::ptrdiff_t>(from.size()));
  bytes.insert(bytes.begin() + offset, to.begin(), to.end());
  return bytes;
}

std::vector<std::uint8_t> Bytes(const StreamBuilder& builder) { return builder.Bytes(); }

// An enum value the game never defined is read as stored: the repair of loaded states maps it, and the
// rest of the player's progress survives.
TEST(OtherWriterStream, KeepsAnUnknownEnumValueForTheRepair) {
  // The whole type record goes in front of the value because a bare 0 occurs many times in the
  // stream and would not be a unique pattern.
  const auto townRecord = Bytes(StreamBuilder().ClassWithMembersAndTypes(-2, Names::TownType, EnumMembers(), GameLibrary));
  auto withTown = [&](std::int32_t value) { return Bytes(StreamBuilder().Append(townRecord).I32(value)); };
  // One value above Town2, which is stored as 1, and one below zero.
  for (const std::int32_t town : {2, -1}) {
    SaveSystem::DeserializedGameState read = SaveSystem::GameStateSerializer().Deserialize(NewGameWith(withTown(0), withTown(town)));
    ASSERT_NE(read.model, nullptr) << read.error;
    EXPECT_EQ(static_cast<std::int32_t>(read.model->townType), town);
  }
}

TEST(OtherWriterStream, RefusesAStateTheGameCannotRunOn) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> stream;
    // A fragment looked for anywhere in the error, so the wording around it is free to change.
    const char* why;
  };
  // Neighbouring records are included where they help to pin the spot. Size 5 exceeds the building
  // array's capacity of 4, while size 2 fits the district array but takes in its null at index 1.
  // The misspelt member keeps its length, so the records after it still parse and only the name
  // lookup fails.
  const Case cases[] = {
      {"the root is another class", NewGameWith(Bytes(StreamBuilder().Header(1)), Bytes(StreamBuilder().Header(4))),
       "root object is not"},
      {"no character", NewGameWith(Bytes(StreamBuilder().Reference(4)), Bytes(StreamBuilder().Null())), "characterModel"},
      {"one building in two places",
       NewGameWith(Bytes(StreamBuilder().Reference(12).Reference(13)), Bytes(StreamBuilder().Reference(12).Reference(12))),
       "used in two places"},
      {"a list longer than its storage",
       NewGameWith(Bytes(StreamBuilder().Reference(11).I32(3)), Bytes(StreamBuilder().Reference(11).I32(5))),
       "says it holds 5 of 4"},
      {"a null inside the list",
       NewGameWith(Bytes(StreamBuilder().Reference(8).I32(1)), Bytes(StreamBuilder().Reference(8).I32(2))),
       "districtModels[1]"},
      {"a member missing", NewGameWith(Bytes(StreamBuilder().String("townNumber")), Bytes(StreamBuilder().String("townNumbeR"))),
       "townNumber is missing"},
  };
  // Expectations do not stop the loop, so one run reports every failing case by name.
  for (const Case& c : cases) {
    SaveSystem::DeserializedGameState read = SaveSystem::GameStateSerializer().Deserialize(c.stream);
    EXPECT_EQ(read.model, nullptr) << c.name;
    EXPECT_NE(read.error.find(c.why), std::string::npos) << c.name << ": " << read.error;
  }
}

}  // namespace
