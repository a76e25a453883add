#include "infrastructure/chaos/chaos_seed_jobs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

extern char** environ;

namespace Infrastructure::Chaos {

namespace {

// Where a failing seed's recording is kept once the games' own directory is gone.
std::string KeptRecordingPath(std::uint64_t seed) {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/tokentown-chaos-seed-" +
         std::to_string(seed) + ".script";
}

pid_t Spawn(const char* program, const Autoplay::AutoplayOptions& options, std::uint64_t seed,
            const std::string& workDir) {
  const std::string seedText = std::to_string(seed);
  std::vector<std::string> words = {program, "--headless", "--chaos", "--seed", seedText,
                                    "--record", KeptRecordingPath(seed)};
  if (!options.untilText.empty()) words.insert(words.end(), {"--until", options.untilText});
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  const std::string log = workDir + "/seed-" + seedText + ".stderr";
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, program, &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  return failed == 0 ? pid : -1;
}

// The run's failure line from its stderr, or what is there when it has none (a crash, a signal).
std::string FailureOf(std::uint64_t seed, int status, const std::string& stderrPath) {
  std::ifstream in(stderrPath);
  std::string line;
  std::string last;
  while (std::getline(in, line)) {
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
  std::map<pid_t, std::uint64_t> running;
  std::map<std::uint64_t, std::string> failures;
  std::uint64_t next = options.firstSeed;
  bool more = true;
  while (more || !running.empty()) {
    while (more && static_cast<int>(running.size()) < options.jobs) {
      const pid_t pid = Spawn(program, options, next, work.Path());
      if (pid < 0) {
        failures[next] = "could not be started";
      } else {
        running[pid] = next;
      }
      more = next < options.lastSeed;
      ++next;
    }
    if (running.empty()) break;
    int status = 0;
    const pid_t done = waitpid(-1, &status, 0);
    if (done < 0) break;
    const auto found = running.find(done);
    if (found == running.end()) continue;
    const std::uint64_t seed = found->second;
    running.erase(found);
    const bool held = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (held) {
      std::remove(KeptRecordingPath(seed).c_str());
      std::fprintf(stderr, "tokentown: chaos seed %llu held\n", static_cast<unsigned long long>(seed));
    } else {
      failures[seed] = FailureOf(seed, status, work.Path() + "/seed-" + std::to_string(seed) + ".stderr");
      std::fprintf(stderr, "%s\n", failures[seed].c_str());
    }
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::uint64_t games = options.lastSeed - options.firstSeed + 1;
  std::fprintf(stderr, "tokentown: %llu of %llu chaos seeds held in %.1f s\n",
               static_cast<unsigned long long>(games - failures.size()), static_cast<unsigned long long>(games), wall);
  bool written = true;
  if (!options.reportPath.empty()) {
    nlohmann::ordered_json json;
    json["seeds"] = {options.firstSeed, options.lastSeed};
    json["held"] = games - failures.size();
    json["failures"] = nlohmann::ordered_json::array();
    for (const auto& [seed, line] : failures) json["failures"].push_back({{"seed", seed}, {"line", line}});
    json["wallSeconds"] = wall;
    written = Autoplay::WriteTextFile(options.reportPath, json.dump(2) + "\n");
  }
  return failures.empty() && written ? 0 : 1;
}

}  // namespace Infrastructure::Chaos
