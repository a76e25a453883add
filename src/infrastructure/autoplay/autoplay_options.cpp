/*
 * Turns the command line into an AutoplayOptions, or into nullopt with a message saying what is
 * wrong. Parse goes through the arguments once, checking each value as it is read. Rules between
 * options wait until after the loop, so the order of the arguments does not matter.
 */
#include "infrastructure/autoplay/autoplay_options.h"
#include "engine/core/number_chars.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace Infrastructure::Autoplay {

namespace {

// The longest bot game: a week of game time is a soak, more is a typo.
constexpr double MaxMinutes = 7 * 24 * 60.0;
constexpr int MaxJobs = 256;

template <class T>
bool ParseNumber(std::string_view text, T& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [at, error] = engine::FromChars(text.data(), end, value);
  // The whole text must be the number: "12x" stops at the x, short of the end, and is refused.
  return error == std::errc() && at == end;
}

std::optional<UntilCondition> ParseUntil(std::string_view text) {
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view key = text.substr(0, equals);
  const std::string_view number = text.substr(equals + 1);
  UntilCondition until;
  if (key == "town") {
    int town = 0;
    // The first town counts as entered, so town=1 is met as soon as the bot sees a town.
    if (!ParseNumber(number, town) || town < 1 || town > 1000) return std::nullopt;
    until.kind = UntilCondition::Kind::Town;
    until.value = town;
    return until;
  }
  if (key == "minutes") {
    double minutes = 0.0;
    // A NaN would pass both range comparisons, since each is false for it, so isfinite has to
    // refuse it.
    if (!ParseNumber(number, minutes) || !std::isfinite(minutes) || minutes <= 0.0 || minutes > MaxMinutes) {
      return std::nullopt;
    }
    until.kind = UntilCondition::Kind::Minutes;
    until.value = minutes;
    return until;
  }
  return std::nullopt;
}

// "A..B" with A <= B.
bool ParseSeedRange(std::string_view text, std::uint64_t& first, std::uint64_t& last) {
  const std::size_t dots = text.find("..");
  if (dots == std::string_view::npos) return false;
  // "3..8" splits into "3" and "8"; equal ends are accepted and mean a single seed.
  return ParseNumber(text.substr(0, dots), first) && ParseNumber(text.substr(dots + 2), last) && first <= last;
}

}  // namespace

std::optional<AutoplayOptions> AutoplayOptions::Parse(int argc, const char* const* argv, std::string* error) {
  AutoplayOptions options;
  // Needed as a flag because 0..0 is a valid range, so the seeds themselves cannot show whether
  // they were given.
  bool seedRangeGiven = false;
  // The caller may pass null for the error text and still learn of the failure from the empty
  // result.
  auto fail = [error](std::string why) -> std::optional<AutoplayOptions> {
    if (error != nullptr) *error = std::move(why);
    return std::nullopt;
  };
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--autoplay") {
      options.autoplay = true;
      continue;
    }
    if (arg == "--chaos") {
      options.chaos = true;
      continue;
    }
    if (arg == "--breaks") {
      options.breaks = true;
      continue;
    }
    // "--name value" or "--name=value".
    std::string_view name = arg;
    std::optional<std::string_view> value;
    // Splits at the first equals sign only, so "--until=town=3" gives the name "--until" and the
    // value "town=3".
    if (const std::size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string_view::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
    }
    static constexpr std::string_view Valued[] = {"--seed", "--until", "--report", "--plot",
                                                  "--record", "--jobs", "--seeds"};
    bool known = false;
    for (std::string_view option : Valued) known = known || name == option;
    // An argument not known here is skipped without an error.
    if (!known) continue;
    if (!value) {
      if (i + 1 >= argc) return fail(std::string(name) + " needs a value");
      // Advancing i consumes the value, so the loop does not read it again as an option.
      value = std::string_view(argv[++i]);
    }
    std::string given = "'";  // appended, not "'" + value: GCC 12 warns of a false overlap (-Wrestrict)
    given.append(*value).append("'");
    if (name == "--seed") {
      std::uint64_t seed = 0;
      if (!ParseNumber(*value, seed)) return fail("--seed takes a whole number, 0 or more, not " + given);
      options.seed = seed;
    } else if (name == "--until") {
      const std::optional<UntilCondition> until = ParseUntil(*value);
      if (!until) return fail("--until is written town=N (N from 1) or minutes=M (M above 0), not " + given);
      options.until = *until;
      options.untilText = std::string(*value);
    } else if (name == "--jobs") {
      if (!ParseNumber(*value, options.jobs) || options.jobs < 1 || options.jobs > MaxJobs) {
        return fail("--jobs takes a number of processes from 1 to " + std::to_string(MaxJobs) + ", not " + given);
      }
    } else if (name == "--seeds") {
      if (!ParseSeedRange(*value, options.firstSeed, options.lastSeed)) {
        return fail("--seeds is written A..B with A <= B, not " + given);
      }
      seedRangeGiven = true;
    } else if (value->empty()) {
      // The number, range and until options have their own branches above, so only the three file
      // options can end here.
      return fail(std::string(name) + " needs a file");
    } else if (name == "--report") {
      options.reportPath = std::string(*value);
    } else if (name == "--plot") {
      options.plotPath = std::string(*value);
    } else {
      // Reached by elimination, for --record: a name added to Valued without its own branch would
      // end up here and overwrite the record path.
      options.recordPath = std::string(*value);
    }
  }
  // An accepted --jobs is at least 1, so a count above zero stands for "given".
  if (seedRangeGiven != (options.jobs > 0)) return fail("--jobs and --seeds go together");
  if (options.autoplay && options.chaos) return fail("--autoplay and --chaos are two different bots: choose one");
  if (options.jobs > 0 && !options.autoplay && !options.chaos) {
    return fail("--jobs and --seeds run bot games: add --autoplay or --chaos");
  }
  if (options.jobs > 0 && !options.recordPath.empty()) return fail("--record records one game, not many seeds");
  // --record is left out on purpose: it is accepted without a bot.
  const bool botOnly = !options.plotPath.empty() || options.breaks;
  if (botOnly && !options.autoplay) return fail("--plot and --breaks describe a bot game: add --autoplay");
  if (!options.reportPath.empty() && !options.autoplay && !options.chaos) {
    return fail("--report describes a bot game: add --autoplay or --chaos");
  }
  return options;
}

}  // namespace Infrastructure::Autoplay
