/*
 * Implements the shared test kit: a save system that counts, a reader for the analytics file and
 * the fixture that ties them to a data scope. The fixture's scope saves through the counter and
 * logs through the analytics client, so tests can inspect both afterwards.
 */
#include "data/proxies/districts/economy_test_kit.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace EconomyTest {

SaveSystem::SaveResult CountingSaveSystem::SaveGameState(const Data::Models::GameStateModel& gameStateModel,
                                                         SaveSystem::Durability durability) {
  // Counted before the save is passed on, so the number is of attempts, including any the inner
  // system fails.
  ++saves;
  if (_inner != nullptr) return _inner->SaveGameState(gameStateModel, durability);
  return SaveSystem::SaveResult{true, {}};
}

std::unique_ptr<Data::Models::GameStateModel> CountingSaveSystem::RetrieveGameState() {
  if (_inner != nullptr) return _inner->RetrieveGameState();
  return Data::Models::GameStateModel::CreateEmptyGameStateModel();
}

// A file that cannot be opened gives an empty list, so "no events" and "no file" look alike. A
// malformed line throws from the JSON calls.
std::vector<AnalyticsLine> ReadAnalyticsLines(const std::string& dataDir) {
  std::vector<AnalyticsLine> lines;
  std::ifstream in(dataDir + "/" + engine::AnalyticsClient::FileName);
  for (std::string text; std::getline(in, text);) {
    const nlohmann::json json = nlohmann::json::parse(text);
    AnalyticsLine line{json.at("name").get<std::string>(), {}};
    for (const nlohmann::json& param : json.at("params")) {
      line.params.emplace_back(param.at(0).get<std::string>(), param.at(1).get<std::string>());
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<AnalyticsLine> ReadAnalyticsLines(const std::string& dataDir, const std::string& name) {
  std::vector<AnalyticsLine> lines;
  for (AnalyticsLine& line : ReadAnalyticsLines(dataDir)) {
    if (line.name == name) lines.push_back(std::move(line));
  }
  return lines;
}

// The scope is declared last and built last, because it is given the save system, analytics
// manager and focus stream declared before it.
EconomyFixture::EconomyFixture()
    : analyticsClient(DataDir()),
      analyticsManager(analyticsClient),
      _scope(std::make_unique<Data::ApplicationDataScope>(saveSystem, analyticsManager, GetScheduler(),
                                                          GetRuntime().GetRandom(), focus.AsObservable())) {
  _scope->LoadGameState();
}

void EconomyFixture::GiveDollars(double dollars) { Wallet().AddToWallet(BigNumber(dollars)); }

}  // namespace EconomyTest
