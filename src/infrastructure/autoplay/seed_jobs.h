#pragma once

#include "infrastructure/autoplay/autoplay_options.h"

namespace Infrastructure::Autoplay {

// `--autoplay --jobs N --seeds A..B`: one bot game per seed, each a process of its own (this program
// again, headless, with its own temporary data directory), N at a time; then one summary of all
// (--report) and one plot of the spread (--plot). Returns the exit status: 0 when every game wrote its
// report, 1 otherwise (the summary then lists the seeds that failed).
int RunSeedJobs(const char* program, const AutoplayOptions& options);

}  // namespace Infrastructure::Autoplay
