/*
 * Runs the bot games of a seed range and merges what they leave on disk. Parent and games share
 * nothing but a temporary directory: Spawn gives each game a report path there, built from its
 * seed, and once RunSeedProcesses has returned the same paths are built again to read the reports
 * back. A seed can fail by its exit status or by a report that does not parse, and either makes
 * the result 1.
 */
#include "infrastructure/autoplay/seed_jobs.h"

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "infrastructure/autoplay/bot_data_dir.h"
#include "infrastructure/autoplay/report_json.h"
#include "infrastructure/autoplay/seed_processes.h"
#include "infrastructure/autoplay/seeds_summary.h"

namespace Infrastructure::Autoplay {

namespace {

// A file that cannot be opened reads as an empty text, so a game that left no report is sorted out
// by ReportFromJson rather than here.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Starts one seed's game; its output goes to a log file beside its report. -1 when it cannot start.
pid_t Spawn(const char* program, const AutoplayOptions& options, std::uint64_t seed, const std::string& workDir) {
  // Neither --jobs nor --seeds is passed on, so the child plays one game instead of starting a
  // range of its own.
  std::vector<std::string> words = {program,       "--headless", "--autoplay", "--seed", std::to_string(seed),
                                    "--report",    workDir + "/seed-" + std::to_string(seed) + ".json"};
  if (!options.untilText.empty()) {
    words.push_back("--until");
    words.push_back(options.untilText);
  }
  if (options.breaks) words.push_back("--breaks");
  const std::string log = workDir + "/seed-" + std::to_string(seed) + ".log";
  return SpawnWithOutput(std::move(words), log, log);
}

}  // namespace

int RunSeedJobs(const char* program, const AutoplayOptions& options) {
  // Must stay in scope until the reports are read, as the directory goes away with it.
  BotDataDir work("");
  if (work.Path().empty()) {
    std::fprintf(stderr, "tokentown: cannot make a temporary directory for the games\n");
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::uint64_t> failed;
  RunSeedProcesses(
      options.firstSeed, options.lastSeed, options.jobs,
      [&](std::uint64_t seed) { return Spawn(program, options, seed, work.Path()); },
      [&](std::uint64_t seed, int status) {
        // The -1 of a game that never started is no wait status, so it is ruled out before the
        // macros look at it. WEXITSTATUS means something only after WIFEXITED; a game killed by a
        // signal counts as failed.
        const bool ok = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!ok) failed.push_back(seed);
        if (status != -1) {
          std::fprintf(stderr, "tokentown: seed %llu done (%s)\n", static_cast<unsigned long long>(seed),
                       ok ? "ok" : "failed");
        }
      });

  std::vector<AutoplayReport> reports;
  // Walks the seeds in order, so the summary's input does not depend on which game ended first.
  // The break sits before the increment so that a last seed at the top of the 64-bit range still
  // ends the loop.
  for (std::uint64_t seed = options.firstSeed;; ++seed) {
    const std::string path = work.Path() + "/seed-" + std::to_string(seed) + ".json";
    if (std::optional<AutoplayReport> report = ReportFromJson(ReadAll(path))) {
      reports.push_back(std::move(*report));
    } else if (std::find(failed.begin(), failed.end(), seed) == failed.end()) {
      // Reached also by a game that exited with 0 but left no readable report; the search keeps a
      // seed already noted from being listed twice.
      failed.push_back(seed);
    }
    if (seed == options.lastSeed) break;
  }
  SeedsSummary summary = Summarise(reports);
  summary.failedSeeds = failed;
  summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  bool written = true;
  // The write stands left of the && so that the plot is still tried after the report has failed.
  if (!options.reportPath.empty()) written = WriteTextFile(options.reportPath, SummaryToJson(summary)) && written;
  if (!options.plotPath.empty()) written = WriteTextFile(options.plotPath, SpreadPlotSvg(summary)) && written;
  std::fprintf(stderr, "tokentown: %zu of %llu games reported in %.1f s\n", reports.size(),
               static_cast<unsigned long long>(options.lastSeed - options.firstSeed + 1), summary.wallSeconds);
  return failed.empty() && written ? 0 : 1;
}

}  // namespace Infrastructure::Autoplay
