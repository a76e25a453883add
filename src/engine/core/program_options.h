#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What the `tokentown` command line asks for, in a window or headless: one parser for both, so a
// mistyped option is refused the same way whichever backend would run. Knows nothing of SDL, so it runs
// (and is tested) without a display.
struct ProgramOptions {
  static constexpr int DefaultWidth = 540;  // portrait, phone-like
  static constexpr int DefaultHeight = 960;

  int width = DefaultWidth;
  int height = DefaultHeight;
  bool fullscreen = false;
  // The 3D pass draws at this fraction of the window's width and height (0.25 to 1), stretched over
  // it; the UI keeps the full resolution. 0, the default: chosen from the window's pixel count and
  // whether the CPU draws (scene_pixel_budget.h), again whenever the window's size changes.
  float renderScale = 0.f;
  // Windowed: quit after this many frames (each advancing 1/60 s of game time, so a run is repeatable);
  // headless: run this many frames (0: no limit). Negative: not given.
  int frames = -1;
  // Written after `frames` frames (default 1), then the program quits.
  std::string screenshotPath;
  // Renders this many frames without vsync and prints the median frame time, then quits.
  int benchFrames = 0;
  // With benchFrames: frames played first (the boot, a script setting the scene) and left out of the
  // measurement.
  int benchAfterFrames = 0;
  std::string dataDir;
  // The language to play in, as given to --language; empty: the system's (or the browser's).
  std::string language;
  bool headless = false;
  // Headless: seconds of game time to run. Negative: not given.
  double seconds = -1.0;
  // Headless: pace frames to the wall clock instead of running as fast as possible.
  bool realtime = false;
  // Headless: the length of every frame.
  float frameSeconds = 1.f / 60;
  // A file of input events to play instead of the player's hands.
  std::string inputScript;
  // The seed of the game's random numbers; none: the engine's own.
  std::optional<std::uint64_t> seed;
  // The bot's options (--autoplay, --chaos, --until, --report, --plot, --record, --jobs, --seeds, --breaks), as
  // given: the bot's own parser reads their values; here they are only known to be allowed.
  std::vector<std::string> botArguments;
  bool showHelp = false;
  bool showVersion = false;

  // Frames a windowed run lasts before quitting, or -1 to run until the window closes.
  int FrameLimit() const;
};

struct ProgramOptionsResult {
  ProgramOptions options;
  // Empty when the command line was understood; otherwise one line saying what is wrong.
  std::string error;
  bool Ok() const { return error.empty(); }
};

// One option of the command line. `valueName` is empty for a flag. `apply` stores the value (a flag
// gets an empty one) and returns an empty text, or says in one phrase what is wrong with the value.
struct CommandLineOption {
  std::string_view name;
  std::string_view valueName;
  std::string_view help;
  std::string (*apply)(ProgramOptions& options, std::string_view value);
};

// Every option, in the order --help lists them.
std::span<const CommandLineOption> ProgramOptionTable();

// Options take their value as the next argument or after '=' (`--frames 10`, `--frames=10`). An unknown
// option, a missing or bad value, or options that cannot go together are an error.
ProgramOptionsResult ParseProgramOptions(int argc, const char* const* argv);

// "540x960" (an 'x' or 'X' between two positive sizes of at most 16384) into width and height.
bool ParseWindowSize(std::string_view text, int& width, int& height);

// The text `--help` prints.
std::string ProgramUsage(std::string_view programName);

}  // namespace engine
