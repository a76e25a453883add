#include "data/save_system/newer_save.h"

#include "data/save_system/game_state_serializer.h"

namespace SaveSystem {

bool IsNewerSave(std::span<const std::uint8_t> candidate, std::span<const std::uint8_t> current) {
  const GameStateSerializer serializer;
  const DeserializedGameState read = serializer.Deserialize(candidate);
  if (read.model == nullptr) return false;
  const DeserializedGameState held = serializer.Deserialize(current);
  if (held.model == nullptr) return true;
  // Every save made as the player leaves stamps the time (the focus-loss save).
  return read.model->lastSeenAt > held.model->lastSeenAt;
}

}  // namespace SaveSystem
