/*
 * Plays each seed of a range in a child process of its own and gathers the outcomes. Spawn builds
 * the child's command line, RunSeedProcesses hands back its exit status, and the callback enters
 * seeds that did not hold in a map, from which the closing count, the JSON report and the return
 * value are drawn. The two sides meet only through file names made from the seed, so Spawn and the
 * callback must build the same recording and stderr paths.
 */
#include "infrastructure/chaos/chaos_seed_jobs.h"

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "infrastructure/autoplay/bot_data_dir.h"
#include "infrastructure/autoplay/report_json.h"
#include "infrastructure/autoplay/seed_processes.h"

namespace Infrastructure::Chaos {

namespace {

// Where a failing seed's recording is kept once the games' own directory is gone.
std::string KeptRecordingPath(std::uint64_t seed) {
  const char* tmp = std::getenv("TMPDIR");
  // The seed in the name keeps children running side by side out of each other's files: seed 7
  // with TMPDIR unset or empty gives /tmp/tokentown-chaos-seed-7.script.
  return std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/tokentown-chaos-seed-" +
         std::to_string(seed) + ".script";
}

// The child gets one --seed and no range, so it plays the game itself instead of spawning again.
// The report path is not passed on: the report belongs to the parent.
pid_t Spawn(const char* program, const Autoplay::AutoplayOptions& options, std::uint64_t seed,
            const std::string& workDir) {
  const std::string seedText = std::to_string(seed);
  std::vector<std::string> words = {program, "--headless", "--chaos", "--seed", seedText,
                                    "--record", KeptRecordingPath(seed)};
  if (!options.untilText.empty()) words.insert(words.end(), {"--until", options.untilText});
  return Autoplay::SpawnWithOutput(std::move(words), "/dev/null", workDir + "/seed-" + seedText + ".stderr");
}

// The run's failure line from its stderr, or what is there when it has none (a crash, a signal).
std::string FailureOf(std::uint64_t seed, int status, const std::string& stderrPath) {
  std::ifstream in(stderrPath);
  std::string line;
  std::string last;
  while (std::getline(in, line)) {
    // Must match the start of the text FailureLine writes; otherwise a failure that did leave its
    // line is told as a run that ended without one.
    if (line.find("tokentown: chaos seed ") == 0) return line;
    if (!line.empty()) last = line;
  }
  std::string how = WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                         : "exit " + std::to_string(WEXITSTATUS(status));
  return "tokentown: chaos seed " + std::to_string(seed) + ": the run ended (" + how + ") without its line" +
         (last.empty() ? std::string() : "; its last words: " + last);
}

}  // namespace

int RunChaosSeeds(const char* program, const Autoplay::AutoplayOptions& options) {
  Autoplay::BotDataDir work("");
  if (work.Path().empty()) {
    std::fprintf(stderr, "tokentown: cannot make a temporary directory for the runs\n");
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  // Keyed by seed, so the report lists failures in seed order, whichever child ended first.
  std::map<std::uint64_t, std::string> failures;
  Autoplay::RunSeedProcesses(
      options.firstSeed, options.lastSeed, options.jobs,
      [&](std::uint64_t seed) { return Spawn(program, options, seed, work.Path()); },
      [&](std::uint64_t seed, int status) {
        // -1 is no wait status, so it is sorted out before the W macros take the value apart.
        if (status == -1) {
          failures[seed] = "could not be started";
        } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
          // With --record a child writes its recording even when it held, so that one is removed
          // here.
          std::remove(KeptRecordingPath(seed).c_str());
          std::fprintf(stderr, "tokentown: chaos seed %llu held\n", static_cast<unsigned long long>(seed));
        } else {
          failures[seed] = FailureOf(seed, status, work.Path() + "/seed-" + std::to_string(seed) + ".stderr");
          std::fprintf(stderr, "%s\n", failures[seed].c_str());
        }
      });
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Both ends count: seeds 3 to 7 are 5 games.
  const std::uint64_t games = options.lastSeed - options.firstSeed + 1;
  std::fprintf(stderr, "tokentown: %llu of %llu chaos seeds held in %.1f s\n",
               static_cast<unsigned long long>(games - failures.size()), static_cast<unsigned long long>(games), wall);
  bool written = true;
  if (!options.reportPath.empty()) {
    nlohmann::ordered_json json;
    json["seeds"] = {options.firstSeed, options.lastSeed};
    json["held"] = games - failures.size();
    // Set to an array up front, so that a run without failures reports [] and not a missing key.
    json["failures"] = nlohmann::ordered_json::array();
    for (const auto& [seed, line] : failures) json["failures"].push_back({{"seed", seed}, {"line", line}});
    json["wallSeconds"] = wall;
    written = Autoplay::WriteTextFile(options.reportPath, json.dump(2) + "\n");
  }
  return failures.empty() && written ? 0 : 1;
}

}  // namespace Infrastructure::Chaos
