// Start-up with a save.dat that is missing, empty or unreadable beside the previous save, and a process
// that dies at any file operation of the start-up recovery or of a save.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "data/save_system/binary_save_system.h"
#include "data/save_system/game_state_serializer.h"
#include "data/save_system/posix_file_store.h"
#include "data/save_system/save_test_kit.h"
#include "support/browser_skip.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/log_expectations.h"

namespace {

using namespace save_test;
using engine::LogLevel;
using SaveSystem::BinarySaveSystem;
using SaveSystem::Durability;
using SaveSystem::PosixFileStore;

// Saves are told apart by their town number; a new game has town number 1.
constexpr std::int32_t NewGameTag = 1;

std::vector<std::uint8_t> SaveWithTag(std::int32_t tag) {
  auto state = MakeFullState(true);
  state->townNumber = tag;
  std::vector<std::uint8_t> bytes;
  SaveSystem::GameStateSerializer().Serialize(*state, bytes);
  return bytes;
}

// What a start finds in the data directory besides the previous save in save.dat.tmp.
enum class SaveDat { Missing, Empty, Damaged, Fifo };

void LayOut(const support::TempDir& dir, SaveDat saveDat) {
  const std::string path = dir.File("save.dat");
  switch (saveDat) {
    case SaveDat::Missing:
      break;
    case SaveDat::Empty:
      WriteFile(path, {});
      break;
    case SaveDat::Damaged:
      WriteFile(path, {0x00, 0x01, 0x02, 0xFF});
      break;
    case SaveDat::Fifo:
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << std::strerror(errno);
      break;
  }
}

class SaveRecoveryTest : public ManualClockTest {
 protected:
  std::string SavePath() const { return dir.File("save.dat"); }
  support::TempDir dir;
  support::LogCapture logs;
};

TEST_F(SaveRecoveryTest, LoadsThePreviousSaveAndPutsItBackWheneverSaveDatIsUnusable) {
  TT_SKIP_IN_BROWSER("no FIFOs among the unusable saves");
  support::ExpectLog(engine::LogLevel::Warning, "The save file ");
  struct Case {
    SaveDat saveDat;
    bool keptAside;
    const char* how;
  };
  const Case cases[] = {{SaveDat::Missing, false, "save.dat is missing"},
                        {SaveDat::Empty, false, "save.dat is empty"},
                        {SaveDat::Damaged, true, "save.dat cannot be read (offset"},
                        // Opened without waiting: the start neither hangs nor throws the FIFO away.
                        {SaveDat::Fifo, true, "save.dat cannot be read (" }};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.how);
    support::TempDir caseDir;
    LayOut(caseDir, test.saveDat);
    WriteFile(caseDir.File("save.dat.tmp"), SaveWithTag(7));
    logs.Clear();

    BinarySaveSystem saveSystem(caseDir.Path());
    auto state = saveSystem.RetrieveGameState();
    EXPECT_EQ(state->townNumber, 7);
    // The previous save is save.dat again before anything writes the second file.
    EXPECT_EQ(ReadFile(caseDir.File("save.dat")), SaveWithTag(7));
    EXPECT_FALSE(Exists(caseDir.File("save.dat.tmp")));
    EXPECT_EQ(Exists(saveSystem.UnreadableSavePath()), test.keptAside);
    ASSERT_EQ(logs.Count(LogLevel::Warning), 1);
    const std::string warning = logs.Texts(LogLevel::Warning)[0];
    EXPECT_NE(warning.find(test.how), std::string::npos) << warning;
    EXPECT_NE(warning.find("the save before it is loaded"), std::string::npos) << warning;

    ASSERT_TRUE(saveSystem.SaveGameState(*state));
    EXPECT_EQ(BinarySaveSystem(caseDir.Path()).RetrieveGameState()->townNumber, 7);
  }
}

TEST_F(SaveRecoveryTest, SetsAFifoAsideAndStartsANewGameWhenNothingElseReads) {
  TT_SKIP_IN_BROWSER("no FIFOs");
  support::ExpectLog(engine::LogLevel::Warning, "The save file ");
  LayOut(dir, SaveDat::Fifo);
  BinarySaveSystem saveSystem(dir.Path());
  EXPECT_EQ(saveSystem.RetrieveGameState()->townNumber, NewGameTag);
  struct stat info {};
  ASSERT_EQ(::lstat(saveSystem.UnreadableSavePath().c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_TRUE(logs.HasContaining(LogLevel::Warning, "is not a regular file"));

  // A FIFO in the second file's place is replaced, not written into (which would wait for a reader).
  ASSERT_EQ(::mkfifo(dir.File("save.dat.tmp").c_str(), 0644), 0);
  ASSERT_TRUE(saveSystem.SaveGameState(*MakeFullState(true)));
  ASSERT_TRUE(saveSystem.SaveGameState(*MakeFullState(false)));
  EXPECT_EQ(saveSystem.RetrieveGameState()->townNumber, MakeFullState(false)->townNumber);
}

// Ends the process at one chosen point: right before or right after the n-th file operation.
class StopAtPoint final : public SaveSystem::IFileOperationObserver {
 public:
  explicit StopAtPoint(int point) : _point(point) {}
  void Before(SaveSystem::FileOperation, const std::string&) override { Pass(); }
  void After(SaveSystem::FileOperation, const std::string&) override { Pass(); }

 private:
  void Pass() {
    if (_passed++ == _point) ::_exit(0);
  }
  int _point;
  int _passed = 0;
};

int RefusedExchange(const char*, const char*) {
  errno = EINVAL;
  return -1;
}

constexpr int FinishedExitCode = 100;

// The game's file work from start-up on: the saved state is read (and recovered), saved at once, then
// changed and saved twice, the last time durably as at a loss of focus. Runs in a child process that
// `stop` ends.
[[noreturn]] void PlayUntilStopped(const std::string& dataDir, int point, bool exchange, int reportFd) {
  StopAtPoint stop(point);
  PosixFileStore store(exchange ? &PosixFileStore::ExchangeNames : &RefusedExchange, &stop);
  BinarySaveSystem saveSystem(dataDir, &store);
  auto state = saveSystem.RetrieveGameState();
  // A save's tag goes down negated as it starts and as it is once it returned.
  auto report = [&](std::int32_t tag) {
    if (::write(reportFd, &tag, sizeof tag) != sizeof tag) ::_exit(3);
  };
  auto save = [&](std::int32_t tag, Durability durability) {
    state->townNumber = tag;
    report(-tag);
    if (saveSystem.SaveGameState(*state, durability)) report(tag);
  };
  // The start-up save rewrites what was loaded as the repair left it (here: the position forgotten), so
  // its length differs from the file it is written over.
  state->characterModel.X.reset();
  state->characterModel.Z.reset();
  save(state->townNumber, Durability::Fast);
  save(300, Durability::Fast);
  save(400, Durability::Durable);
  ::_exit(FinishedExitCode);
}

struct CrashRun {
  bool finished = false;
  std::vector<std::int32_t> completed;  // tags of the saves that returned before the process ended
  std::int32_t unfinished = 0;          // the save under way when it ended, if any
};

CrashRun RunChild(const std::string& dataDir, int point, bool exchange) {
  int fds[2];
  if (::pipe(fds) != 0) ADD_FAILURE() << "pipe: " << std::strerror(errno);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    PlayUntilStopped(dataDir, point, exchange, fds[1]);
  }
  ::close(fds[1]);
  CrashRun run;
  std::int32_t tag = 0;
  while (::read(fds[0], &tag, sizeof tag) == sizeof tag) {
    if (tag < 0) {
      run.unfinished = -tag;
    } else {
      run.completed.push_back(tag);
      run.unfinished = 0;
    }
  }
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status)) << "child ended by signal " << WTERMSIG(status);
  run.finished = WIFEXITED(status) && WEXITSTATUS(status) == FinishedExitCode;
  return run;
}

TEST_F(SaveRecoveryTest, NoCrashAtAnyFileOperationLosesACompletedSave) {
  TT_SKIP_IN_BROWSER("minutes under Node; it runs in the native suite");
  support::ExpectLog(engine::LogLevel::Warning, "The save file ");
  struct Start {
    const char* name;
    SaveDat saveDat;
    bool withSaveDat;                   // save.dat holds the last save (tag 200) over the one before (100)
    std::vector<std::int32_t> history;  // the saves completed before the run, oldest first
  };
  const Start starts[] = {{"both saves readable", SaveDat::Missing, true, {100, 200}},
                          {"save.dat missing", SaveDat::Missing, false, {200}},
                          {"save.dat empty", SaveDat::Empty, false, {200}},
                          {"save.dat damaged", SaveDat::Damaged, false, {200}}};
  int crashPoints = 0;
  int restarts = 0;
  int lost = 0;
  for (const bool exchange : {true, false}) {
    for (const Start& start : starts) {
      for (int point = 0;; ++point) {
        SCOPED_TRACE(std::string(start.name) + (exchange ? ", exchange" : ", rename") + ", point " +
                     std::to_string(point));
        support::TempDir run;
        if (start.withSaveDat) {
          WriteFile(run.File("save.dat"), SaveWithTag(200));
          WriteFile(run.File("save.dat.tmp"), SaveWithTag(100));
        } else {
          LayOut(run, start.saveDat);
          WriteFile(run.File("save.dat.tmp"), SaveWithTag(200));
        }
        const CrashRun crashed = RunChild(run.Path(), point, exchange);
        if (crashed.finished) break;
        ++crashPoints;

        std::vector<std::int32_t> history = start.history;
        history.insert(history.end(), crashed.completed.begin(), crashed.completed.end());
        const std::int32_t last = history.back();
        const std::int32_t beforeLast = history.size() > 1 ? history[history.size() - 2] : last;

        // The restart: start-up reads, recovers and saves at once; a second start finds the same.
        logs.Clear();
        BinarySaveSystem restarted(run.Path());
        auto state = restarted.RetrieveGameState();
        ++restarts;
        const std::int32_t loaded = state->townNumber;
        // A save that had reached the disk when the process ended may be the one found: nothing is lost.
        const bool kept = loaded == last || loaded == beforeLast || (crashed.unfinished != 0 && loaded == crashed.unfinished);
        if (!kept) ++lost;
        EXPECT_TRUE(kept) << "loaded " << loaded << ", last save " << last;
        ASSERT_TRUE(restarted.SaveGameState(*state));
        EXPECT_EQ(BinarySaveSystem(run.Path()).RetrieveGameState()->townNumber, loaded);
        ++restarts;
      }
    }
  }
  // Each save and recovery passes a few dozen points; fewer means the observer no longer sees them.
  EXPECT_GT(crashPoints, 100);
  EXPECT_EQ(lost, 0);
  std::printf("Crash points: %d, restarts: %d, progress lost: %d\n", crashPoints, restarts, lost);
}

}  // namespace
