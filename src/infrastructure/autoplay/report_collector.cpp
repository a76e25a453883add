/*
 * Gathers a game's report while it runs, mostly by listening to the log. A sink receives the log
 * lines, OnLogLine splits those with the analytics prefix into a name and parameters, and OnEvent
 * turns them into milestones, purchases and spin tallies, timed by the clock passed in. Counter
 * samples come in separately through AddSample.
 */
#include "infrastructure/autoplay/report_collector.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "infrastructure/autoplay/screen_texts.h"

namespace Infrastructure::Autoplay {

namespace {

// A day at 60 frames a second gives 8640 samples at one every 10 s: reserved once, never grown in play.
constexpr std::size_t ExpectedSamples = 9000;

// The value of "[key]=value" in an event line's parameters; empty when the event has no such key.
std::string_view Parameter(std::string_view parameters, std::string_view key) {
  // The brackets make the key match whole: "name" is not found inside "[town_name]=". In
  // "[house_name]=Old Mill [price]=50 " the key house_name gives "Old Mill", as a single space
  // does not end a value.
  std::string needle = "[";  // appended, not "[" + key: GCC 12 warns of a false overlap (-Wrestrict)
  needle.append(key).append("]=");
  const std::size_t at = parameters.find(needle);
  if (at == std::string_view::npos) return {};
  std::string_view value = parameters.substr(at + needle.size());
  // Values end where the next parameter begins; the line ends with a space.
  const std::size_t next = value.find(" [");
  if (next != std::string_view::npos) value = value.substr(0, next);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  // The result is a view into `parameters`, so whatever goes into the report has to be copied to a
  // string.
  return value;
}

}  // namespace

ReportCollector::ReportCollector(std::function<double()> clock) : _clock(std::move(clock)) {
  _report.samples.reserve(ExpectedSamples);
  // The sink captures `this`, so the object must stay where it is until the destructor removes the
  // sink. The clock is set before this, as a line may need it.
  _sink = engine::Log::AddSink([this](engine::LogLevel, std::string_view line) { OnLogLine(line); });
}

ReportCollector::~ReportCollector() { engine::Log::RemoveSink(_sink); }

void ReportCollector::OnLogLine(std::string_view line) {
  if (!line.starts_with(AnalyticsPrefix)) return;
  line.remove_prefix(AnalyticsPrefix.size());
  const std::size_t space = line.find(' ');
  // Without a space the whole rest is the name, and the event has no parameters.
  const std::string_view name = line.substr(0, space);
  OnEvent(name, space == std::string_view::npos ? std::string_view() : line.substr(space + 1));
}

void ReportCollector::AddSample(double gameSeconds, std::optional<double> dollars, std::optional<int> tokens) {
  // A missing counter is stored as -1, which the plot tells apart from a real 0.
  _report.samples.push_back({gameSeconds, dollars.value_or(-1.0), tokens.value_or(-1)});
}

AutoplayReport::WinType ReportCollector::WinTypeOf(double rewardPerToken) {
  // The texts keep three numerals, so a match is within a percent.
  auto near = [rewardPerToken](double expected) { return std::abs(rewardPerToken - expected) <= 0.01 * expected; };
  // A ratio that matches neither the good reward nor a jackpot counts as a big win. The margin
  // scales with the expected value: for 50 it accepts 49.5 to 50.5.
  if (near(GoodRewardPerToken)) return AutoplayReport::Good;
  for (double jackpot : JackpotRewardsPerToken) {
    if (near(jackpot)) return AutoplayReport::Jackpot;
  }
  return AutoplayReport::BigWin;
}

// Names and keys are compared exactly, odd spellings included, so they have to change together
// with the text that is logged. Events without a branch here leave no trace in the report.
void ReportCollector::OnEvent(std::string_view name, std::string_view parameters) {
  const double now = _clock();
  auto milestone = [&](std::string text) { _report.milestones.push_back({std::move(text), now}); };
  auto purchase = [&](std::string kind, std::string what) {
    _report.purchases.push_back({now, std::move(kind), std::move(what), std::string(Parameter(parameters, "price"))});
  };
  if (name == "s8_bulding_purchase") {
    milestone("tutorial done");
  } else if (name == "buy_house") {
    std::string what = std::string(Parameter(parameters, "town_name")) + "/" +
                       std::string(Parameter(parameters, "district_name")) + "/" +
                       std::string(Parameter(parameters, "house_name"));
    // The milestone copies `what` before the next line moves it away, so these two calls cannot be
    // swapped.
    milestone("building " + what);
    purchase("building", std::move(what));
  } else if (name == "buy_district") {
    std::string what = std::string(Parameter(parameters, "town_name")) + "/" +
                       std::string(Parameter(parameters, "district_name"));
    milestone("district " + what);
    purchase("district", std::move(what));
  } else if (name == "buy_city") {
    const std::string number(Parameter(parameters, "city_number"));
    milestone("town " + number);
    purchase("town", number);
  } else if (name == "character_upgrades") {
    // Upgrades are noted as purchases only, so they get no marker in the plot.
    purchase("character upgrade", std::string(Parameter(parameters, "upgrage_type")) + " " +
                                      std::string(Parameter(parameters, "level_number")));
  } else if (name == "district_upgrades") {
    purchase("district upgrade", std::string(Parameter(parameters, "district_name")) + " " +
                                     std::string(Parameter(parameters, "level_number")));
  } else if (name == "spin") {
    const std::optional<double> stake = ParseAmountText(Parameter(parameters, "token_spend"));
    const std::optional<double> reward = ParseAmountText(Parameter(parameters, "reward"));
    // A spin with an unreadable amount is left out of the tally, and a stake of 0 must not reach
    // the division below.
    if (!stake || !reward || *stake <= 0.0) return;
    // A stake of 20 that brings 1000 is judged as 50 dollars per token. WinTypeOf returns one of
    // the three real types, so the index stays inside the array.
    AutoplayReport::SpinTally& tally = _report.spins[WinTypeOf(*reward / *stake)];
    ++tally.spins;
    tally.tokens += *stake;
    tally.dollars += *reward;
  }
}

}  // namespace Infrastructure::Autoplay
