/*
 * Draws one game's report as SVG text. The scales come first, from the largest dollar sample and
 * the game's length, and two lambdas use them to turn seconds and dollars into canvas positions.
 * Axes, milestone markers, the dollar curve and the legend follow in that order, which matters
 * because SVG paints later shapes over earlier ones.
 */
#include "infrastructure/autoplay/progress_plot.h"

#include <algorithm>
#include <cmath>

#include "infrastructure/autoplay/svg_canvas.h"

namespace Infrastructure::Autoplay {

namespace {

constexpr const char* DollarColour = "#2e9d4a";

struct LegendEntry {
  const char* label;
  const char* colour;
};
// The order is relied on: MilestoneColour picks entries 1 to 4 by index, and the legend draws
// entry 0 as the curve.
constexpr LegendEntry Legend[] = {{"dollars", DollarColour},
                                  {"tutorial done", "#8e44ad"},
                                  {"building bought", "#e67e22"},
                                  {"district opened", "#2874c8"},
                                  {"next town", "#c0392b"}};

}  // namespace

// The prefixes match the texts ReportCollector gives its milestones, so a new kind there stays
// grey until it has a case here.
const char* MilestoneColour(const std::string& milestone) {
  if (milestone.starts_with("tutorial")) return Legend[1].colour;
  if (milestone.starts_with("building")) return Legend[2].colour;
  if (milestone.starts_with("district")) return Legend[3].colour;
  if (milestone.starts_with("town")) return Legend[4].colour;
  return "#777";
}

std::string ProgressPlotSvg(const AutoplayReport& report) {
  SvgCanvas svg;
  // Starting at 1 keeps the logarithm at 0 or above, also when every sample is -1 for "no
  // counter".
  double maxDollars = 1.0;
  for (const auto& sample : report.samples) maxDollars = std::max(maxDollars, sample.dollars);
  const double minutes = std::max(report.gameSeconds / 60.0, 1.0);
  const double xStep = NiceStep(minutes, 8);
  // The axis ends on a whole tick: with a step of 5, a game of 37 minutes gets an axis to 40.
  const double xMax = std::ceil(minutes / xStep) * xStep;
  // 2500 dollars have a logarithm of about 3.4, so the axis reaches decade 4, which is 10000. At
  // least one decade is kept because `y` divides by this.
  const int topDecade = std::max(1, static_cast<int>(std::ceil(std::log10(maxDollars))));

  const double left = svg.PlotLeft(), right = svg.PlotRight(), top = svg.PlotTop(), bottom = svg.PlotBottom();
  auto x = [&](double gameSeconds) { return left + (gameSeconds / 60.0) / xMax * (right - left); };
  // Canvas y grows downwards, hence the subtraction from `bottom`. With four decades, 100 dollars
  // sit halfway up; amounts below 1 lie on the base line.
  auto y = [&](double dollars) {
    const double decades = std::log10(std::max(dollars, 1.0));
    return bottom - decades / topDecade * (bottom - top);
  };

  svg.Text(SvgCanvas::Width / 2, 30,
           "Token Town bot game, seed " + std::to_string(report.seed) + ": dollars and milestones", 18, "middle", 0,
           "#222", true);
  // Decades of dollars, every one labelled.
  for (int decade = 0; decade <= topDecade; ++decade) {
    const double at = bottom - static_cast<double>(decade) / topDecade * (bottom - top);
    svg.Line(left, at, right, at, decade == 0 ? "#555" : "#e3e3e3");
    svg.Text(left - 8, at + 4, DecadeLabel(decade), 12, "end");
  }
  // Adding the step again and again gathers rounding error; the small margin keeps the last tick
  // at `xMax` from being lost.
  for (double tick = 0; tick <= xMax + 1e-9; tick += xStep) {
    const double at = left + tick / xMax * (right - left);
    svg.Line(at, bottom, at, bottom + 5, "#555");
    char label[32];
    std::snprintf(label, sizeof label, xStep < 1 ? "%.1f" : "%.0f", tick);
    svg.Text(at, bottom + 20, label, 12, "middle");
  }
  svg.Line(left, top, left, bottom, "#555");
  svg.Text((left + right) / 2, SvgCanvas::Height - 18, "game time (minutes)", 14, "middle");
  svg.Text(24, (top + bottom) / 2, "dollars (log scale)", 14, "middle", -90);

  for (const auto& milestone : report.milestones) {
    const double at = x(milestone.gameSeconds);
    const char* colour = MilestoneColour(milestone.name);
    svg.Line(at, top, at, bottom, colour, 1.0, "4 3");
    svg.Text(at + 4, top + 6, milestone.name, 10, "end", -90, colour);
  }
  const bool anyDollars = std::any_of(report.samples.begin(), report.samples.end(),
                                     [](const auto& sample) { return sample.dollars >= 0.0; });
  if (!anyDollars) {
    svg.Text((left + right) / 2, (top + bottom) / 2, "the screen showed no dollar counter in this game", 14,
             "middle", 0, "#999");
  }
  svg.BeginPolyline(DollarColour, 2.0);
  for (const auto& sample : report.samples) {
    // Samples without a counter are left out, and the line joins the points on either side of
    // them.
    if (sample.dollars >= 0.0) svg.Point(x(sample.gameSeconds), y(sample.dollars));
  }
  svg.EndPolyline();

  // The legend in the upper left, where the dollars are still low.
  const double legendX = left + 12, legendY = top + 8;
  svg.Rect(legendX, legendY, 150, 20.0 * std::size(Legend) + 8, "#ffffffdd", "#ccc");
  for (std::size_t i = 0; i < std::size(Legend); ++i) {
    const double rowY = legendY + 16 + 20.0 * static_cast<double>(i);
    // The first row is solid and thicker like the dollar curve, the others dashed like the
    // milestone markers.
    svg.Line(legendX + 8, rowY - 4, legendX + 30, rowY - 4, Legend[i].colour, i == 0 ? 2.0 : 1.0, i == 0 ? "" : "4 3");
    svg.Text(legendX + 38, rowY, Legend[i].label, 12);
  }
  return svg.Finish();
}

}  // namespace Infrastructure::Autoplay
