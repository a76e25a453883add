/*
 * Checks that a game state survives being serialized and read back, and that the bytes have the
 * expected layout. The round-trip tests compare states field by field and streams byte by byte,
 * and run with and without a saved character position. Another test compares a serializer that has
 * been used many times with a fresh one. The last parses the stream with the general nrbf reader,
 * independent of the game's own deserializer, and looks at the stored lists.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/save_system/game_state_serializer.h"
#include "engine/serialization/nrbf_reader.h"
#include "data/save_system/save_test_kit.h"

namespace {

using namespace save_test;
namespace nrbf = engine::nrbf;

// The parameter says whether the state has a saved character position.
class GameStateRoundTrip : public ManualClockTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GameStateRoundTrip, KeepsEveryFieldOfThreeDistricts) {
  const bool withPosition = GetParam();
  auto state = MakeFullState(withPosition);
  SaveSystem::GameStateSerializer serializer;
  std::vector<std::uint8_t> bytes;
  serializer.Serialize(*state, bytes);
  SaveSystem::DeserializedGameState read = serializer.Deserialize(bytes);
  ASSERT_NE(read.model, nullptr) << read.error;
  ExpectSameState(*read.model, *state);

  // The same state gives the same bytes again.
  std::vector<std::uint8_t> again;
  serializer.Serialize(*read.model, again);
  EXPECT_EQ(again, bytes);
}

TEST_P(GameStateRoundTrip, WritesThePositionAsTypedSinglesOrNulls) {
  const bool withPosition = GetParam();
  auto state = MakeFullState(withPosition);
  std::vector<std::uint8_t> bytes;
  SaveSystem::GameStateSerializer().Serialize(*state, bytes);

  StreamBuilder character;
  // The expected record is put together by hand and searched for as one unbroken run of bytes, so
  // the object id 4, the order of the members and their types all have to match.
  character.ClassWithMembersAndTypes(4, Names::CharacterModel, CharacterMembers(), GameLibrary);
  if (withPosition) {
    character.TypedSingle(12.75f).TypedSingle(-3.5f);
  } else {
    // Without a position, both coordinates are written as nulls and not as zeros, which would be a
    // real place.
    character.Null().Null();
  }
  character.I32(6).I32(7).I32(8);
  EXPECT_TRUE(Contains(bytes, character.Bytes()));
}

// One serializer saves every change of a game: whatever it wrote before, each state comes out as a
// serializer that never saw another writes it.
TEST_F(ManualClockTest, ASerializerThatSavedOtherStatesWritesWhatANewOneWrites) {
  SaveSystem::GameStateSerializer used;
  std::vector<std::uint8_t> bytes;
  auto expectAsNew = [&](const GameStateModel& state, const char* what) {
    // Both the serializer and the buffer are reused from call to call, so anything left over from
    // an earlier state would show up as a difference from the fresh stream.
    used.Serialize(state, bytes);
    std::vector<std::uint8_t> fresh;
    SaveSystem::GameStateSerializer().Serialize(state, fresh);
    EXPECT_EQ(bytes, fresh) << what;
  };
  auto state = MakeFullState(true);
  expectAsNew(*state, "the first save");
  state->districtModels[1]->buildingModels[2]->tokens += 7;
  state->districtModels[2]->buildingModels[0]->dollars = BigNumber(3.5, 2);
  state->SetDollars(BigNumber(1.5, 2));
  // Turns one typed value into a null, which changes the shape of the character record and not
  // just its numbers.
  state->characterModel.X.reset();
  state->tutorialModel.tutorialStep = Data::Types::TutorialStep::FinishedTutorial;
  expectAsNew(*state, "values changed");
  state->districtModels[0]->buildingModels.push_back(std::make_unique<BuildingModel>());
  expectAsNew(*state, "a building more");
  state->districtModels.push_back(std::make_unique<DistrictModel>());
  expectAsNew(*state, "a district more");
  // Removing the first district moves the others forward by one, so anything remembered by
  // position would now belong to the wrong district.
  state->districtModels.erase(state->districtModels.begin());
  expectAsNew(*state, "a district less");
  expectAsNew(*MakeFullState(false), "another game");
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutPosition, GameStateRoundTrip, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "WithPosition" : "NeverSaved"; });

const nrbf::Object& ObjectAt(const nrbf::Graph& graph, const nrbf::Value* value) {
  const nrbf::Node* node = value ? graph.Resolve(*value) : nullptr;
  // Throws because a function that returns a reference has nothing to return here; the test
  // framework reports the exception as a failure of the test.
  if (node == nullptr || !std::holds_alternative<nrbf::Object>(*node)) throw std::runtime_error("not an object");
  return std::get<nrbf::Object>(*node);
}

class SavedLists : public ManualClockTest {};

TEST_F(SavedLists, CarryTheCapacityAndChangeCountOfAListGrownByAppending) {
  auto state = MakeFullState(true);
  std::vector<std::uint8_t> bytes;
  SaveSystem::GameStateSerializer().Serialize(*state, bytes);
  nrbf::ReadResult read = nrbf::Reader().Read(bytes);
  ASSERT_TRUE(read) << read.error;
  const nrbf::Graph& graph = *read.graph;

  auto expectList = [&](const nrbf::Object& list, std::int32_t size, std::int32_t capacity) {
    EXPECT_EQ(std::get<nrbf::Primitive>(*list.Member("_size")).AsInt32(), size);
    // The change count equals the size, as it does for a list that was filled by one append per
    // element and never otherwise changed.
    EXPECT_EQ(std::get<nrbf::Primitive>(*list.Member("_version")).AsInt32(), size);
    const nrbf::Node* items = graph.Resolve(*list.Member("_items"));
    ASSERT_NE(items, nullptr);
    // The capacity is the length of the backing array, including the unused slots at its end.
    EXPECT_EQ(std::get<nrbf::Array>(*items).lengths, std::vector<std::int32_t>{capacity});
  };
  const nrbf::Object& root = *graph.FindObject(graph.rootId);
  const nrbf::Object& districts = ObjectAt(graph, root.Member("districtModels"));
  expectList(districts, 3, 4);
  const auto& districtArray = std::get<nrbf::Array>(*graph.Resolve(*districts.Member("_items")));
  const std::int32_t buildings[] = {3, 5, 5};
  // Storage starts at 4 slots and doubles when full: 3 buildings fit in 4, while the fifth
  // building makes it grow to 8.
  const std::int32_t capacities[] = {4, 8, 8};
  for (int d = 0; d < 3; ++d) {
    const nrbf::Object& district = ObjectAt(graph, &districtArray.elements[static_cast<std::size_t>(d)]);
    expectList(ObjectAt(graph, district.Member("buildingModels")), buildings[d], capacities[d]);
  }

  // An empty list has no storage yet.
  state->districtModels[0]->buildingModels.clear();
  // Written into the same buffer, which is then read again into a graph of its own; the first
  // graph still describes the old stream.
  SaveSystem::GameStateSerializer().Serialize(*state, bytes);
  nrbf::ReadResult emptyRead = nrbf::Reader().Read(bytes);
  ASSERT_TRUE(emptyRead);
  const nrbf::Graph& emptyGraph = *emptyRead.graph;
  // The root record is looked up by its id, 1, instead of through rootId as above.
  const nrbf::Object& emptyRoot = *emptyGraph.FindObject(1);
  const auto& array = std::get<nrbf::Array>(
      *emptyGraph.Resolve(*ObjectAt(emptyGraph, emptyRoot.Member("districtModels")).Member("_items")));
  const nrbf::Object& firstDistrict = ObjectAt(emptyGraph, &array.elements[0]);
  const nrbf::Object& emptyList = ObjectAt(emptyGraph, firstDistrict.Member("buildingModels"));
  // The cleared list must have an array of length 0, not the 4 slots that its three buildings had
  // before.
  EXPECT_EQ(std::get<nrbf::Array>(*emptyGraph.Resolve(*emptyList.Member("_items"))).lengths, std::vector<std::int32_t>{0});
}

}  // namespace
