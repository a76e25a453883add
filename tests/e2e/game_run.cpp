/*
 * Starts the game and its save tool as child processes and gathers what they leave in a work
 * directory into a GameRun. The game keeps its save, log and analytics in the data directory below
 * the work directory, while captured output and intermediate files lie beside it. A test first
 * puts a save in place or creates the data directory, then runs the game, and may run it again on
 * the same directory to go on from there. Saves pass through the tool in both directions, so tests
 * handle them as JSON.
 */
#include "game_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

extern char** environ;

namespace e2e {

namespace {

// A final newline adds no empty line at the end, but blank lines in between are kept.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Runs a program with its output to files; its exit status, or -1 when it did not exit normally.
int Spawn(const std::vector<std::string>& words, const std::string& outPath, const std::string& errPath) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard input is empty, so a child that reads it gets end of file instead of waiting.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // argv needs writable char pointers. They point into these copies, which must not change or go
  // away before the spawn.
  std::vector<std::string> copies = words;
  std::vector<char*> argv;
  for (std::string& word : copies) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn does not search PATH, so the first word must be a path to the program. It returns
  // an error number, not -1, when it fails.
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  // A child ended by a signal has no exit status, so a crash comes back as -1.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace

// A file that cannot be opened reads as empty, which RunGame relies on for logs that do not exist
// before a first run.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> GameRun::LogLinesWith(std::string_view part) const {
  std::vector<std::string> found;
  for (const std::string& line : logLines) {
    if (line.find(part) != std::string::npos) found.push_back(line);
  }
  return found;
}

std::vector<nlohmann::json> GameRun::EventsNamed(std::string_view name) const {
  std::vector<nlohmann::json> found;
  for (const nlohmann::json& event : events) {
    if (event.value("name", "") == name) found.push_back(event);
  }
  return found;
}

std::vector<std::string> GameRun::NonLogErrorLines() const {
  std::vector<std::string> lines;
  for (const std::string& line : Lines(errorOutput)) {
    if (!line.starts_with("[info] ") && !line.starts_with("[warning] ") && !line.starts_with("[error] ")) {
      lines.push_back(line);
    }
  }
  return lines;
}

std::string DataDirOf(const std::string& workDir) { return workDir + "/data"; }

bool WriteNewGameSave(const std::string& workDir, const std::string& tutorialStep) {
  std::filesystem::create_directories(DataDirOf(workDir));
  return Spawn({TOKENTOWN_SAVE_PATH, "new", DataDirOf(workDir) + "/save.dat", tutorialStep}, workDir + "/stdout",
               workDir + "/stderr") == 0;
}

GameRun RunGame(const std::string& workDir, const std::vector<std::string>& arguments, Backend backend) {
  const std::string dataDir = DataDirOf(workDir);
  const std::string logPath = dataDir + "/tokentown.log";
  const std::string analyticsPath = dataDir + "/analytics.jsonl";
  const std::string savePath = dataDir + "/save.dat";
  // Both files grow across runs: this run's lines are what comes after their present ends.
  const std::size_t logBefore = ReadFile(logPath).size();
  const std::size_t analyticsBefore = ReadFile(analyticsPath).size();

  std::vector<std::string> words =
      backend == Backend::Window
          ? std::vector<std::string>{XVFB_HELPER_PATH, "--screen", "1080x1920x24", TOKENTOWN_PATH,
                                     "--window",       "540x960",  "--data-dir",  dataDir}
          : std::vector<std::string>{TOKENTOWN_PATH, "--headless", "--data-dir", dataDir};
  // Every scenario plays a reproducible game: a fixed seed unless the scenario brings its own.
  if (std::find(arguments.begin(), arguments.end(), "--seed") == arguments.end()) {
    words.insert(words.end(), {"--seed", "1"});
  }
  words.insert(words.end(), arguments.begin(), arguments.end());
  const std::string outPath = workDir + "/stdout";
  const std::string errPath = workDir + "/stderr";

  GameRun run;
  run.exitCode = Spawn(words, outPath, errPath);
  run.errorOutput = ReadFile(errPath);
  const std::string log = ReadFile(logPath);
  // With 500 bytes before and 800 now, the last 300 are this run's. The min keeps substr from
  // throwing if the file has become shorter.
  run.logLines = Lines(log.substr(std::min(logBefore, log.size())));
  const std::string analytics = ReadFile(analyticsPath);
  for (const std::string& line : Lines(analytics.substr(std::min(analyticsBefore, analytics.size())))) {
    run.events.push_back(nlohmann::json::parse(line, nullptr, false));
  }
  run.saveBytes = ReadFile(savePath);
  // The dump overwrites both output files, so the game's error output has to be read before this.
  // A save put there before the run is read as well, so having one does not prove that this run
  // wrote it.
  if (!run.saveBytes.empty() && Spawn({TOKENTOWN_SAVE_PATH, "dump", savePath}, outPath, errPath) == 0) {
    run.save = nlohmann::json::parse(ReadFile(outPath), nullptr, false);
    if (run.save.is_discarded()) run.save = nullptr;
  }
  return run;
}

// Builds the save outside the data directory, so nothing is in place for the game until WriteSave
// puts it there. Null means that the tool failed.
nlohmann::json NewGameState(const std::string& workDir, const std::string& tutorialStep) {
  const std::string path = workDir + "/new-game.dat";
  const std::string outPath = workDir + "/stdout";
  const std::string errPath = workDir + "/stderr";
  if (Spawn({TOKENTOWN_SAVE_PATH, "new", path, tutorialStep}, outPath, errPath) != 0 ||
      Spawn({TOKENTOWN_SAVE_PATH, "dump", path}, outPath, errPath) != 0) {
    return nullptr;
  }
  return nlohmann::json::parse(ReadFile(outPath), nullptr, false);
}

bool WriteSave(const std::string& workDir, const nlohmann::json& state, std::string& error) {
  const std::string jsonPath = workDir + "/prepared-save.json";
  const std::string errPath = workDir + "/stderr";
  // The temporary stream is closed at the end of this statement, so the whole text is in the file
  // before the tool reads it.
  std::ofstream(jsonPath, std::ios::binary | std::ios::trunc) << state.dump();
  std::filesystem::create_directories(DataDirOf(workDir));
  const int status =
      Spawn({TOKENTOWN_SAVE_PATH, "load", jsonPath, DataDirOf(workDir) + "/save.dat"}, workDir + "/stdout", errPath);
  error = status == 0 ? "" : ReadFile(errPath);
  return status == 0;
}

double DollarsOfText(const std::string& text) {
  static constexpr std::string_view Suffixes = "KMBT";
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  const std::string_view rest(end);
  if (rest.size() == 1 && Suffixes.find(rest[0]) != std::string_view::npos) {
    // One factor of 1000 per place in the suffix list: "1.5K" is multiplied once, giving 1500, and
    // "2M" twice, giving 2000000.
    for (std::size_t step = 0; step <= Suffixes.find(rest[0]); ++step) value *= 1000.0;
  } else if (!rest.empty() || end == text.c_str()) {
    // Marks the test as failed but does not stop it; the caller still gets a value.
    ADD_FAILURE() << "not a dollar text: '" << text << "'";
  }
  return value;
}

}  // namespace e2e
