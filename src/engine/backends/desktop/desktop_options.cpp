/*
 * Turns the command line into options or an error message, and prints nothing itself.
 * ArgumentReader splits argv into names and values; ParseDesktopOptions checks each value as it
 * comes and stops at the first fault. Combinations are checked only after the last argument, so
 * the order of the options does not matter. When an option is repeated, the later value wins.
 */
#include "engine/backends/desktop/desktop_options.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace engine {

namespace {

// Inclusive: a side of 16384 passes, 16385 is refused.
constexpr int MaxWindowSide = 16384;

// Accepts only text that is a number from end to end. For "12px" from_chars stops at the p, so the
// result is false although `out` already holds 12; callers therefore parse into a local. A minus
// sign is read, a plus sign or leading space is not.
bool ParseInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Reads a double and checks its range first, so the cast to float cannot overflow. from_chars also
// accepts "inf" and "nan", and a NaN would slip through both comparisons, hence isfinite. `out` is
// written only on success.
bool ParseSeconds(std::string_view text, float& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  double value = 0.0;
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0.0 ||
      value > std::numeric_limits<float>::max()) {
    return false;
  }
  out = static_cast<float>(value);
  return true;
}

// Walks argv, handing out option names and their values in either spelling.
class ArgumentReader {
 public:
  ArgumentReader(int argc, const char* const* argv) : _argc(argc), _argv(argv) {}

  bool Next() {
    ++_index;
    if (_index >= _argc) return false;
    // A null entry is read as an empty name, which the parser then refuses as an unknown option.
    std::string_view argument = _argv[_index] != nullptr ? _argv[_index] : "";
    _inlineValue.reset();
    const std::size_t equals = argument.find('=');
    // Splits at the first '=' only, so "--data-dir=/a=b" keeps "/a=b" as its value. An argument
    // without the two dashes stays whole.
    if (argument.substr(0, 2) == "--" && equals != std::string_view::npos) {
      _inlineValue = argument.substr(equals + 1);
      argument = argument.substr(0, equals);
    }
    _name = argument;
    return true;
  }

  std::string_view Name() const { return _name; }
  bool HasInlineValue() const { return _inlineValue.has_value(); }

  // The option's value, or nullopt when the command line ends first.
  std::optional<std::string_view> Value() {
    // An inline value wins even when empty, as in "--frames=", and the caller's check then refuses
    // it. Otherwise the next argument is taken whatever it looks like, and the index moves past it
    // so that Next() does not hand it out as a name.
    if (_inlineValue) return _inlineValue;
    if (_index + 1 >= _argc || _argv[_index + 1] == nullptr) return std::nullopt;
    return std::string_view(_argv[++_index]);
  }

 private:
  int _argc;
  const char* const* _argv;
  // Next() steps before it reads, so starting at 0 skips the program's name.
  int _index = 0;
  // Points into argv's strings, which have to outlive the reader.
  std::string_view _name;
  std::optional<std::string_view> _inlineValue;
};

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  return quoted.append("'").append(text).append("'");
}

}  // namespace

// The first match decides: 100 benchmark frames with 5 plain frames gives 100, and a screenshot
// alone gives 1. The result -1 means no limit; the desktop loop treats 0 or more as a counted run
// with fixed time steps.
int DesktopOptions::FrameLimit() const {
  if (benchFrames > 0) return benchFrames;
  if (frames >= 0) return frames;
  if (!screenshotPath.empty()) return 1;
  return -1;
}

// "540x960" splits at index 3 into 540 and 960; "540x960x2" fails because "960x2" is not a whole
// number. Both sides are checked before either output is written, so a failure leaves the caller's
// size as it was.
bool ParseWindowSize(std::string_view text, int& width, int& height) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  int w = 0;
  int h = 0;
  if (!ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h)) return false;
  if (w <= 0 || h <= 0 || w > MaxWindowSide || h > MaxWindowSide) return false;
  width = w;
  height = h;
  return true;
}

DesktopOptionsResult ParseDesktopOptions(int argc, const char* const* argv) {
  DesktopOptionsResult result;
  DesktopOptions& options = result.options;
  ArgumentReader reader(argc, argv);

  // The returned result still carries the options read so far, so a caller has to look at `error`
  // before using them.
  auto fail = [&result](std::string message) {
    result.error = std::move(message);
    return result;
  };

  while (reader.Next()) {
    const std::string_view name = reader.Name();
    // Flags are told apart before Value() is called, so in "--headless --seed 3" the flag does not
    // swallow "--seed".
    const bool isFlag = name == "--fullscreen" || name == "--headless" || name == "--realtime" ||
                        name == "--help" || name == "-h" || name == "--version";
    if (isFlag) {
      if (reader.HasInlineValue()) return fail(std::string(name) + " takes no value");
      if (name == "--fullscreen") options.fullscreen = true;
      if (name == "--headless") options.headless = true;
      if (name == "--realtime") options.realtime = true;
      // Parsing goes on after this, so a mistake further along still ends in an error.
      if (name == "--help" || name == "-h") options.showHelp = true;
      if (name == "--version") options.showVersion = true;
      continue;
    }

    const bool takesValue = name == "--window" || name == "--frames" || name == "--screenshot" ||
                            name == "--data-dir" || name == "--seconds" || name == "--bench-frames" ||
                            name == "--input-script" || name == "--seed";
    // Checked before the value is fetched, so a misspelt last option is reported as unknown, not
    // as lacking a value.
    if (!takesValue) return fail("Unknown option " + Quoted(name) + " (see --help)");
    const std::optional<std::string_view> value = reader.Value();
    if (!value) return fail(std::string(name) + " needs a value");

    if (name == "--window") {
      if (!ParseWindowSize(*value, options.width, options.height)) {
        return fail("--window needs WIDTHxHEIGHT, e.g. 540x960; got " + Quoted(*value));
      }
    } else if (name == "--frames" || name == "--bench-frames") {
      int count = 0;
      // 0 has to be refused: FrameLimit() reads a benchFrames of 0 as no benchmark.
      if (!ParseInt(*value, count) || count < 1) {
        return fail(std::string(name) + " needs a whole number of frames above 0; got " + Quoted(*value));
      }
      (name == "--frames" ? options.frames : options.benchFrames) = count;
    } else if (name == "--seconds") {
      if (!ParseSeconds(*value, options.seconds)) {
        return fail("--seconds needs a number of seconds, 0 or more; got " + Quoted(*value));
      }
    } else if (name == "--screenshot") {
      if (value->empty()) return fail("--screenshot needs a file name");
      options.screenshotPath = std::string(*value);
    } else if (name == "--input-script") {
      if (value->empty()) return fail("--input-script needs a script file");
      options.inputScript = std::string(*value);
    } else if (name == "--data-dir") {
      if (value->empty()) return fail("--data-dir needs a directory");
      options.dataDir = std::string(*value);
    } else if (name == "--seed") {
      // Parsed as unsigned, so "-1" fails instead of wrapping to a huge seed. The full 64-bit
      // range is allowed; 18446744073709551616 is one too many and fails as out of range.
      std::uint64_t seed = 0;
      const char* end = value->data() + value->size();
      const auto [at, error] = std::from_chars(value->data(), end, seed);
      if (value->empty() || error != std::errc() || at != end) {
        return fail("--seed needs a whole number, 0 or more; got " + Quoted(*value));
      }
      options.seed = seed;
    }
  }

  if (options.headless && !options.screenshotPath.empty()) {
    return fail("--screenshot needs a window; it cannot be combined with --headless");
  }
  if (options.headless && options.benchFrames > 0) {
    return fail("--bench-frames measures drawing; it cannot be combined with --headless");
  }
  // Seconds of 0 count as given, so "--seconds 0" is refused in a windowed run too.
  if (!options.headless && (options.seconds >= 0.f || options.realtime)) {
    return fail("--seconds and --realtime belong to --headless runs");
  }
  if (options.headless && options.frames >= 0 && options.seconds >= 0.f) {
    return fail("give either --frames or --seconds, not both");
  }
  return result;
}

// Written by hand, separately from the name tests in ParseDesktopOptions: a new or changed option
// has to be entered in both.
std::string DesktopUsage(std::string_view programName) {
  std::string text = "Usage: " + std::string(programName) + " [options]\n";
  text +=
      "\n"
      "Token Town. Plays in a window; the left mouse button (or a finger) walks, the wheel (or a pinch)\n"
      "zooms, the arrow keys and WASD walk too, F11 toggles fullscreen.\n"
      "\n"
      "Options:\n"
      "  --window WxH        window size in pixels (default 540x960)\n"
      "  --fullscreen        start fullscreen\n"
      "  --frames N          quit after N frames (windowed: each frame is 1/60 s of game time)\n"
      "  --screenshot FILE   write the last frame to FILE as PNG, then quit (after --frames N, default 1)\n"
      "  --bench-frames N    draw N frames without vsync, print the median frame time, then quit\n"
      "  --data-dir DIR      keep the save, log and preferences in DIR\n"
      "  --input-script FILE play the timed actions of FILE (docs/input-script.md), then quit\n"
      "  --seed N            seed the game's random draws (the log names the seed of every run)\n"
      "  --headless          run without a window (no display needed)\n"
      "  --seconds S         headless: run S seconds of game time, then quit\n"
      "  --realtime          headless: pace frames to the wall clock\n"
      "  --version           print the version and quit\n"
      "  --help              print this text and quit\n";
  return text;
}

}  // namespace engine
