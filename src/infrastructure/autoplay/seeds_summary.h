#pragma once

#include <string>
#include <vector>

#include "infrastructure/autoplay/autoplay_report.h"

namespace Infrastructure::Autoplay {

// Many seeds' games in one: for each milestone, how many games reached it and the 10th, 50th and 90th
// percentile of when, in game seconds. Milestones are in the order of their median.
struct SeedsSummary {
  struct Spread {
    std::string name;
    int reached = 0;
    double p10 = 0.0;
    double median = 0.0;
    double p90 = 0.0;
  };
  int games = 0;
  std::vector<std::uint64_t> seeds;
  std::vector<std::uint64_t> failedSeeds;  // games that wrote no report
  std::vector<Spread> milestones;
  double wallSeconds = 0.0;
};

// The percentile (0 to 100) of sorted values, interpolated between neighbours; 0 for none.
double Percentile(const std::vector<double>& sorted, double percent);

SeedsSummary Summarise(const std::vector<AutoplayReport>& reports);
std::string SummaryToJson(const SeedsSummary& summary);
// The spread as an SVG chart: one row per milestone, a bar from the 10th to the 90th percentile and a
// mark at the median, over game minutes.
std::string SpreadPlotSvg(const SeedsSummary& summary);

}  // namespace Infrastructure::Autoplay
