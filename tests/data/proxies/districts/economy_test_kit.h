#pragma once

// What the district, building, repair and playthrough tests share: a save system that counts (and may
// pass the save on to a real one), the analytics lines as the real client wrote them, and a fixture that
// builds the whole data part of the application scope on a test runtime.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/application_data_scope.h"
#include "data/models/game_state_model.h"
#include "data/save_system/i_save_system.h"
#include "engine/reactive/subject.h"
#include "engine/services/analytics_client.h"
#include "services/analytics/analytics_manager.h"
#include "support/runtime_fixture.h"

namespace EconomyTest {

class CountingSaveSystem final : public SaveSystem::ISaveSystem {
 public:
  // Without an inner save system nothing is written and a new game is retrieved.
  explicit CountingSaveSystem(SaveSystem::ISaveSystem* inner = nullptr) : _inner(inner) {}

  SaveSystem::SaveResult SaveGameState(const Data::Models::GameStateModel& gameStateModel,
                                       SaveSystem::Durability durability) override;
  std::unique_ptr<Data::Models::GameStateModel> RetrieveGameState() override;

  int saves = 0;

 private:
  SaveSystem::ISaveSystem* _inner;
};

struct AnalyticsLine {
  std::string name;
  std::vector<std::pair<std::string, std::string>> params;

  friend bool operator==(const AnalyticsLine&, const AnalyticsLine&) = default;
};

// Every line of "<dataDir>/analytics.jsonl", in order.
std::vector<AnalyticsLine> ReadAnalyticsLines(const std::string& dataDir);
// Only the lines of one event.
std::vector<AnalyticsLine> ReadAnalyticsLines(const std::string& dataDir, const std::string& name);

// The nine application-scope proxies over a save system that counts, analytics written by the real
// client into this test's data dir, the runtime's scheduler and generator, and a focus stream the test
// drives. The state is a new game unless the test hands over another.
class EconomyFixture : public support::RuntimeFixture {
 protected:
  EconomyFixture();

  Data::ApplicationDataScope& Scope() { return *_scope; }
  Data::Models::GameStateModel& State() { return *_scope->GetDataController().CurrentGameState(); }
  Data::DataProxy::Districts::DistrictsDataProxy& Districts() { return _scope->GetDistrictsDataProxy(); }
  Data::DataProxy::DollarWallet::DollarWalletDataProxy& Wallet() { return _scope->GetDollarWalletDataProxy(); }
  std::vector<AnalyticsLine> Analytics(const std::string& name) const { return ReadAnalyticsLines(DataDir(), name); }

  // Puts dollars into the wallet through its proxy (one push and one save).
  void GiveDollars(double dollars);

  CountingSaveSystem saveSystem;
  engine::Subject<bool> focus;
  engine::AnalyticsClient analyticsClient;
  Analytics::AnalyticsManager analyticsManager;

 private:
  std::unique_ptr<Data::ApplicationDataScope> _scope;
};

}  // namespace EconomyTest
