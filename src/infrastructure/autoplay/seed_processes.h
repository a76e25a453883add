#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Infrastructure::Autoplay {

// Starts `words[0]` with `words` as its arguments, its standard output going to `outputPath` and its
// error output to `errorPath` (one file for both when the two are the same). -1 when it cannot start.
pid_t SpawnWithOutput(std::vector<std::string> words, const std::string& outputPath, const std::string& errorPath);

// One process per seed from `first` to `last`, at most `jobs` at a time: `start(seed)` starts a seed's
// (its pid, or -1 when it could not be started), and `ended(seed, status)` hears each one end, in the
// order they end, with its wait status (-1 for one that never started).
void RunSeedProcesses(std::uint64_t first, std::uint64_t last, int jobs, const std::function<pid_t(std::uint64_t)>& start,
                      const std::function<void(std::uint64_t, int)>& ended);

}  // namespace Infrastructure::Autoplay
