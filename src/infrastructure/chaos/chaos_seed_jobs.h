#pragma once

#include "infrastructure/autoplay/autoplay_options.h"

namespace Infrastructure::Chaos {

// `--chaos --jobs J --seeds A..B`: one chaos run per seed, J processes at a time (`program` is this
// executable). Each failing seed's line is printed and its recording kept (the line names it); `--report`
// takes the summary: the seeds, and per failing seed its line. 0 when every seed held.
int RunChaosSeeds(const char* program, const Autoplay::AutoplayOptions& options);

}  // namespace Infrastructure::Chaos
