#pragma once

#include <string>

#include "infrastructure/autoplay/autoplay_report.h"

namespace Infrastructure::Autoplay {

// One game's progression as an SVG chart: dollars on a log scale over game minutes, with a marker and a
// label at each milestone (the tutorial, buildings, districts, towns), a title and a legend.
std::string ProgressPlotSvg(const AutoplayReport& report);

// The colour of a milestone's marker by its kind (the first word of its name).
const char* MilestoneColour(const std::string& milestone);

}  // namespace Infrastructure::Autoplay
