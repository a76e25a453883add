/*
 * Starts child processes with their output sent to files, and keeps a limited number of them
 * running over a range of seeds. RunSeedProcesses fills the free slots, blocks until a child ends,
 * reports it and fills again; the map from pid to seed tells whose status arrived.
 */
#include "infrastructure/autoplay/seed_processes.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

extern char** environ;

namespace Infrastructure::Autoplay {

pid_t SpawnWithOutput(std::vector<std::string> words, const std::string& outputPath, const std::string& errorPath) {
  std::vector<char*> argv;
  // The pointers lead into this function's own copy of the words, which lives until posix_spawn
  // has returned.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (errorPath == outputPath) {
    // Sharing one descriptor gives both streams one file offset; opening the file twice would let
    // them write over each other.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  pid_t pid = -1;
  // The result is an error number, not -1 with errno. The program is taken as a path, without a
  // search of PATH.
  const int failed = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  return failed == 0 ? pid : -1;
}

void RunSeedProcesses(std::uint64_t first, std::uint64_t last, int jobs, const std::function<pid_t(std::uint64_t)>& start,
                      const std::function<void(std::uint64_t, int)>& ended) {
  std::map<pid_t, std::uint64_t> running;
  std::uint64_t next = first;
  bool more = first <= last;
  while (more || !running.empty()) {
    while (more && static_cast<int>(running.size()) < jobs) {
      const pid_t pid = start(next);
      if (pid < 0) {
        // A failed start takes no slot, so the loop goes straight on to the next seed.
        ended(next, -1);
      } else {
        running[pid] = next;
      }
      // Compared before the increment: with `last` at the largest 64-bit value, `next` wraps to 0
      // but `more` is already false.
      more = next < last;
      ++next;
    }
    if (running.empty()) break;
    int status = 0;
    const pid_t done = waitpid(-1, &status, 0);
    if (done < 0) break;
    const auto found = running.find(done);
    // waitpid(-1) takes any child of this process, including one not started here.
    if (found == running.end()) continue;
    const std::uint64_t seed = found->second;
    running.erase(found);
    ended(seed, status);
  }
}

}  // namespace Infrastructure::Autoplay
