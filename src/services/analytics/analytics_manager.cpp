/*
 * Writes each event to the log as one line of text, then builds a table of named parameters and
 * passes it to the analytics client. The keys become text through ToString on both paths, so log
 * and report use the same names.
 */
#include "services/analytics/analytics_manager.h"

#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/services/analytics_client.h"

namespace Analytics {

void AnalyticsManager::TrackEvent(AnalyticKey eventName, std::span<const AnalyticParameter> parameters) {
  std::string line = "Analytics: ";
  line += ToString(eventName);
  line += ' ';
  for (const AnalyticParameter& parameter : parameters) {
    line += '[';
    line += ToString(parameter.first);
    line += "]=";
    line += parameter.second;
    line += ' ';
  }
  // The line is logged before the duplicate check below, so an event that is rejected still shows
  // up in the log.
  engine::Log::Info(line);

  std::vector<engine::AnalyticsClient::Parameter> table;
  table.reserve(parameters.size());
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    // Compares each parameter with those before it; the throw comes before ReportEvent, so no
    // partial event is sent.
    for (std::size_t j = 0; j < i; ++j) {
      if (parameters[j].first == parameters[i].first) {
        throw std::invalid_argument("Analytics: parameter " + std::string(ToString(parameters[i].first)) +
                                    " given twice for event " + std::string(ToString(eventName)));
      }
    }
    table.emplace_back(ToString(parameters[i].first), parameters[i].second);
  }

  _client.ReportEvent(ToString(eventName), table);
  _client.Flush();
}

}  // namespace Analytics
