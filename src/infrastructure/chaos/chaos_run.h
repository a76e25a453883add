#pragma once

#include "engine/core/program_options.h"
#include "infrastructure/autoplay/autoplay_options.h"

namespace Infrastructure::Chaos {

// `tokentown --headless --chaos [--seed N] [--until minutes=M] [--report FILE] [--record FILE]
// [--data-dir DIR] [--input-script FILE]`: a careless bot plays M minutes of game time (default 10)
// through the input-script layer, quitting and starting the game again from its save now and then, and
// checks the game's invariants after every action (docs/chaos.md); then it plays the tutorial properly to
// its end. With --input-script it plays a chaos recording again instead of random moves. Returns 0 when
// every invariant held; otherwise 1, with one line on stderr naming the invariant, the seed, the action
// and the recording that replays it.
int RunChaos(const engine::ProgramOptions& options, const Autoplay::AutoplayOptions& chaos);

}  // namespace Infrastructure::Chaos
