/*
 * Follows a game's results from log lines to a report, and from reports to JSON, to a summary over
 * several seeds and to SVG plots. It also checks that a recorded session can be parsed back as an
 * input script. SampleReport supplies the reports for the JSON, summary and plot tests, so its
 * numbers are the base of what they expect.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "infrastructure/autoplay/progress_plot.h"
#include "infrastructure/autoplay/report_collector.h"
#include "infrastructure/autoplay/report_json.h"
#include "infrastructure/autoplay/seeds_summary.h"
#include "infrastructure/autoplay/session_recorder.h"
#include "infrastructure/input_script/input_script_parser.h"

namespace Infrastructure::Autoplay {
namespace {

using InputScript::InputAction;
using InputScript::InputActionKind;

TEST(ReportCollectorTest, TurnsTheGamesAnalyticsLinesIntoMilestonesPurchasesAndSpins) {
  double now = 0.0;
  // Must exist before the first line is logged: the test hands it nothing directly, so it picks
  // its events out of the log. The clock is read through `now`, which gives each event its time.
  ReportCollector collector([&now] { return now; });
  now = 12.5;
  engine::Log::Info("Analytics: s8_bulding_purchase ");
  now = 30;
  engine::Log::Info(
      "Analytics: buy_house [town_name]=Town1 [district_name]=Snowy Hills [price]=250 [house_name]=Cafe ");
  now = 40;
  engine::Log::Info("Analytics: buy_district [town_name]=Town1 [price]=5K [district_name]=China Town ");
  engine::Log::Info("Analytics: character_upgrades [upgrage_type]=speed [level_number]=2 [price]=300 ");
  // The type follows from reward per token: 300 / 3 = 100 is Good, 2800 / 7 = 400 is BigWin, and
  // 60000 / 10 = 6000 is Jackpot.
  engine::Log::Info("Analytics: spin [token_spend]=3 [reward]=300 ");     // no match
  engine::Log::Info("Analytics: spin [token_spend]=7 [reward]=2.80K ");   // a pair of cherries
  engine::Log::Info("Analytics: spin [token_spend]=10 [reward]=60K ");    // three monkeys
  now = 50;
  engine::Log::Info("Analytics: buy_city [city_number]=2 ");
  engine::Log::Info("Input script: wait 1");  // not an event

  const AutoplayReport& report = collector.Report();
  ASSERT_EQ(report.milestones.size(), 4u);
  EXPECT_EQ(report.milestones[0].name, "tutorial done");
  EXPECT_EQ(report.milestones[0].gameSeconds, 12.5);
  EXPECT_EQ(report.milestones[1].name, "building Town1/Snowy Hills/Cafe");
  EXPECT_EQ(report.milestones[2].name, "district Town1/China Town");
  EXPECT_EQ(report.milestones[3].name, "town 2");
  // The tutorial line is a milestone but no purchase, and the upgrade a purchase but no milestone,
  // so both lists come to four.
  ASSERT_EQ(report.purchases.size(), 4u);
  EXPECT_EQ(report.purchases[0].price, "250");
  EXPECT_EQ(report.purchases[2].kind, "character upgrade");
  EXPECT_EQ(report.purchases[2].what, "speed 2");
  EXPECT_EQ(report.spins[AutoplayReport::Good].spins, 1);
  EXPECT_EQ(report.spins[AutoplayReport::BigWin].spins, 1);
  // The log abbreviates the reward as 2.80K; the report holds the full number.
  EXPECT_EQ(report.spins[AutoplayReport::BigWin].dollars, 2800.0);
  EXPECT_EQ(report.spins[AutoplayReport::Jackpot].spins, 1);
  EXPECT_EQ(report.spins[AutoplayReport::Jackpot].tokens, 10.0);
}

TEST(ReportCollectorTest, TellsTheWinTypeFromTheRewardPerToken) {
  struct Case {
    double perToken;
    AutoplayReport::WinType type;
  };
  // The types do not follow a simple threshold: 1200 and 1800 are Jackpot while 2000 is BigWin. A
  // change to WinTypeOf has to keep these values apart one by one.
  const Case cases[] = {{100, AutoplayReport::Good},    {400, AutoplayReport::BigWin},
                        {2000, AutoplayReport::BigWin}, {1200, AutoplayReport::Jackpot},
                        {1800, AutoplayReport::Jackpot}, {6000, AutoplayReport::Jackpot},
                        {1000, AutoplayReport::BigWin}, {3000, AutoplayReport::Jackpot}};
  for (const Case& c : cases) EXPECT_EQ(ReportCollector::WinTypeOf(c.perToken), c.type) << c.perToken;
}

// The building's milestone and its purchase share the time `buildingAt`, the one value besides the
// seed that differs between sample reports.
AutoplayReport SampleReport(std::uint64_t seed, double buildingAt) {
  AutoplayReport report;
  report.seed = seed;
  report.gameSeconds = 600;
  report.endedBy = "until";
  report.milestones = {{"tutorial done", 60}, {"building Town1/A/B", buildingAt}};
  report.samples = {{0, 0, 0}, {10, 150, 4}, {20, 12000, 7}};
  report.purchases = {{buildingAt, "building", "Town1/A/B", "250"}};
  report.spins[AutoplayReport::BigWin] = {2, 6, 1800};
  report.wall = {1.5, 400, 90000, 1, 2};
  return report;
}

TEST(ReportJsonTest, ReadsBackWhatItWritesAndLeavesTheWallOutOnRequest) {
  const AutoplayReport report = SampleReport(7, 120);
  const std::string json = ReportToJson(report);
  const std::optional<AutoplayReport> back = ReportFromJson(json);
  ASSERT_TRUE(back);
  // Comparing the text written twice shows that reading loses nothing the writer puts out, without
  // needing an equality for the report.
  EXPECT_EQ(ReportToJson(*back), json);
  const std::string withoutWall = ReportToJson(report, false);
  EXPECT_EQ(withoutWall.find("\"wall\""), std::string::npos);
  EXPECT_NE(json.find("\"wall\""), std::string::npos);

  // Empty, cut off, the wrong kind of value, fields absent and a text in place of a number: each
  // gives an empty optional, not a half-filled report.
  for (const char* damaged : {"", "{", "[]", R"({"seed": 1})", R"({"seed":"x","gameSeconds":1})"}) {
    EXPECT_FALSE(ReportFromJson(damaged)) << damaged;
  }
}

TEST(SeedsSummaryTest, PercentilesInterpolateBetweenNeighbours) {
  const std::vector<double> values = {10, 20, 30, 40, 50};
  EXPECT_DOUBLE_EQ(Percentile(values, 50), 30);
  // The rank is the share of the four gaps between five values: 0.1 * 4 = 0.4, so 10 + 0.4 * 10 =
  // 14. For 90 it is 3.6, which gives 40 + 0.6 * 10 = 46.
  EXPECT_DOUBLE_EQ(Percentile(values, 10), 14);
  EXPECT_DOUBLE_EQ(Percentile(values, 90), 46);
  EXPECT_DOUBLE_EQ(Percentile(values, 0), 10);
  EXPECT_DOUBLE_EQ(Percentile(values, 100), 50);
  EXPECT_DOUBLE_EQ(Percentile({7}, 90), 7);
  // No values at all give 0 and not an error.
  EXPECT_DOUBLE_EQ(Percentile({}, 50), 0);
}

TEST(SeedsSummaryTest, SummarisesEachMilestoneOverTheGamesThatReachedIt) {
  // The building times are out of order on purpose of the check: 100, 300 and 200 have to be
  // sorted before a percentile is taken.
  std::vector<AutoplayReport> reports = {SampleReport(1, 100), SampleReport(2, 300), SampleReport(3, 200)};
  // Just one game of three reaches the second town, so its statistics rest on that game alone and
  // the plot labels it 1/3.
  reports[2].milestones.push_back({"town 2", 500});
  const SeedsSummary summary = Summarise(reports);
  EXPECT_EQ(summary.games, 3);
  ASSERT_EQ(summary.milestones.size(), 3u);
  EXPECT_EQ(summary.milestones[0].name, "tutorial done");  // in the order of the medians
  EXPECT_EQ(summary.milestones[1].name, "building Town1/A/B");
  EXPECT_DOUBLE_EQ(summary.milestones[1].median, 200);
  // Over 100, 200 and 300 the rank is 0.1 * 2 = 0.2, so 100 + 0.2 * 100 = 120; for 90 it is 1.8,
  // which gives 280.
  EXPECT_DOUBLE_EQ(summary.milestones[1].p10, 120);
  EXPECT_DOUBLE_EQ(summary.milestones[1].p90, 280);
  EXPECT_EQ(summary.milestones[2].reached, 1);
  const std::string json = SummaryToJson(summary);
  EXPECT_NE(json.find("\"medianGameSeconds\": 200.0"), std::string::npos) << json;
  const std::string svg = SpreadPlotSvg(summary);
  EXPECT_NE(svg.find("town 2 (1/3)"), std::string::npos);
  EXPECT_NE(svg.find("over 3 seeds"), std::string::npos);
}

TEST(ProgressPlotTest, DrawsLabelledDecadesMilestonesAndALegend) {
  AutoplayReport report = SampleReport(9, 120);
  // Holds the characters that XML reserves, which must come out escaped or the SVG would not
  // parse.
  report.milestones.push_back({"district <Town1/East & West>", 300});
  const std::string svg = ProgressPlotSvg(report);
  EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\""));
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
  EXPECT_NE(svg.find("seed 9"), std::string::npos);
  // The angle brackets pin the whole text of a label, so the 1 is not found inside 10 or 100. The
  // samples start at 0 dollars, which has no logarithm, and the axis begins at 1.
  for (const char* label : {">1<", ">10<", ">100<", ">1K<", ">10K<", ">100K<"}) {
    EXPECT_NE(svg.find(label), std::string::npos) << label;  // 12000 dollars: decades up to 100K
  }
  EXPECT_NE(svg.find("game time (minutes)"), std::string::npos);
  EXPECT_NE(svg.find("dollars (log scale)"), std::string::npos);
  EXPECT_NE(svg.find("building Town1/A/B"), std::string::npos);
  EXPECT_NE(svg.find("district &lt;Town1/East &amp; West&gt;"), std::string::npos);
  EXPECT_NE(svg.find(">building bought<"), std::string::npos);
}

TEST(SessionRecorderTest, WritesAScriptThatParsesBackToTheSameActions) {
  SessionRecorder recorder(42);
  const std::vector<InputAction> actions = {
      InputAction::Wait(0.5), InputAction::WalkTo("District1/Building0/Area"),
      InputAction::Tap("UI/Popups/SlotMachinePopup/SpinButton"), InputAction::Of(InputActionKind::FocusLost),
      InputAction::Wait(240), InputAction::Of(InputActionKind::FocusGained), InputAction::Of(InputActionKind::Quit)};
  double start = 0.0;
  // `start` grows before each call, so the first action is stamped 1.25 s and the second 2.5 s,
  // the time looked for below.
  for (const InputAction& action : actions) recorder.ActionStarted(action, start += 1.25);
  EXPECT_NE(recorder.Script().find("--seed 42"), std::string::npos);
  EXPECT_NE(recorder.Script().find("# 2.500 s"), std::string::npos);
  const InputScript::ParsedScript parsed = InputScript::ParseInputScript(recorder.Script());
  ASSERT_FALSE(parsed.error) << parsed.error->message;
  ASSERT_EQ(parsed.actions.size(), actions.size());
  for (std::size_t i = 0; i < actions.size(); ++i) {
    InputAction read = parsed.actions[i];
    // The parser notes the script line of each action, which the originals never had, so it is
    // cleared before comparing.
    read.line = 0;
    EXPECT_EQ(read, actions[i]) << FormatAction(actions[i]);
  }
  EXPECT_EQ(recorder.Actions(), 7);
}

}  // namespace
}  // namespace Infrastructure::Autoplay
