/*
 * Saving turns a state into a graph, then bytes; loading reverses both steps, stopping at the
 * first failure.
 */
#include "data/save_system/game_state_serializer.h"

#include "data/save_system/game_state_mapping.h"

namespace SaveSystem {

GameStateSerializer::GameStateSerializer() : _reader(Limits) {}

void GameStateSerializer::Serialize(const Data::Models::GameStateModel& model, std::vector<std::uint8_t>& out) {
  // Overwrites the member _graph, so Serialize calls on one object must not overlap.
  GameStateMapping::ToGraph(model, _graph);
  _writer.Write(_graph, out);
}

DeserializedGameState GameStateSerializer::Deserialize(std::span<const std::uint8_t> bytes) const {
  engine::nrbf::ReadResult read = _reader.Read(bytes);
  if (!read) return {nullptr, read.error};
  GameStateFromGraph mapped = GameStateMapping::FromGraph(*read.graph);
  // A stream that parsed can still give a null model here, with the mapping's reason.
  return {std::move(mapped.model), std::move(mapped.error)};
}

}  // namespace SaveSystem
