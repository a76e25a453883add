#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What the `tokentown` command line asks for. Parsing knows nothing of SDL so it can run (and be tested)
// without a display.
struct DesktopOptions {
  static constexpr int DefaultWidth = 540;  // portrait, phone-like
  static constexpr int DefaultHeight = 960;

  int width = DefaultWidth;
  int height = DefaultHeight;
  bool fullscreen = false;
  // Windowed: quit after this many frames (each advancing 1/60 s of game time, so a run is repeatable);
  // headless: run this many frames. Negative: no limit.
  int frames = -1;
  // Written after `frames` frames (default 1), then the program quits.
  std::string screenshotPath;
  // Renders this many frames without vsync and prints the median frame time, then quits.
  int benchFrames = 0;
  std::string dataDir;
  // The script of timed actions the game plays (--input-script FILE); empty for none.
  std::string inputScript;
  // The seed of the game's random draws; none: taken from the clock (and logged, so the run can be repeated).
  std::optional<std::uint64_t> seed;
  bool headless = false;
  // Headless: seconds of game time to run. Negative: not given.
  float seconds = -1.f;
  // Headless: pace frames to the wall clock instead of running as fast as possible.
  bool realtime = false;
  bool showHelp = false;
  bool showVersion = false;

  // Frames a windowed run lasts before quitting, or -1 to run until the window closes.
  int FrameLimit() const;
};

struct DesktopOptionsResult {
  DesktopOptions options;
  // Empty when the command line was understood; otherwise one line saying what is wrong.
  std::string error;
  bool Ok() const { return error.empty(); }
};

// Options take their value as the next argument or after '=' (`--frames 10`, `--frames=10`).
DesktopOptionsResult ParseDesktopOptions(int argc, const char* const* argv);

// "540x960" (an 'x' or 'X' between two positive sizes of at most 16384) into width and height.
bool ParseWindowSize(std::string_view text, int& width, int& height);

// The text `--help` prints.
std::string DesktopUsage(std::string_view programName);

}  // namespace engine
