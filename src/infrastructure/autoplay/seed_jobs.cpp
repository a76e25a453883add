/*
 * Plays a range of seeds as child processes, a limited number at a time, and sums up their
 * reports. RunSeedJobs fills the free places through Spawn, waits for any child to end, and fills
 * its place again. When the children are done it reads their JSON files from the shared work
 * directory and writes the summary and the plot. Seeds that could not start, ended badly or left
 * no readable report are gathered in one list, which decides the exit status.
 */
#include "infrastructure/autoplay/seed_jobs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "infrastructure/autoplay/bot_data_dir.h"
#include "infrastructure/autoplay/report_json.h"
#include "infrastructure/autoplay/seeds_summary.h"

// POSIX leaves this declaration to the program; it is passed on so the games inherit the
// environment.
extern char** environ;

namespace Infrastructure::Autoplay {

namespace {

// A file that cannot be opened gives empty text, which ReportFromJson turns down.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Starts one seed's game; its output goes to a log file beside its report. -1 when it cannot start.
pid_t Spawn(const char* program, const AutoplayOptions& options, std::uint64_t seed, const std::string& workDir) {
  // RunSeedJobs builds the same report path again to read the result, so the two must change
  // together.
  std::vector<std::string> words = {program,       "--headless", "--autoplay", "--seed", std::to_string(seed),
                                    "--report",    workDir + "/seed-" + std::to_string(seed) + ".json"};
  if (!options.untilText.empty()) {
    words.push_back("--until");
    words.push_back(options.untilText);
  }
  if (options.breaks) words.push_back("--breaks");
  std::vector<char*> argv;
  // These pointers lead into the strings of words, which must not grow or change until the spawn
  // is done.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  const std::string log = workDir + "/seed-" + std::to_string(seed) + ".log";
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Has to follow the open above, so that stderr joins the log and not the parent's stdout.
  posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  // Takes program as a path, without a search of PATH, and returns the error number directly.
  const int failed = posix_spawn(&pid, program, &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  return failed == 0 ? pid : -1;
}

}  // namespace

// Needs firstSeed no greater than lastSeed, as both seed loops stop on meeting lastSeed.
int RunSeedJobs(const char* program, const AutoplayOptions& options) {
  BotDataDir work("");
  if (work.Path().empty()) {
    std::fprintf(stderr, "tokentown: cannot make a temporary directory for the games\n");
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  std::map<pid_t, std::uint64_t> running;
  std::vector<std::uint64_t> failed;
  std::uint64_t next = options.firstSeed;
  bool more = true;
  while (more || !running.empty()) {
    while (more && static_cast<int>(running.size()) < options.jobs) {
      const pid_t pid = Spawn(program, options, next, work.Path());
      if (pid < 0) {
        failed.push_back(next);
      } else {
        running[pid] = next;
      }
      // Compared before the increment, so a lastSeed at the type's maximum still ends the loop.
      // For seeds 3 to 5 it turns false once 5 has been tried.
      more = next < options.lastSeed;
      ++next;
    }
    // Nothing to wait for, as when the last seeds could not start.
    if (running.empty()) break;
    int status = 0;
    const pid_t done = waitpid(-1, &status, 0);
    if (done < 0) break;
    const auto found = running.find(done);
    if (found == running.end()) continue;
    // A game killed by a signal has no exit status and counts as failed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed.push_back(found->second);
    std::fprintf(stderr, "tokentown: seed %llu done (%s)\n", static_cast<unsigned long long>(found->second),
                 WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "ok" : "failed");
    running.erase(found);
  }

  std::vector<AutoplayReport> reports;
  for (std::uint64_t seed = options.firstSeed;; ++seed) {
    const std::string path = work.Path() + "/seed-" + std::to_string(seed) + ".json";
    // Failed seeds are tried as well: a game that ended badly but left a readable report counts in
    // the summary and stays listed as failed.
    if (std::optional<AutoplayReport> report = ReportFromJson(ReadAll(path))) {
      reports.push_back(std::move(*report));
    } else if (std::find(failed.begin(), failed.end(), seed) == failed.end()) {
      failed.push_back(seed);
    }
    if (seed == options.lastSeed) break;
  }
  SeedsSummary summary = Summarise(reports);
  summary.failedSeeds = failed;
  // Replaces the sum Summarise made of the games' own times, which counts parallel games side by
  // side: four games of 10 s, two at a time, sum to 40 s but take about 20 s.
  summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  bool written = true;
  if (!options.reportPath.empty()) written = WriteTextFile(options.reportPath, SummaryToJson(summary)) && written;
  // The write stands before && so that the plot is still attempted when the summary could not be
  // written.
  if (!options.plotPath.empty()) written = WriteTextFile(options.plotPath, SpreadPlotSvg(summary)) && written;
  std::fprintf(stderr, "tokentown: %zu of %llu games reported in %.1f s\n", reports.size(),
               static_cast<unsigned long long>(options.lastSeed - options.firstSeed + 1), summary.wallSeconds);
  return failed.empty() && written ? 0 : 1;
}

}  // namespace Infrastructure::Autoplay
