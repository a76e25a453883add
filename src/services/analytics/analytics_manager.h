#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <utility>

#include "services/analytics/analytic_key.h"

namespace engine {
class AnalyticsClient;
}

namespace Analytics {

// One parameter of an event: its key and its value as text (numbers as plain decimal integers, amounts
// as their display text).
using AnalyticParameter = std::pair<AnalyticKey, std::string>;

// The game's front to the analytics service: events and parameters are named by AnalyticKey. One
// instance for the application, handed to whoever reports events.
class AnalyticsManager {
 public:
  explicit AnalyticsManager(engine::AnalyticsClient& client) : _client(client) {}

  // Logs the event, reports it and has the service write it at once. Two parameters with the same key are
  // a programming error (std::invalid_argument) and nothing is reported.
  void TrackEvent(AnalyticKey eventName, std::span<const AnalyticParameter> parameters);
  void TrackEvent(AnalyticKey eventName, std::initializer_list<AnalyticParameter> parameters = {}) {
    TrackEvent(eventName, std::span<const AnalyticParameter>(parameters.begin(), parameters.size()));
  }

 private:
  engine::AnalyticsClient& _client;
};

}  // namespace Analytics
