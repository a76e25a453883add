#include "engine/core/quit_signals.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "support/browser_skip.h"
#include "support/log_expectations.h"
#include "support/temp_dir.h"

namespace {

// What a process holding QuitSignals does when it receives `count` of `signal`: exit code 0 once it has
// seen the request and gone on, or the signal that ended it.
struct Outcome {
  bool exited = false;
  int code = -1;
  int endedBy = 0;
};

Outcome Receive(int signal, int count) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    engine::QuitSignals quitSignals;
    for (int i = 0; i < count; ++i) ::raise(signal);
    ::_exit(engine::QuitSignals::Requested() && engine::QuitSignals::First() == signal ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return {WIFEXITED(status), WIFEXITED(status) ? WEXITSTATUS(status) : -1, WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}

TEST(QuitSignalsTest, TheFirstSignalAsksToQuitAndASecondEndsTheProcessAtOnce) {
  TT_SKIP_IN_BROWSER("no signals");
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    const Outcome once = Receive(signal, 1);
    EXPECT_TRUE(once.exited);
    EXPECT_EQ(once.code, 0) << "the request is seen and the program goes on to save";
    const Outcome twice = Receive(signal, 2);
    EXPECT_FALSE(twice.exited);
    EXPECT_EQ(twice.endedBy, signal);
  }
  EXPECT_FALSE(engine::QuitSignals::Requested()) << "nothing leaks into this process";
}

TEST(RegularFileTest, OpensOnlyRegularFilesAndNeverWaits) {
  TT_SKIP_IN_BROWSER("no FIFOs");
  support::TempDir dir;
  const std::string fifo = dir.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // Without a writer a FIFO opened for reading would wait for ever; for writing, without a reader.
  EXPECT_EQ(engine::OpenRegularFile(fifo, O_RDONLY).status, engine::RegularFile::Status::NotRegular);
  EXPECT_EQ(engine::OpenRegularFile(fifo, O_WRONLY | O_APPEND).status, engine::RegularFile::Status::NotRegular);
  EXPECT_EQ(engine::OpenRegularFile(dir.Path(), O_RDONLY).status, engine::RegularFile::Status::NotRegular);
  EXPECT_EQ(engine::OpenRegularFile(dir.File("none"), O_RDONLY).status, engine::RegularFile::Status::Missing);
  const engine::RegularFile made = engine::OpenRegularFile(dir.File("made"), O_WRONLY | O_CREAT);
  ASSERT_TRUE(made.Opened());
  ::close(made.fd);

  // The log refuses a FIFO too and goes on on stderr alone.
  EXPECT_FALSE(engine::Log::SetFile(fifo));
  engine::Log::Info("still logging");
  EXPECT_TRUE(engine::Log::SetFile(""));
}

}  // namespace
