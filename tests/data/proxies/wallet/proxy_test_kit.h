#pragma once

// Small pieces the economy proxy tests share: a save system that counts, a recorder that sends analytics
// through the real client into a temporary data dir, and a new game's state.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/models/game_state_model.h"
#include "data/save_system/i_save_system.h"
#include "engine/core/utc_clock.h"
#include "engine/services/analytics_client.h"
#include "services/analytics/analytics_manager.h"
#include "support/temp_dir.h"

namespace EconTest {

class CountingSaveSystem final : public SaveSystem::ISaveSystem {
 public:
  SaveSystem::SaveResult SaveGameState(const Data::Models::GameStateModel&, SaveSystem::Durability) override {
    ++saves;
    return SaveSystem::SaveResult{true, {}};
  }
  std::unique_ptr<Data::Models::GameStateModel> RetrieveGameState() override {
    return Data::Models::GameStateModel::CreateEmptyGameStateModel();
  }

  int saves = 0;
};

// The UTC clock stands at `clock` (0 at first) while the recorder lives, so every line's time is known.
class AnalyticsRecorder {
 public:
  AnalyticsRecorder() : _client(_dataDir.Path()), _manager(_client) {
    engine::SetUtcClock(&clock);
  }
  ~AnalyticsRecorder() {
    engine::SetUtcClock(nullptr);
  }
  AnalyticsRecorder(const AnalyticsRecorder&) = delete;
  AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

  Analytics::AnalyticsManager& Manager() { return _manager; }

  // The lines of "analytics.jsonl", without their line ends.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::ifstream in(_dataDir.File("analytics.jsonl"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  engine::ManualUtcClock clock{0.0};

 private:
  support::TempDir _dataDir;
  engine::AnalyticsClient _client;
  Analytics::AnalyticsManager _manager;
};

inline std::unique_ptr<Data::Models::GameStateModel> NewGame() {
  return Data::Models::GameStateModel::CreateEmptyGameStateModel();
}

}  // namespace EconTest
