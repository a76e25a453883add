#pragma once

#include <cstdint>
#include <optional>
#include <string>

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
  // "--input-script FILE": the script of timed actions the game plays; empty for none.
  std::string inputScript;
  // The seed of the game's random draws ("--seed N"); none: the game takes one from the clock.
  std::optional<std::uint64_t> seed;

  bool HasLimit() const { return frames > 0 || seconds > 0.0; }

  // Reads "--frames N", "--seconds S", "--realtime", "--frame-seconds DT", "--input-script FILE" and
  // "--seed N" (also "--name=value") from a
  // command line and skips everything else, which belongs to other parts of the program. A value that is
  // missing, not a number, negative, or (for --frame-seconds) not above zero gives none and `error` says why.
  static std::optional<HeadlessOptions> Parse(int argc, const char* const* argv, std::string* error = nullptr);
};

}  // namespace engine
