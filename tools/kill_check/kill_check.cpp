// kill_check: ends the game with SIGKILL at random moments of real-time headless runs in which it keeps
// saving, starts it again, and checks what every start loads: the last completed save, the one before
// it, or the one under way when the process died (it may have reached the disk), and never a new game
// once there is progress.
//
//   kill_check [--rounds N] [--max-ms M] [--seed S] [--data-dir DIR]
//
// Each round forks a child that runs the game (the real start-up, scenes, data controller and save
// system, paced to the wall clock) and, from its tenth frame on, adds one dollar to the wallet every
// third frame: every change is a save, as a token made or a purchase paid is. The child tells the parent
// down a pipe what it loaded and each save it starts and completes; the parent kills it after a random
// delay of up to M ms. Exit code 0 when no start lost progress, 1 otherwise, 2 for a bad command line.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/backends/headless/headless_backend.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "infrastructure/game.h"

namespace {

enum class Kind : std::int64_t { Loaded, SaveStarted, SaveCompleted };

struct Message {
  Kind kind;
  std::int64_t dollars;
};

void Send(int fd, Kind kind, std::int64_t dollars) {
  const Message message{kind, dollars};
  if (::write(fd, &message, sizeof message) != sizeof message) ::_exit(3);
}

std::int64_t Dollars(const Data::Models::GameStateModel& state) {
  return static_cast<std::int64_t>(std::llround(state.Dollars().ToDouble()));
}

// The child: the game, saving every third frame until it is killed.
[[noreturn]] void Play(const std::string& dataDir, int reportFd) {
  engine::Log::SetStderrEnabled(false);
  engine::RuntimeOptions options;
  options.dataDir = dataDir;
  engine::Runtime runtime(std::move(options));
  Infrastructure::Game game(runtime);
  Data::ApplicationDataScope& data = game.Scope().Data();
  int frame = 0;
  bool reportedLoad = false;
  std::int64_t dollars = 0;
  engine::Disposable changes = runtime.GetScheduler().EveryUpdate().Subscribe([&] {
    const Data::Models::GameStateModel* state = data.GetDataController().CurrentGameState();
    if (state == nullptr) return;
    if (!reportedLoad) {
      reportedLoad = true;
      dollars = Dollars(*state);
      Send(reportFd, Kind::Loaded, dollars);
    }
    if (++frame < 10 || frame % 3 != 0) return;
    Send(reportFd, Kind::SaveStarted, dollars + 1);
    data.GetDollarWalletDataProxy().AddToWallet(BigNumber(1.0));
    dollars = Dollars(*state);
    Send(reportFd, Kind::SaveCompleted, dollars);
  });
  engine::HeadlessOptions headless;
  headless.realtime = true;
  engine::HeadlessBackend backend(runtime, headless);
  backend.Run();
  ::_exit(0);
}

struct Round {
  std::optional<std::int64_t> loaded;
  std::vector<std::int64_t> completed;
  std::optional<std::int64_t> underWay;
};

Round RunAndKill(const std::string& dataDir, int delayMs) {
  int fds[2];
  if (::pipe(fds) != 0) std::exit(1);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    Play(dataDir, fds[1]);
  }
  ::close(fds[1]);
  std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  Round round;
  Message message{};
  while (::read(fds[0], &message, sizeof message) == sizeof message) {
    switch (message.kind) {
      case Kind::Loaded:
        round.loaded = message.dollars;
        break;
      case Kind::SaveStarted:
        round.underWay = message.dollars;
        break;
      case Kind::SaveCompleted:
        round.completed.push_back(message.dollars);
        round.underWay.reset();
        break;
    }
  }
  ::close(fds[0]);
  return round;
}

bool ParseInt(std::string_view text, long long& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
  long long rounds = 300;
  long long maxMs = 1500;
  long long seed = static_cast<long long>(std::random_device{}());
  std::string dataDir;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view name = argv[i];
    const std::string_view value = argv[i + 1];
    long long* target = name == "--rounds" ? &rounds : name == "--max-ms" ? &maxMs : name == "--seed" ? &seed : nullptr;
    if (name == "--data-dir") {
      dataDir = std::string(value);
    } else if (target == nullptr || !ParseInt(value, *target) || *target < 0) {
      std::fprintf(stderr, "kill_check: bad option %s %s\n", argv[i], argv[i + 1]);
      return 2;
    }
  }
  if (argc % 2 == 0) {
    std::fprintf(stderr, "usage: kill_check [--rounds N] [--max-ms M] [--seed S] [--data-dir DIR]\n");
    return 2;
  }
  const bool ownDir = dataDir.empty();
  if (ownDir) {
    char pattern[] = "/tmp/tokentown-kill-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return 1;
    dataDir = pattern;
  }

  // Said first, so that a run that hangs or crashes can be repeated with the same delays.
  std::printf("kill_check: seed %lld\n", seed);
  std::fflush(stdout);
  std::mt19937_64 random(static_cast<std::uint64_t>(seed));
  std::uniform_int_distribution<long long> delay(0, maxMs);
  // The saves the previous run completed, oldest first, and the one it had under way.
  std::vector<std::int64_t> history{0};
  std::optional<std::int64_t> underWay;
  int kills = 0;
  int starts = 0;
  int lost = 0;
  for (long long i = 0; i <= rounds; ++i) {
    // The last round only starts the game once more, to see what the last kill left.
    const bool last = i == rounds;
    const Round round = RunAndKill(dataDir, last ? static_cast<int>(std::max(maxMs, 3000LL)) : static_cast<int>(delay(random)));
    if (!last) ++kills;
    if (!round.loaded) {
      if (last) {
        std::fprintf(stderr, "kill_check: the last start loaded nothing within %lld ms\n", std::max(maxMs, 3000LL));
        ++lost;
      }
      // Killed before the state was loaded: the files are as the run before left them.
      continue;
    }
    ++starts;
    const std::int64_t lastSave = history.back();
    const std::int64_t beforeLast = history.size() > 1 ? history[history.size() - 2] : lastSave;
    const std::int64_t loaded = *round.loaded;
    const bool kept = loaded == lastSave || loaded == beforeLast || (underWay && loaded == *underWay);
    if (!kept) {
      ++lost;
      std::fprintf(stderr, "kill_check: round %lld loaded %lld dollars; the last save had %lld, the one before %lld\n",
                   i, static_cast<long long>(loaded), static_cast<long long>(lastSave),
                   static_cast<long long>(beforeLast));
    }
    // What this run loaded it saves again at once; then come its own saves.
    history = {loaded};
    history.insert(history.end(), round.completed.begin(), round.completed.end());
    underWay = round.underWay;
  }
  std::printf("kill_check: %d kills, %d starts that loaded, %lld dollars saved at the end, %d lost progress (seed %lld)\n",
              kills, starts, static_cast<long long>(history.back()), lost, seed);
  if (ownDir) std::filesystem::remove_all(dataDir);
  return lost == 0 ? 0 : 1;
}
