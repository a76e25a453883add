#pragma once

#include <string>

#include "infrastructure/chaos/chaos_run_state.h"

namespace Infrastructure::Chaos {

// The run as JSON: seed, game time, lives, actions, the expected log lines counted, the heap at each
// start, when the tutorial finished, and the failure if there was one.
std::string ChaosReportJson(const ChaosRunState& run);

// The one line a failure ends with: the invariant, the seed, the action, and how to replay it.
std::string FailureLine(const ChaosRunState& run, const std::string& recordingPath);

}  // namespace Infrastructure::Chaos
