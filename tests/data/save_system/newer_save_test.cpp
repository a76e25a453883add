/*
 * Checks which of two serialized saves IsNewerSave prefers, using new games stamped with chosen
 * lastSeenAt values, a truncated copy and an empty buffer.
 */
#include "data/save_system/newer_save.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "data/models/game_state_model.h"
#include "data/save_system/game_state_serializer.h"

namespace {

std::vector<std::uint8_t> SaveSeenAt(std::int32_t lastSeenAt) {
  auto model = Data::Models::GameStateModel::CreateEmptyGameStateModel();
  model->lastSeenAt = lastSeenAt;
  std::vector<std::uint8_t> bytes;
  SaveSystem::GameStateSerializer().Serialize(*model, bytes);
  return bytes;
}

// Readability decides first, and the time counts only between two readable saves. The candidate
// must be strictly later, so a tie keeps the current save.
TEST(IsNewerSave, TakesTheLaterSeenReadableSave) {
  const std::vector<std::uint8_t> earlier = SaveSeenAt(1'700'000'000);
  const std::vector<std::uint8_t> later = SaveSeenAt(1'700'000'180);
  // Cut from the later save, so that its time would win if half a stream were enough to be read.
  std::vector<std::uint8_t> damaged = later;
  damaged.resize(damaged.size() / 2);
  const std::vector<std::uint8_t> empty;
  struct Case {
    const char* what;
    const std::vector<std::uint8_t>& candidate;
    const std::vector<std::uint8_t>& current;
    bool newer;
  };
  // The cases hold references, so the four buffers above must outlive the table.
  const Case cases[] = {
      {"seen later", later, earlier, true},
      {"seen earlier", earlier, later, false},
      {"the same second keeps the current one", later, later, false},
      {"a damaged candidate never wins", damaged, earlier, false},
      {"a readable candidate beats a damaged current one", earlier, damaged, true},
      {"a readable candidate beats a missing current one", earlier, empty, true},
      {"nothing beats nothing", empty, empty, false},
  };
  for (const Case& c : cases) EXPECT_EQ(SaveSystem::IsNewerSave(c.candidate, c.current), c.newer) << c.what;
}

}  // namespace
