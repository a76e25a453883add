/*
 * Turns the command line into a ProgramOptions, or into one line saying what is wrong with it, and
 * builds the help text from the same data. A constexpr table pairs each option name with its value
 * placeholder, its help and a function that checks the value and stores it. The parser walks the
 * arguments from left to right, looks each name up in that table and calls the function; an empty
 * returned string means success. The first error ends the parse, and the checks between options
 * run once all arguments are read. State lives in the result being filled, since the table itself
 * is constant.
 */
#include "engine/core/program_options.h"
#include "engine/core/number_chars.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Inclusive limit for each side: 16384 passes and 16385 is refused.
constexpr int MaxWindowSide = 16384;

// Succeeds only when the whole text is one number: for "10x" the reader stops at the 'x', ptr
// differs from end, and the result is false. `out` may already hold the 10 by then, so it means
// something only after a true return.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = engine::FromChars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  return quoted.append("'").append(text).append("'");
}

std::string Got(std::string_view value) { return "; got " + Quoted(value); }

std::string ApplyFrames(ProgramOptions& options, std::string_view value) {
  int count = 0;
  // 0 is kept for headless runs, where it has always meant "no limit"; a window refuses it below.
  if (!ParseNumber(value, count) || count < 0) return "--frames needs a whole number of frames above 0" + Got(value);
  // Stored only after the check, because a negative count in this field means "not given".
  options.frames = count;
  return {};
}

std::string ApplyBenchFrames(ProgramOptions& options, std::string_view value) {
  if (!ParseNumber(value, options.benchFrames) || options.benchFrames < 1) {
    return "--bench-frames needs a whole number of frames above 0" + Got(value);
  }
  return {};
}

std::string ApplyBenchAfter(ProgramOptions& options, std::string_view value) {
  if (!ParseNumber(value, options.benchAfterFrames) || options.benchAfterFrames < 0) {
    return "--bench-after needs a whole number of frames, 0 or more" + Got(value);
  }
  return {};
}

std::string ApplyWindow(ProgramOptions& options, std::string_view value) {
  if (!ParseWindowSize(value, options.width, options.height)) return "--window needs WIDTHxHEIGHT, e.g. 540x960" + Got(value);
  return {};
}

std::string ApplySeconds(ProgramOptions& options, std::string_view value) {
  double seconds = 0.0;
  // The reader accepts "inf" and "nan", so finiteness is tested separately; NaN would slip through
  // the comparisons, which are all false for it. Negative values must be refused because
  // CheckCombination and the field's default use them for "not given". The upper bound keeps the
  // value within a float's range.
  if (!ParseNumber(value, seconds) || !std::isfinite(seconds) || seconds < 0.0 ||
      seconds > std::numeric_limits<float>::max()) {
    return "--seconds needs a number of seconds, 0 or more" + Got(value);
  }
  options.seconds = seconds;
  return {};
}

std::string ApplyFrameSeconds(ProgramOptions& options, std::string_view value) {
  float step = 0.f;
  // Zero is refused along with negatives, since a frame of no length would never advance game
  // time.
  if (!ParseNumber(value, step) || !std::isfinite(step) || step <= 0.f || step > 1.f) {
    return "--frame-seconds needs a frame length above 0 and at most 1 second" + Got(value);
  }
  options.frameSeconds = step;
  return {};
}

std::string ApplyRenderScale(ProgramOptions& options, std::string_view value) {
  float scale = 0.f;
  // The lower bound also keeps out 0, which the field reserves for a scale chosen from the
  // window's size.
  if (!ParseNumber(value, scale) || !std::isfinite(scale) || scale < 0.25f || scale > 1.f) {
    return "--render-scale needs a fraction from 0.25 to 1" + Got(value);
  }
  options.renderScale = scale;
  return {};
}

std::string ApplySeed(ProgramOptions& options, std::string_view value) {
  std::uint64_t seed = 0;
  // The unsigned type does the range check: a minus sign is not accepted for it, and a number
  // above the 64-bit maximum reports an error instead of wrapping.
  if (!ParseNumber(value, seed)) return "--seed needs a whole number from 0 to 18446744073709551615" + Got(value);
  options.seed = seed;
  return {};
}

// A language code such as "de", "pt-BR" or "zh-Hans": two letters, then letters in parts after '-' or
// '_'. Whether the game has a table for it is the localisation's business (English when it has none).
std::string ApplyLanguage(ProgramOptions& options, std::string_view value) {
  const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  // The length test comes first so that the indexing after it stays in bounds. A third character
  // must be a separator, so "de" and "pt-BR" pass here while "deu" does not.
  bool ok = value.size() >= 2 && value.size() <= 16 && isLetter(value[0]) && isLetter(value[1]) &&
            (value.size() == 2 || value[2] == '-' || value[2] == '_');
  for (std::size_t i = 2; ok && i < value.size(); ++i) {
    const bool separator = value[i] == '-' || value[i] == '_';
    // A separator needs another character after it that is not a separator, so "pt-" and "pt--BR"
    // fail; everything else must be a letter.
    ok = separator ? i + 1 < value.size() && value[i + 1] != '-' && value[i + 1] != '_' : isLetter(value[i]);
  }
  if (!ok) return "--language needs a language code such as de, pt-BR or zh-Hans" + Got(value);
  options.language = std::string(value);
  return {};
}

// A text value that must not be empty.
template <std::string ProgramOptions::*Field>
std::string ApplyText(ProgramOptions& options, std::string_view value) {
  // ParseProgramOptions compares against this exact phrase to add the option's name and the kind
  // of value, so the two texts must change together.
  if (value.empty()) return "needs a value";
  options.*Field = std::string(value);
  return {};
}

// The field is a template argument, so each instantiation is a plain function that fits
// CommandLineOption::apply. The value is ignored because the parser has already refused one given
// to a flag.
template <bool ProgramOptions::*Field>
std::string ApplyFlag(ProgramOptions& options, std::string_view) {
  options.*Field = true;
  return {};
}

// A bot option is kept with its name for the bot's parser, which knows what its value means.
template <const char* Name>
std::string KeepBotOption(ProgramOptions& options, std::string_view value) {
  // Name and value become separate elements, whichever way they were typed: "--seeds=1..5" is kept
  // as "--seeds" then "1..5".
  options.botArguments.emplace_back(Name);
  if (!value.empty()) options.botArguments.emplace_back(value);
  return {};
}
template <const char* Name>
std::string KeepBotValue(ProgramOptions& options, std::string_view value) {
  // Reached by an empty value such as "--until=". The message already carries the option's name,
  // so the parser passes it on unchanged.
  if (value.empty()) return std::string(Name) + " needs a value";
  return KeepBotOption<Name>(options, value);
}
// Named arrays rather than literals in the table, because a string literal cannot be a template
// argument of type const char*.
constexpr char Autoplay[] = "--autoplay";
constexpr char Until[] = "--until";
constexpr char Report[] = "--report";
constexpr char Plot[] = "--plot";
constexpr char Record[] = "--record";
constexpr char Jobs[] = "--jobs";
constexpr char Seeds[] = "--seeds";
constexpr char Breaks[] = "--breaks";
constexpr char Chaos[] = "--chaos";

// One line per option; a new option is one more line here (and its field in ProgramOptions).
constexpr std::array Table{
    CommandLineOption{"--window", "WxH", "window size in pixels (default 540x960)", &ApplyWindow},
    CommandLineOption{"--fullscreen", "", "start fullscreen", &ApplyFlag<&ProgramOptions::fullscreen>},
    CommandLineOption{"--render-scale", "S", "draw the 3D scene at S (0.25 to 1) of the window's resolution (default: from its size)", &ApplyRenderScale},
    CommandLineOption{"--frames", "N", "quit after N frames (windowed: each frame is 1/60 s of game time)", &ApplyFrames},
    CommandLineOption{"--screenshot", "FILE", "write the last frame to FILE as PNG, then quit (after --frames N, default 1)",
               &ApplyText<&ProgramOptions::screenshotPath>},
    CommandLineOption{"--bench-frames", "N", "draw N frames without vsync, print the median frame time, then quit",
               &ApplyBenchFrames},
    CommandLineOption{"--bench-after", "N", "with --bench-frames: play N frames first and measure the ones after them",
               &ApplyBenchAfter},
    CommandLineOption{"--language", "CODE", "play in this language (de, fr, ja, pt-BR, zh-Hans...; default: the system's)",
                      &ApplyLanguage},
    CommandLineOption{"--data-dir", "DIR", "keep the save, log and preferences in DIR", &ApplyText<&ProgramOptions::dataDir>},
    CommandLineOption{"--input-script", "FILE", "play the input events of FILE", &ApplyText<&ProgramOptions::inputScript>},
    CommandLineOption{"--seed", "N", "seed the game's random numbers with N", &ApplySeed},
    CommandLineOption{"--headless", "", "run without a window (no display needed)", &ApplyFlag<&ProgramOptions::headless>},
    CommandLineOption{"--seconds", "S", "headless: run S seconds of game time, then quit", &ApplySeconds},
    CommandLineOption{"--realtime", "", "headless: pace frames to the wall clock", &ApplyFlag<&ProgramOptions::realtime>},
    CommandLineOption{"--frame-seconds", "DT", "headless: the length of a frame (default 1/60 s)", &ApplyFrameSeconds},
    CommandLineOption{"--autoplay", "", "headless: a bot plays (docs/autoplay.md)", &KeepBotOption<Autoplay>},
    CommandLineOption{"--chaos", "", "headless: a careless bot plays and checks the game holds (docs/chaos.md)", &KeepBotOption<Chaos>},
    CommandLineOption{"--until", "GOAL", "headless bot: stop at town=N or minutes=M of game time", &KeepBotValue<Until>},
    CommandLineOption{"--report", "FILE", "headless bot: write the game's report as JSON", &KeepBotValue<Report>},
    CommandLineOption{"--plot", "FILE", "headless bot: draw the game's progression as SVG", &KeepBotValue<Plot>},
    CommandLineOption{"--record", "FILE", "headless: write the session's input as an input script", &KeepBotValue<Record>},
    CommandLineOption{"--jobs", "N", "headless bot: play --seeds in N processes at once", &KeepBotValue<Jobs>},
    CommandLineOption{"--seeds", "A..B", "headless bot: play every seed from A to B", &KeepBotValue<Seeds>},
    CommandLineOption{"--breaks", "", "headless bot: take breaks away from the game", &KeepBotOption<Breaks>},
    CommandLineOption{"--version", "", "print the version and quit", &ApplyFlag<&ProgramOptions::showVersion>},
    CommandLineOption{"--help", "", "print this text and quit", &ApplyFlag<&ProgramOptions::showHelp>},
};

// The returned pointer refers into the constant table, so it stays valid for the whole run; null
// means the name is unknown.
const CommandLineOption* FindOption(std::string_view name) {
  if (name == "-h") name = "--help";
  for (const CommandLineOption& entry : Table) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

// Options that are each fine but cannot go together.
std::string CheckCombination(const ProgramOptions& options) {
  if (options.headless) {
    if (!options.screenshotPath.empty()) return "--screenshot needs a window; it cannot be combined with --headless";
    if (options.benchFrames > 0) return "--bench-frames measures drawing; it cannot be combined with --headless";
    return {};
  }
  if (options.benchAfterFrames > 0 && options.benchFrames == 0) {
    return "--bench-after delays a measurement; it needs --bench-frames";
  }
  if (options.seconds >= 0.0 || options.realtime) return "--seconds and --realtime belong to --headless runs";
  // The front element is an option name, since KeepBotOption adds the name before its value.
  if (!options.botArguments.empty()) return options.botArguments.front() + " belongs to --headless runs";
  if (options.frames == 0) return "--frames needs a whole number of frames above 0; got '0'";
  return {};
}

}  // namespace

int ProgramOptions::FrameLimit() const {
  // A benchmark outranks --frames, which outranks the single frame a screenshot needs. With
  // --bench-after 10 and --bench-frames 100 the run lasts 110 frames.
  if (benchFrames > 0) return benchAfterFrames + benchFrames;
  if (frames >= 0) return frames;
  if (!screenshotPath.empty()) return 1;
  return -1;
}

std::span<const CommandLineOption> ProgramOptionTable() { return Table; }

bool ParseWindowSize(std::string_view text, int& width, int& height) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  int w = 0;
  int h = 0;
  // Splitting at the first 'x' leaves "960x2" as the height of "540x960x2", which ParseNumber
  // refuses. Width and height are written only after both sides pass, so a failure leaves the
  // caller's values alone.
  if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
  if (w <= 0 || h <= 0 || w > MaxWindowSide || h > MaxWindowSide) return false;
  width = w;
  height = h;
  return true;
}

ProgramOptionsResult ParseProgramOptions(int argc, const char* const* argv) {
  ProgramOptionsResult result;
  auto fail = [&result](std::string message) {
    result.error = std::move(message);
    return result;
  };
  for (int i = 1; i < argc; ++i) {
    std::string_view name = argv[i] != nullptr ? argv[i] : "";
    // Optional so that "--headless=" (a value, though empty) can be told from "--headless" and
    // refused.
    std::optional<std::string_view> value;
    const std::size_t equals = name.find('=');
    // Only the first '=' splits, so "--input-script=a=b" names the file "a=b".
    if (name.starts_with("--") && equals != std::string_view::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    const CommandLineOption* option = FindOption(name);
    if (option == nullptr) return fail("Unknown option " + Quoted(name) + " (see --help)");
    if (option->valueName.empty()) {
      if (value) return fail(std::string(option->name) + " takes no value");
    } else if (!value) {
      if (i + 1 >= argc || argv[i + 1] == nullptr) return fail(std::string(option->name) + " needs a value");
      // Advancing i consumes the value, so the loop does not read it as an option. A value like -5
      // therefore reaches the option's own range check.
      value = std::string_view(argv[++i]);
    }
    std::string error = option->apply(result.options, value.value_or(std::string_view()));
    if (error == "needs a value") {
      return fail(std::string(option->name) + " needs " + (option->valueName == "DIR" ? "a directory" : "a file name"));
    }
    if (!error.empty()) return fail(std::move(error));
  }
  // Checked after the loop so that the order of options does not matter: "--seconds 5 --headless"
  // is as good as the reverse.
  if (std::string error = CheckCombination(result.options); !error.empty()) return fail(std::move(error));
  return result;
}

std::string ProgramUsage(std::string_view programName) {
  std::string text = "Usage: " + std::string(programName) + " [options]\n";
  text +=
      "\n"
      "Token Town. Plays in a window; the left mouse button (or a finger) walks, the arrow keys and WASD\n"
      "walk too, F11 toggles fullscreen. The camera pulls back by itself as the backpack fills.\n"
      "\n"
      "Options:\n";
  for (const CommandLineOption& entry : Table) {
    std::string left = "  " + std::string(entry.name);
    if (!entry.valueName.empty()) left.append(" ").append(entry.valueName);
    // Pads the left column to 22 characters. The longest entry, "--input-script FILE" with its
    // indent, takes 21 and keeps one blank before the help; an entry of 22 or more would run into
    // its help text.
    if (left.size() < 22) left.resize(22, ' ');
    text.append(left).append(entry.help).append("\n");
  }
  return text;
}

}  // namespace engine
