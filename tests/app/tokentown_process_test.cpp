// tokentown is run as the program it is: its command line and how it ends on a quit signal.

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "data/save_system/binary_save_system.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

// The game running headless with its stderr (the log) on a pipe.
class RunningGame {
 public:
  explicit RunningGame(std::vector<std::string> arguments) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    arguments.insert(arguments.begin(), TOKENTOWN_PATH);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (posix_spawn(&_pid, TOKENTOWN_PATH, &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    _log = fds[0];
  }
  ~RunningGame() {
    if (_pid > 0) {
      ::kill(_pid, SIGKILL);
      ::waitpid(_pid, nullptr, 0);
    }
    if (_log >= 0) ::close(_log);
  }

  // Reads the log until a line holds `text` (true) or the program ends (false).
  bool WaitFor(const std::string& text) {
    char chunk[4096];
    while (_text.find(text) == std::string::npos) {
      const ssize_t count = ::read(_log, chunk, sizeof chunk);
      if (count <= 0) return false;
      _text.append(chunk, static_cast<std::size_t>(count));
    }
    return true;
  }
  void Send(int signal) const { ::kill(_pid, signal); }
  // Reads the log to its end and waits for the exit code (-1 when a signal ended it).
  int Finish() {
    WaitFor("\x01never\x01");
    int status = 0;
    ::waitpid(_pid, &status, 0);
    _pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  const std::string& Log() const { return _text; }

 private:
  pid_t _pid = -1;
  int _log = -1;
  std::string _text;
};

TEST(TokenTownProgramTest, AnUnknownOptionOrABadValueIsOneLineAndExitTwoInBothBackends) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--headless", "--bogus"}, {"--bogus"}, {"--headless", "--seed", "x"},
        {"--frames", "0"}}) {
    RunningGame game(arguments);
    EXPECT_EQ(game.Finish(), 2) << arguments.back();
    EXPECT_EQ(game.Log().find('\n'), game.Log().size() - 1) << game.Log();
    EXPECT_EQ(game.Log().rfind("tokentown: ", 0), 0u) << game.Log();
  }
}

TEST(TokenTownProgramTest, AQuitSignalWhileLoadingOrPlayingSavesAndQuits) {
  struct Case {
    int signal;
    const char* after;  // the log line the signal follows
  };
  const Case cases[] = {{SIGTERM, "Loaded BootScene"},       // the town still loading
                        {SIGINT, "Loaded Town1GameScene"},   // playing
                        {SIGHUP, "Loaded Town1GameScene"}};  // a closed terminal, a logout
  for (const Case& test : cases) {
    SCOPED_TRACE(test.signal);
    support::TempDir data;
    RunningGame game({"--headless", "--realtime", "--data-dir", data.Path()});
    ASSERT_TRUE(game.WaitFor(test.after)) << game.Log();
    game.Send(test.signal);
    EXPECT_EQ(game.Finish(), 0) << game.Log();
    EXPECT_NE(game.Log().find("Quit signal " + std::to_string(test.signal) + ": saving and quitting"),
              std::string::npos)
        << game.Log();
    // The focus-loss save of the quit: the state is there and stamped.
    EXPECT_GT(SaveSystem::BinarySaveSystem(data.Path()).RetrieveGameState()->lastSeenAt, 0);
  }
}

TEST(TokenTownProgramTest, FifosInPlaceOfItsFilesNeitherHangNorStopTheGame) {
  support::TempDir data;
  for (const char* name : {"save.dat", "tokentown.log", "analytics.jsonl", "preferences.json"}) {
    ASSERT_EQ(::mkfifo(data.File(name).c_str(), 0644), 0) << name;
  }
  RunningGame game({"--headless", "--frames", "200", "--data-dir", data.Path()});
  EXPECT_EQ(game.Finish(), 0) << game.Log();
  EXPECT_NE(game.Log().find("save.dat cannot be read"), std::string::npos) << game.Log();
  EXPECT_GT(SaveSystem::BinarySaveSystem(data.Path()).RetrieveGameState()->lastSeenAt, 0);
}

}  // namespace
