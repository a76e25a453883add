#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace e2e {

// What one run of the real `tokentown --headless` left behind: its exit status and error output, and
// what it added to the data directory's files (the log and analytics lines of this run alone, since
// both files grow across runs) and the save as `tokentown-save dump` shows it.
struct GameRun {
  int exitCode = -1;
  std::string errorOutput;              // stderr: the game's log lines and any command-line complaint
  std::vector<std::string> logLines;    // tokentown.log, "[info] ...", "[warning] ...", "[error] ..."
  std::vector<nlohmann::json> events;   // analytics.jsonl: {"time", "name", "params"}
  nlohmann::json save;                  // null when there is no save or it cannot be dumped
  std::string saveBytes;                // save.dat as it is on disk after the run

  // Log lines of the run that contain `part`.
  std::vector<std::string> LogLinesWith(std::string_view part) const;
  bool LogHas(std::string_view part) const { return !LogLinesWith(part).empty(); }
  // The run's analytics events of this name.
  std::vector<nlohmann::json> EventsNamed(std::string_view name) const;
  // stderr as lines, without the log lines that the game also writes there.
  std::vector<std::string> NonLogErrorLines() const;
};

// Where a run plays: headless, or in the game's window on a virtual display of its own.
enum class Backend { Headless, Window };

// The exit status of a window run on a machine without Xvfb (scripts/with-xvfb.sh; under CI=true that
// is a failure instead, status 1).
inline constexpr int NoVirtualDisplay = 77;

// Runs `tokentown --headless --data-dir DIR ARGUMENTS...` to its end and gathers what it left in DIR
// (DIR is `workDir`/data; the program's own output goes to files in `workDir`). On the window backend
// the game runs as a player starts it (`--window 540x960`, its frames as long as they take) on a
// virtual display of its own.
GameRun RunGame(const std::string& workDir, const std::vector<std::string>& arguments,
                Backend backend = Backend::Headless);
std::string DataDirOf(const std::string& workDir);
// Leaves a new game's save in DIR (`workDir`/data) with its tutorial at `tutorialStep` (a step's name),
// through `tokentown-save new`; false when the tool failed.
bool WriteNewGameSave(const std::string& workDir, const std::string& tutorialStep);

// The state of a new game with its tutorial at `tutorialStep`, as `tokentown-save dump` shows it
// (lastSeenAt: now).
nlohmann::json NewGameState(const std::string& workDir, const std::string& tutorialStep);
// Writes `state` (in the dump's shape) as the save of the data directory through `tokentown-save load`,
// so the next run starts from it. False, with the tool's complaint in `error`, when it cannot.
bool WriteSave(const std::string& workDir, const nlohmann::json& state, std::string& error);

// The value of a dollar amount as the game shows it ("700", "1.20K", "12.0K", "3.50M").
double DollarsOfText(const std::string& text);

// The bytes of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);

}  // namespace e2e
