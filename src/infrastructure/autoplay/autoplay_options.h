#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Infrastructure::Autoplay {

// When a bot game ends: on reaching a town number, or after some minutes of game time.
struct UntilCondition {
  enum class Kind { Town, Minutes };
  Kind kind = Kind::Town;
  double value = 2.0;
};

// The bot's command line: `--autoplay | --chaos [--seed N] [--until town=N | --until minutes=M] [--report FILE.json]
// [--plot FILE.svg] [--breaks] [--record FILE] [--jobs N --seeds A..B]`. `--seed` and `--record` also
// mean something without `--autoplay` (a seeded start; a recorded session).
struct AutoplayOptions {
  bool autoplay = false;
  // `--chaos`: a careless bot plays and checks after every action that the game holds (docs/chaos.md).
  bool chaos = false;
  std::optional<std::uint64_t> seed;
  UntilCondition until;
  std::string untilText;  // as given, for the games of a seed range
  std::string reportPath;
  std::string plotPath;
  std::string recordPath;
  // Leave the game for a while now and then, to come back to the offline income.
  bool breaks = false;
  // Many seeds, each in a process of its own: `--jobs N --seeds A..B` (both ends included).
  int jobs = 0;
  std::uint64_t firstSeed = 0;
  std::uint64_t lastSeed = 0;
  bool HasSeedRange() const { return jobs > 0; }

  // Reads the options above (also "--name=value") and skips every other word, which belongs to the
  // backends' own options. A malformed value gives none, with `error` saying why.
  static std::optional<AutoplayOptions> Parse(int argc, const char* const* argv, std::string* error = nullptr);
};

}  // namespace Infrastructure::Autoplay
