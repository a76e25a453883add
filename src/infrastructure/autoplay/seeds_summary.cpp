/*
 * Condenses many games' reports into one spread per milestone, then presents it as JSON or as an
 * SVG chart. Summarise groups the milestone times by name, sorts them for Percentile and orders
 * the result by median; both outputs keep that order. The failed seeds are not known here, so the
 * caller fills them in before SummaryToJson.
 */
#include "infrastructure/autoplay/seeds_summary.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "infrastructure/autoplay/progress_plot.h"
#include "infrastructure/autoplay/svg_canvas.h"

namespace Infrastructure::Autoplay {

// The values must be in ascending order. For 10, 20, 40 at 90 percent the rank is 0.9 * 2 = 1.8,
// so the result lies 0.8 of the way from 20 to 40: 36.
double Percentile(const std::vector<double>& sorted, double percent) {
  if (sorted.empty()) return 0.0;
  const double rank = std::clamp(percent, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size() - 1);
  const auto below = static_cast<std::size_t>(std::floor(rank));
  // At 100 percent below is already the last index, and the limit keeps above inside the vector.
  const std::size_t above = std::min(below + 1, sorted.size() - 1);
  const double fraction = rank - static_cast<double>(below);
  return sorted[below] + (sorted[above] - sorted[below]) * fraction;
}

SeedsSummary Summarise(const std::vector<AutoplayReport>& reports) {
  SeedsSummary summary;
  summary.games = static_cast<int>(reports.size());
  std::map<std::string, std::vector<double>> times;
  for (const AutoplayReport& report : reports) {
    summary.seeds.push_back(report.seed);
    summary.wallSeconds += report.wall.seconds;
    // A game that never reached a milestone adds nothing, so the percentiles describe just the
    // games that got there; reached tells how many that was.
    for (const auto& milestone : report.milestones) times[milestone.name].push_back(milestone.gameSeconds);
  }
  for (auto& [name, values] : times) {
    std::sort(values.begin(), values.end());
    summary.milestones.push_back({name, static_cast<int>(values.size()), Percentile(values, 10),
                                  Percentile(values, 50), Percentile(values, 90)});
  }
  // The map hands over the milestones by name, and the stable sort keeps that order for equal
  // medians, so the same reports give the same list.
  std::stable_sort(summary.milestones.begin(), summary.milestones.end(),
                   [](const auto& a, const auto& b) { return a.median < b.median; });
  return summary;
}

std::string SummaryToJson(const SeedsSummary& summary) {
  nlohmann::ordered_json json;
  json["games"] = summary.games;
  json["seeds"] = summary.seeds;
  json["failedSeeds"] = summary.failedSeeds;
  nlohmann::ordered_json& milestones = json["milestones"] = nlohmann::ordered_json::array();
  for (const auto& spread : summary.milestones) {
    milestones.push_back({{"name", spread.name},
                          {"reached", spread.reached},
                          {"p10GameSeconds", spread.p10},
                          {"medianGameSeconds", spread.median},
                          {"p90GameSeconds", spread.p90}});
  }
  json["wall"] = {{"seconds", summary.wallSeconds}};
  return json.dump(1) + "\n";
}

std::string SpreadPlotSvg(const SeedsSummary& summary) {
  SvgCanvas svg;
  // Room on the left for the longest row label ("building Town1/China_Town/Chinese_house_1 (32/32)"), at
  // about 6.2 pixels a character of the 11-pixel font.
  std::size_t longest = 0;
  // The 8 stands for a suffix like " (32/32)". The label above has 41 characters before it, so 49
  // in all and a left edge at 24 + 6.2 * 49 = 327.8.
  for (const auto& spread : summary.milestones) longest = std::max(longest, spread.name.size() + 8);
  const double left = std::clamp(24.0 + 6.2 * static_cast<double>(longest), 200.0, 520.0);
  const double right = svg.PlotRight(), top = svg.PlotTop(), bottom = svg.PlotBottom();
  // Starting at one minute keeps the axis from having zero length when there are no milestones or
  // very early ones.
  double latest = 1.0;
  for (const auto& spread : summary.milestones) latest = std::max(latest, spread.p90 / 60.0);
  const double xStep = NiceStep(latest, 8);
  // Rounded up to a whole step: 130 minutes over 8 ticks gives a step of 20 and an axis to 140.
  const double xMax = std::ceil(latest / xStep) * xStep;
  auto x = [&](double gameSeconds) { return left + gameSeconds / 60.0 / xMax * (right - left); };

  svg.Text(SvgCanvas::Width / 2, 30,
           "Token Town bot games over " + std::to_string(summary.games) +
               " seeds: when each milestone is reached",
           18, "middle", 0, "#222", true);
  // The small allowance keeps the last tick when repeated adding of a fractional step overshoots
  // slightly.
  for (double tick = 0; tick <= xMax + 1e-9; tick += xStep) {
    const double at = x(tick * 60.0);
    svg.Line(at, top, at, bottom, "#eee");
    char label[32];
    // One decimal is enough: latest is at least 1, so the smallest step is 0.2.
    std::snprintf(label, sizeof label, xStep < 1 ? "%.1f" : "%.0f", tick);
    svg.Text(at, bottom + 20, label, 12, "middle");
  }
  svg.Line(left, bottom, right, bottom, "#555");
  svg.Text((left + right) / 2, SvgCanvas::Height - 18,
           "game time (minutes): bar from the 10th to the 90th percentile, dot at the median", 14, "middle");
  // At least one row, to avoid dividing by zero below.
  const std::size_t rows = std::max<std::size_t>(summary.milestones.size(), 1);
  // Rows shrink to fit the plot's height but never grow beyond 28 pixels.
  const double rowHeight = std::min(28.0, (bottom - top) / static_cast<double>(rows));
  for (std::size_t i = 0; i < summary.milestones.size(); ++i) {
    const auto& spread = summary.milestones[i];
    const double rowY = top + rowHeight * (static_cast<double>(i) + 0.5);
    const char* colour = MilestoneColour(spread.name);
    svg.Text(left - 10, rowY + 4,
             spread.name + " (" + std::to_string(spread.reached) + "/" + std::to_string(summary.games) + ")", 11,
             "end");
    // At least 2 pixels wide, so a milestone whose percentiles coincide, as with a single game,
    // still shows.
    svg.Rect(x(spread.p10), rowY - rowHeight * 0.25, std::max(2.0, x(spread.p90) - x(spread.p10)), rowHeight * 0.5,
             colour);
    // Drawn after the bar, since SVG paints later elements on top.
    svg.Circle(x(spread.median), rowY, rowHeight * 0.22 + 1, "#222");
  }
  return svg.Finish();
}

}  // namespace Infrastructure::Autoplay
