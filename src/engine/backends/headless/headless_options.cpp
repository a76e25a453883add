/*
 * Copies the run's limits and pace from the program's options, turning negative limits into 0,
 * which means no limit.
 */
#include "engine/backends/headless/headless_options.h"

#include <algorithm>

namespace engine {

HeadlessOptions HeadlessOptions::From(const ProgramOptions& options) {
  HeadlessOptions headless;
  headless.frames = std::max(options.frames, 0);
  headless.seconds = std::max(options.seconds, 0.0);
  headless.realtime = options.realtime;
  headless.frameSeconds = options.frameSeconds;
  return headless;
}

}  // namespace engine
