// tokentown-screenshot-save DATA_DIR Town1|Town2 [District2]
// Prepares a data directory for a screenshot of the given town: plays a new game headless on the
// manual clock until its town is playable, ends the tutorial, opens the next town until the requested one
// is current (the game saves at once), and leaves DATA_DIR/save.dat behind. The character stands at the
// town's first spawn point when the game next starts there.
//
// With District2, the second district is a few dollars from opening instead: the first district's next
// region is paid but for its last packages, the wallet holds enough for them, and the character stands
// in the next-region area, so the district opens in the first second of the next start.
#include <cstdio>
#include <string>
#include <string_view>

#include "data/types/town_type.h"
#include "data/types/tutorial_step.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/character/character_view.h"
#include "infrastructure/composition/application_scope.h"
#include "infrastructure/game.h"
#include "utils/big_number.h"
#include "infrastructure/game_state_machine/game_loop_state.h"

namespace {

constexpr int MaxBootFrames = 60 * 30;
// What is left to pay of the next region: a handful of packages.
constexpr double DollarsLeftToPay = 40.0;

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
  const bool nearlyDistrict2 = argc == 4 && std::string_view(argv[3]) == "District2";
  if ((argc != 3 && !nearlyDistrict2) || !ParseTown(argv[2], town)) {
    std::fprintf(stderr, "usage: %s DATA_DIR Town1|Town2 [District2]\n", argv[0]);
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
  // The pictures show the town as it plays after the tutorial, which would otherwise take the town over
  // (and the wallet) at the next start.
  game.Scope().Data().GetTutorialDataProxy().SetTutorialStep(Data::Types::TutorialStep::FinishedTutorial);
  auto& towns = game.Scope().Data().GetTownsDataProxy();
  // Two towns: at most one step from either to the other.
  if (towns.CurrentTown().Value() != town) towns.OpenNextTown();
  if (towns.CurrentTown().Value() != town) {
    std::fprintf(stderr, "could not open %s\n", argv[2]);
    return 1;
  }
  if (nearlyDistrict2) {
    using Data::Types::DistrictType;
    auto& data = game.Scope().Data();
    auto& districts = data.GetDistrictsDataProxy();
    const BigNumber cost = districts.GetNextRegionUnlockCost(DistrictType::District1);
    data.GetDollarWalletDataProxy().AddToWallet(cost * 2.0);
    districts.BuyNextDistrictPart(DistrictType::District1, (cost - DollarsLeftToPay).ToDouble());
    auto* character = engine::GameObject::FindObjectOfType<Game::Character::CharacterView>(true);
    engine::Transform* area = nullptr;
    for (engine::GameObject* root : runtime.GetScenes().ActiveScene().RootGameObjects()) {
      if (root->Name() == "District1") area = root->GetTransform().Find("NextRegionArea");
    }
    if (character == nullptr || area == nullptr) {
      std::fprintf(stderr, "the town has no character or no next-region area in District1\n");
      return 1;
    }
    character->SetPosition(area->Position());
    // Losing focus saves where the character stands; the game is gone before it pays anything.
    runtime.GetApplication().SetFocus(false);
    return 0;
  }
  // No loss of focus on the way out: it would save the character's place in the town just left.
  return 0;
}
