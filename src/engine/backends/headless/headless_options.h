#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/program_options.h"

namespace engine {

// How long and how fast a headless run goes. Without a limit it runs until the application asks to quit.
struct HeadlessOptions {
  // Frames to run; 0 = no frame limit.
  std::int64_t frames = 0;
  // Game time to run, in seconds; 0 = no time limit. The last frame is shortened so exactly this passes.
  double seconds = 0.0;
  // Paced to the wall clock (frames of frameSeconds each take that long) instead of as fast as possible.
  bool realtime = false;
  float frameSeconds = 1.f / 60;
  // Nobody hears the run (a bot's game): sounds move on in time but no sample is mixed.
  bool unheard = false;

  bool HasLimit() const { return frames > 0 || seconds > 0.0; }

  // The headless part of the program's command line (engine/core/program_options.h).
  static HeadlessOptions From(const ProgramOptions& options);
};

}  // namespace engine
