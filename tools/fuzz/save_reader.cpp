// Feeds arbitrary bytes to the save reader: the generic stream reader first, then the game-state mapping.
// Besides "no crash, no hang, no leak", two round trips must hold:
// - a stream the reader accepts is written back by the writer into a stream the reader accepts again,
//   and writing that one gives the same bytes (the writer's form is a fixed point);
// - a stream that maps to a game state serializes into a save that reads back to the same state.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "data/save_system/game_state_serializer.h"
#include "engine/serialization/nrbf_reader.h"
#include "engine/serialization/nrbf_writer.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void CheckGenericRoundTrip(std::span<const std::uint8_t> bytes) {
  const engine::nrbf::Reader reader;
  engine::nrbf::ReadResult first = reader.Read(bytes);
  if (!first) return;
  engine::nrbf::Writer writer;
  std::vector<std::uint8_t> once;
  writer.Write(*first.graph, once);
  engine::nrbf::ReadResult second = reader.Read(once);
  Require(static_cast<bool>(second));
  std::vector<std::uint8_t> twice;
  writer.Write(*second.graph, twice);
  Require(once == twice);
}

void CheckGameStateRoundTrip(std::span<const std::uint8_t> bytes) {
  SaveSystem::GameStateSerializer serializer;
  SaveSystem::DeserializedGameState read = serializer.Deserialize(bytes);
  if (!read.model) {
    Require(!read.error.empty());
    return;
  }
  std::vector<std::uint8_t> saved;
  serializer.Serialize(*read.model, saved);
  SaveSystem::DeserializedGameState again = serializer.Deserialize(saved);
  Require(again.model != nullptr);
  std::vector<std::uint8_t> savedAgain;
  serializer.Serialize(*again.model, savedAgain);
  Require(saved == savedAgain);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  CheckGenericRoundTrip(bytes);
  CheckGameStateRoundTrip(bytes);
  return 0;
}
