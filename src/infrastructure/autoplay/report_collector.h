#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "infrastructure/autoplay/autoplay_report.h"

namespace Infrastructure::Autoplay {

// Gathers a bot game's report from what the game says as it plays: the analytics events it writes to
// its log (purchases, spins, the tutorial's steps, new towns) and the counters the bot reads off the
// screen now and then. It listens to the engine log from construction to destruction.
class ReportCollector {
 public:
  // The log line each analytics event makes ("Analytics: buy_house [town_name]=Town1 ...").
  static constexpr std::string_view AnalyticsPrefix = "Analytics: ";
  // The reward of a spin per token staked says its win type (the slot balance's table): no match pays
  // BaseReward, three alike pay the symbol's multiplier three times and doubled, a pair the rest.
  static constexpr double GoodRewardPerToken = 100.0;
  static constexpr double JackpotRewardsPerToken[] = {1200.0, 1800.0, 3000.0, 6000.0};

  // `clock` tells the game time of a line as it comes.
  explicit ReportCollector(std::function<double()> clock);
  ~ReportCollector();
  ReportCollector(const ReportCollector&) = delete;
  ReportCollector& operator=(const ReportCollector&) = delete;

  // One line of the log, as the engine writes it (without the level).
  void OnLogLine(std::string_view line);
  void AddSample(double gameSeconds, std::optional<double> dollars, std::optional<int> tokens);

  AutoplayReport& Report() { return _report; }

  static AutoplayReport::WinType WinTypeOf(double rewardPerToken);

 private:
  void OnEvent(std::string_view name, std::string_view parameters);

  std::function<double()> _clock;
  std::uint64_t _sink = 0;
  AutoplayReport _report;
};

}  // namespace Infrastructure::Autoplay
