#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "infrastructure/chaos/chaos_recording.h"
#include "infrastructure/chaos/log_watch.h"
#include "infrastructure/chaos/state_rules.h"
#include "infrastructure/input_script/input_action.h"

namespace Infrastructure::Chaos {

// What a chaos run keeps from one life of the game to the next: the seed and the time it plays, the
// recording, the log's watch, the memory seen at each start and the first violation.
struct ChaosRunState {
  // The first invariant that broke, with where.
  struct Failure {
    Violation violation;
    std::string action;  // the action that was playing or had just ended, as a script line
    int recordingLine = 0;
    int life = 0;
    double gameSeconds = 0.0;
  };

  ChaosRunState(std::uint64_t seed_, double chaosSeconds_) : seed(seed_), chaosSeconds(chaosSeconds_), recording(seed_) {}

  std::uint64_t seed;
  // Game time of random play, over all lives; then the tutorial is played properly to its end.
  double chaosSeconds;
  // A replay: each life's actions, in place of the random ones.
  std::optional<std::vector<std::vector<InputScript::InputAction>>> replayLives;

  ChaosRecording recording;
  LogWatch log;
  // Game time the lives before the current one played.
  double playedSeconds = 0.0;
  int lives = 0;
  std::vector<long> heapAtStarts;
  std::optional<double> tutorialFinishedAt;
  std::optional<Failure> failure;
  // The run ended as it should: the chaos time played, the tutorial finished, the popups closed.
  bool done = false;
  bool interrupted = false;
  // The last action started, as a script line, and its line in the recording.
  std::string lastAction = "(none yet)";
  int lastActionLine = 0;

  bool Over() const { return done || interrupted || failure.has_value(); }
};

}  // namespace Infrastructure::Chaos
