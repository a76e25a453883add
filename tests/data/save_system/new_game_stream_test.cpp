#include <gtest/gtest.h>

#include <vector>

#include "data/save_system/game_state_serializer.h"
#include "data/save_system/save_test_kit.h"

namespace {

using namespace save_test;

class NewGameStream : public ManualClockTest {};

// The new game's stream, record by record, in the order the save layout lists them.
std::vector<std::uint8_t> ExpectedNewGameStream() {
  StreamBuilder s;
  // 1. Header: root 1, header id -1, version 1.0.
  s.Header(1);
  // 2. The game library, then the large-number library (both used by the root's member types).
  s.Library(GameLibrary, Names::GameLibrary).Library(BigNumberLibrary, Names::BigNumberLibrary);
  // 3. The root: 1; the time; the embedded balance (0.0, 0); the embedded town (0); 1; four references.
  s.ClassWithMembersAndTypes(1, Names::GameStateModel, GameStateMembers(), GameLibrary).I32(1).I32(Now);
  s.ClassWithMembersAndTypes(-1, Names::BigNumber, BigNumberMembers(), BigNumberLibrary).Double(0.0).I32(0);
  s.ClassWithMembersAndTypes(-2, Names::TownType, EnumMembers(), GameLibrary).I32(0);
  s.I32(1).Reference(4).Reference(5).Reference(6).Reference(7);
  // 4. The character: two nulls (no position yet), levels 1, 1, 1.
  s.ClassWithMembersAndTypes(4, Names::CharacterModel, CharacterMembers(), GameLibrary).Null().Null().I32(1).I32(1).I32(1);
  // 5. The district list: its array, size 1, one change.
  s.SystemClassWithMembersAndTypes(5, Names::DistrictModelList, ListMembers(Names::DistrictModelArray)).Reference(8).I32(1).I32(1);
  // 6. The tutorial with its embedded step (0).
  s.ClassWithMembersAndTypes(6, Names::TutorialModel, TutorialMembers(), GameLibrary);
  s.ClassWithMembersAndTypes(-3, Names::TutorialStep, EnumMembers(), GameLibrary).I32(0);
  // 7. The slot machine: spin price 1.
  s.ClassWithMembersAndTypes(7, Names::SlotMachineModel, SlotMachineMembers(), GameLibrary).I32(1);
  // 8. The district array of capacity 4: one reference, three nulls in one run.
  s.ClassArray(8, 4, Names::DistrictModel, GameLibrary).Reference(9).NullMultiple256(3);
  // 9. The district: embedded type (0), its building list, embedded dollars (0.0, 0) by class id, level 1.
  s.ClassWithMembersAndTypes(9, Names::DistrictModel, DistrictMembers(), GameLibrary);
  s.ClassWithMembersAndTypes(-4, Names::DistrictType, EnumMembers(), GameLibrary).I32(0);
  s.Reference(10);
  s.ClassWithId(-5, -1).Double(0.0).I32(0);
  s.I32(1);
  // 10. The building list: its array, size 3, three changes.
  s.SystemClassWithMembersAndTypes(10, Names::BuildingModelList, ListMembers(Names::BuildingModelArray)).Reference(11).I32(3).I32(3);
  // 11. The building array of capacity 4: three references and one null.
  s.ClassArray(11, 4, Names::BuildingModel, GameLibrary).Reference(12).Reference(13).Reference(14).Null();
  // 12. The buildings: the first bought, the other two not, the later ones by class id.
  s.ClassWithMembersAndTypes(12, Names::BuildingModel, BuildingMembers(), GameLibrary).Bool(true);
  s.ClassWithId(-6, -1).Double(0.0).I32(0).I32(0);
  s.ClassWithId(13, 12).Bool(false).ClassWithId(-7, -1).Double(0.0).I32(0).I32(0);
  s.ClassWithId(14, 12).Bool(false).ClassWithId(-8, -1).Double(0.0).I32(0).I32(0);
  // 13. MessageEnd.
  s.End();
  return s.Bytes();
}

TEST_F(NewGameStream, IsTheDocumentedRecordSequenceByteForByte) {
  auto state = GameStateModel::CreateEmptyGameStateModel();
  std::vector<std::uint8_t> bytes;
  SaveSystem::GameStateSerializer().Serialize(*state, bytes);

  const std::vector<std::uint8_t> header = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                                            0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C};
  ASSERT_GE(bytes.size(), header.size());
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 18), header)
      << "the header record, then a BinaryLibrary";
  EXPECT_EQ(bytes.back(), 0x0B) << "MessageEnd";
  EXPECT_EQ(bytes, ExpectedNewGameStream());
}

TEST_F(NewGameStream, ReadsBackAsTheNewGame) {
  auto state = GameStateModel::CreateEmptyGameStateModel();
  SaveSystem::GameStateSerializer serializer;
  std::vector<std::uint8_t> bytes;
  serializer.Serialize(*state, bytes);
  SaveSystem::DeserializedGameState read = serializer.Deserialize(bytes);
  ASSERT_NE(read.model, nullptr) << read.error;
  ExpectSameState(*read.model, *state);
  EXPECT_TRUE(read.model->districtModels[0]->buildingModels[0]->isPurchased);
  EXPECT_FALSE(read.model->districtModels[0]->buildingModels[1]->isPurchased);
}

}  // namespace
