/*
 * Turns the state of a chaos run into a JSON report and, for a broken invariant, a one-line
 * message with the command that replays it.
 */
#include "infrastructure/chaos/chaos_report.h"

#include <cstdio>

#include <nlohmann/json.hpp>

namespace Infrastructure::Chaos {

std::string ChaosReportJson(const ChaosRunState& run) {
  nlohmann::ordered_json json;
  json["seed"] = run.seed;
  // No failure is not enough: a run that stopped before its end phase set `done` is reported as
  // not held.
  json["held"] = !run.failure && run.done;
  json["gameSeconds"] = run.playedSeconds;
  json["lives"] = run.lives;
  json["actions"] = run.recording.Actions();
  json["expectedErrors"] = run.log.ExpectedErrors();
  json["expectedWarnings"] = run.log.ExpectedWarnings();
  json["givenSaveWarnings"] = run.log.WarningsLoadingTheGivenSave();
  json["heapAtStarts"] = run.heapAtStarts;
  // Null when the tutorial's end was never recorded, which keeps it distinct from a time of zero.
  json["tutorialFinishedAt"] = run.tutorialFinishedAt ? nlohmann::ordered_json(*run.tutorialFinishedAt) : nullptr;
  if (run.failure) {
    const ChaosRunState::Failure& failure = *run.failure;
    json["failure"] = {{"invariant", failure.violation.invariant},
                       {"detail", failure.violation.detail},
                       {"action", failure.action},
                       {"recordingLine", failure.recordingLine},
                       {"life", failure.life + 1},
                       {"gameSeconds", failure.gameSeconds}};
  } else {
    json["failure"] = nullptr;
  }
  return json.dump(2) + "\n";
}

// Call only when `run.failure` is set; it is dereferenced without a check.
std::string FailureLine(const ChaosRunState& run, const std::string& recordingPath) {
  const ChaosRunState::Failure& failure = *run.failure;
  char where[160];
  // Only numbers go through the fixed buffer; texts of unknown length are joined as strings below.
  // Lives count from zero inside, so life 0 prints as 1, as in the recording.
  std::snprintf(where, sizeof where, " (line %d of the recording, life %d, %.2f s of game time): ",
                failure.recordingLine, failure.life + 1, failure.gameSeconds);
  const std::string seed = std::to_string(run.seed);
  return "tokentown: chaos seed " + seed + ": \"" + failure.violation.invariant + "\" broke after '" +
         failure.action + "'" + where + failure.violation.detail +
         "; replay: tokentown --headless --chaos --seed " + seed + " --input-script " + recordingPath;
}

}  // namespace Infrastructure::Chaos
