// tokentown-screenshot-save DATA_DIR Town1|Town2
// Prepares a data directory for a screenshot of the given town: plays a new game headless on the
// manual clock until its town is playable, opens the next town until the requested one is current (the
// game saves at once), and leaves DATA_DIR/save.dat behind. The character stands at the town's first
// spawn point when the game next starts there.
#include <cstdio>
#include <string>
#include <string_view>

#include "data/types/town_type.h"
#include "engine/core/runtime.h"
#include "infrastructure/game.h"
#include "infrastructure/game_state_machine/game_loop_state.h"

namespace {

constexpr int MaxBootFrames = 60 * 30;

bool ParseTown(std::string_view text, Data::Types::TownType& town) {
  if (text == "Town1") {
    town = Data::Types::TownType::Town1;
  } else if (text == "Town2") {
    town = Data::Types::TownType::Town2;
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Data::Types::TownType town{};
  if (argc != 3 || !ParseTown(argv[2], town)) {
    std::fprintf(stderr, "usage: %s DATA_DIR Town1|Town2\n", argv[0]);
    return 2;
  }
  engine::Runtime runtime(engine::RuntimeOptions{.dataDir = argv[1], .version = {}, .seed = 1});
  Infrastructure::GameOptions options;
  options.writeLogFile = false;
  Infrastructure::Game game(runtime, options);
  auto& machine = game.Scope().GetGameStateMachine();
  for (int frame = 0; frame < MaxBootFrames; ++frame) {
    if (dynamic_cast<Infrastructure::GameStateMachine::GameLoopState*>(machine.ActiveState()) != nullptr) break;
    runtime.Step(1.f / 60);
  }
  if (dynamic_cast<Infrastructure::GameStateMachine::GameLoopState*>(machine.ActiveState()) == nullptr) {
    std::fprintf(stderr, "the game did not reach its town\n");
    return 1;
  }
  auto& towns = game.Scope().Data().GetTownsDataProxy();
  // Two towns: at most one step from either to the other.
  if (towns.CurrentTown().Value() != town) towns.OpenNextTown();
  if (towns.CurrentTown().Value() != town) {
    std::fprintf(stderr, "could not open %s\n", argv[2]);
    return 1;
  }
  // The save holds the requested town already; its scene, whose load has begun, comes up at the next start.
  return 0;
}
