// One headless frame of the first town's slot machines at their busiest: the first district's three
// machines shown with their arrows turning and bobbing (the tutorial is over and the character carries
// tokens), the other machines' arrows animating while hidden with their buildings, tokens jumping onto
// the backpack, and a spin every half second that pulls two of them into a machine and back to their
// pool. The character walks in and out of a machine's area so its wait, fill and popup request run too.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/application_data_scope.h"
#include "data/types/tutorial_step.h"
#include "engine/core/assets_path.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_world.h"
#include "engine/services/analytics_client.h"
#include "engine/services/haptics.h"
#include "engine/tween/tween_manager.h"
#include "game/character/character_presenter.h"
#include "game/character/character_view.h"
#include "game/slot_machine/slot_machine_view.h"
#include "game/slot_machine/slot_machines_controller.h"
#include "game/token/token_factory.h"
#include "infrastructure/component_registration.h"
#include "services/haptics/vibration_manager.h"
#include "services/sound/i_sounds_player.h"
#include "support/allocation_counter.h"
#include "support/bench_town.h"

namespace {

// At this length Frame()'s counts read as time: 5 frames are 0.1 s, 25 are 0.5 s and 100 are 2 s.
constexpr float FrameSeconds = 0.02f;

using bench_town::At;
using bench_town::LoadTown;
using bench_town::NoSaveSystem;
using bench_town::Object;
using bench_town::SilentSounds;

// The town and the services its machines need. It must stay where it was built, because the popup
// callback given to the controller captures this.
struct SlotMachinesTown {
  // When the town does not load, Build() is skipped and loaded stays false; character and machines
  // are then empty, so Frame() must not be called.
  SlotMachinesTown() {
    engine::Log::SetStderrEnabled(false);
    // Registered before the load, since the town file holds the game's components.
    Infrastructure::RegisterGameComponents(engine::ComponentRegistry::Global());
    runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{dataDir.string(), "bench", 1});
    physics = std::make_unique<engine::PhysicsSystem>(*runtime);
    render = std::make_unique<engine::RenderWorld>(*runtime);
    tweens = std::make_unique<engine::TweenManager>(*runtime);
    if (!LoadTown(*runtime, "Town1GameScene", FrameSeconds)) return;
    Build(runtime->GetScenes().ActiveScene());
    loaded = true;
  }
  // Tears down users before what they use: the controller was built on *character, and both go
  // before the engine systems. After a failed load machines is empty, hence the check before
  // Dispose().
  ~SlotMachinesTown() {
    if (machines) machines->Dispose();
    machines.reset();
    character.reset();
    render.reset();
    physics.reset();
    tweens.reset();
    runtime.reset();
    data.reset();
    // The error_code overload reports a failed removal instead of throwing, and an exception
    // leaving a destructor would end the program.
    std::error_code error;
    std::filesystem::remove_all(dataDir, error);
  }

  // The order follows the arguments: analytics needs its client, data needs analytics, the
  // character needs data's proxies, and the controller needs the character and the views. Object()
  // and At() throw when something is missing, so a changed scene stops the run instead of
  // measuring a smaller one.
  void Build(const engine::Scene& scene) {
    std::filesystem::create_directories(dataDir);
    analyticsClient.emplace(dataDir.string());
    analytics.emplace(*analyticsClient);
    data = std::make_unique<Data::ApplicationDataScope>(saveSystem, *analytics, runtime->GetScheduler(),
                                                        runtime->GetRandom(), focus.AsObservable());
    data->LoadGameState();
    data->GetTutorialDataProxy().SetTutorialStep(Data::Types::TutorialStep::FinishedTutorial);

    std::vector<Game::SlotMachine::SlotMachineView*> views;
    for (engine::GameObject* root : scene.RootGameObjects()) root->GetComponentsInChildren(views, true);
    for (const char* building : {"Building0", "Building1", "Building2"}) {
      Object(scene, "District1", (std::string(building) + "/SlotMachine").c_str()).SetActive(true);
    }
    tokenFactory.emplace(At<Game::Token::TokenView>(scene, "Templates", "Token"),
                         Object(scene, "Pools", "Tokens").GetTransform());
    auto& characterView = *engine::GameObject::FindObjectOfType<Game::Character::CharacterView>(true);
    character.emplace(characterView, data->GetCharacterDataProxy(), sounds, vibration, nullptr);
    character->Initialize();
    // A popup request is only counted in popups; no popup is opened.
    machines.emplace(
        views, [this](Screens::SlotMachinePopup::ISlotMachine*) { ++popups; }, [] {}, *character, nullptr,
        data->GetCharacterDataProxy(), data->GetTutorialDataProxy(), data->GetDistrictsDataProxy(),
        runtime->GetScheduler());
    machines->Initialize();
    // Looked up once, so that the path search stays out of the measured frames.
    machineArea = Object(scene, "District1", "Building0/SlotMachine/Area").GetTransform().Position();
    machine = machines->Presenters().front().get();
  }

  // Everything scripted for a frame happens before Step(), so the same step plays it out. In 100
  // frames up to 20 tokens are offered while these spins take at most 8, so the backpack can fill
  // up; the maximum check then pauses the supply.
  void Frame() {
    ++frame;
    if (frame % 5 == 0 && !data->GetCharacterDataProxy().IsMaxTokensCount()) {
      Game::Token::TokenView& token = tokenFactory->Create(character->View().GetTransform());
      token.SetPosition(character->GetPosition() + glm::vec3(2.f, 0.f, 0.f));
      // A refused token has no other owner here, so it is disposed at once rather than left lying
      // in the scene.
      if (!character->TryReceiveToken(token)) token.Dispose();
    }
    // Asking for 4 while taking 2 leaves at least 2 on the backpack, so a spin never empties it.
    if (frame % 25 == 0 && data->GetCharacterDataProxy().Tokens().Value() >= 4) machine->TakeTokens(2);
    // The character is placed, not walked: inside the area from frame 100, 4 units away along z
    // from frame 150, back at 200, which is one second in and one second out.
    if (frame % 100 == 0) character->SetPosition(machineArea);
    if (frame % 100 == 50) character->SetPosition(machineArea + glm::vec3(0.f, 0.f, 4.f));
    runtime->Step(FrameSeconds);
  }

  std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "tokentown-bench-slot-machines";
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<engine::PhysicsSystem> physics;
  std::unique_ptr<engine::RenderWorld> render;
  std::unique_ptr<engine::TweenManager> tweens;
  NoSaveSystem saveSystem;
  std::optional<engine::AnalyticsClient> analyticsClient;
  std::optional<Analytics::AnalyticsManager> analytics;
  engine::Subject<bool> focus;
  std::unique_ptr<Data::ApplicationDataScope> data;
  SilentSounds sounds;
  engine::Haptics haptics;
  // Its initialiser uses haptics, so it has to be declared after it.
  Game::VibrationManager vibration{haptics, nullptr};
  std::optional<Game::Token::TokenFactory> tokenFactory;
  std::optional<Game::Character::CharacterPresenter> character;
  std::optional<Game::SlotMachine::SlotMachinesController> machines;
  // Borrowed from machines, and valid only as long as the controller is.
  Game::SlotMachine::SlotMachinePresenter* machine = nullptr;
  glm::vec3 machineArea{0.f};
  long frame = 0;
  int popups = 0;
  bool loaded = false;
};

// Counts allocations over the whole loop and divides by the frames, so a rare one still shows: 3
// in 600 frames report 0.005.
void SlotMachinesFrame(benchmark::State& state) {
  engine::SetAssetsDirectory("");
  SlotMachinesTown town;
  if (!town.loaded) {
    state.SkipWithError("the town did not load");
    return;
  }
  // Warm up: the token pool, tween slots and timers reach their size.
  for (int i = 0; i < 600; ++i) town.Frame();
  // Read after the warm-up, whose 600 frames are six full 100-frame rounds, so measuring starts at
  // the beginning of a round.
  const std::uint64_t allocationsBefore = bench::AllocationCount();
  std::uint64_t frames = 0;
  for (auto _ : state) {
    town.Frame();
    ++frames;
  }
  // Already an average, so it is stored as a plain value; kAvgIterations would divide it a second
  // time.
  state.counters["allocations_per_frame"] =
      frames > 0 ? static_cast<double>(bench::AllocationCount() - allocationsBefore) / static_cast<double>(frames)
                 : 0.0;
  // Includes the popups requested during the warm-up.
  state.counters["popups_opened"] = town.popups;
  int arrows = 0;
  // Looks at the state after the last frame, over all presenters, to show how busy the scene was.
  for (const auto& presenter : town.machines->Presenters()) arrows += presenter->View().IsArrowShown() ? 1 : 0;
  state.counters["arrows_shown"] = arrows;
}

// The library may call the function several times while it settles the iteration count, and each
// call builds and warms up a new town.
BENCHMARK(SlotMachinesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
