#pragma once

#include <optional>
#include <string>

#include "infrastructure/autoplay/autoplay_report.h"

namespace Infrastructure::Autoplay {

// The report as the JSON of docs/autoplay.md: keys in a fixed order, so two games of the same seed give
// the same bytes once the "wall" object (wall-clock time, memory) is left out.
std::string ReportToJson(const AutoplayReport& report, bool includeWall = true);
// The report back from its JSON (for the summary of many seeds); none for a text that is not one.
std::optional<AutoplayReport> ReportFromJson(const std::string& text);

// Writes `text` to `path` through a temporary file renamed into place; false (logged) when it fails.
bool WriteTextFile(const std::string& path, const std::string& text);

}  // namespace Infrastructure::Autoplay
