#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "data/models/game_state_model.h"
#include "engine/serialization/nrbf_reader.h"
#include "engine/serialization/nrbf_writer.h"

namespace SaveSystem {

struct DeserializedGameState {
  std::unique_ptr<Data::Models::GameStateModel> model;  // null when the bytes are not a readable save
  std::string error;                                    // one line saying why, when model is null
};

// The save file's bytes for a game state and back. Keeps its buffers between calls.
class GameStateSerializer {
 public:
  GameStateSerializer();

  // Replaces the contents of `out` with one stream of the whole graph.
  void Serialize(const Data::Models::GameStateModel& model, std::vector<std::uint8_t>& out);
  // Never throws for bad bytes: an unreadable stream comes back with the reason.
  DeserializedGameState Deserialize(std::span<const std::uint8_t> bytes) const;

  // A save is a few hundred values; these leave room for any honest writer and none for a bomb.
  static constexpr engine::nrbf::ReaderLimits Limits{32, std::size_t{1} << 16};

 private:
  // The last state's graph, refreshed in place by the next save of a state of the same shape.
  engine::nrbf::Graph _graph;
  engine::nrbf::Writer _writer;
  engine::nrbf::Reader _reader;
};

}  // namespace SaveSystem
