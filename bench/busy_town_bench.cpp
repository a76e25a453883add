// One headless frame of a busy first town with the town world's logic running: every District1 building
// bought and full (their token timers firing on), a purchase in progress (one dollar package launched
// and one landing every physics step), the mini helper following the character over the navigation mesh
// with about 50 bundles in its hands, and tokens jumping onto the character's backpack while others
// leave it, and the main screen shown over it at 540 x 960: its counters follow the backpack and the
// wallet, the "Bag full!" cue plays whenever the backpack fills, and the UI is laid out and listed for
// drawing every frame as the renderer asks. The data proxies push every change to each other as in the
// game; the save file is not written (its cost is the save system's, measured in save_bench).
// allocations_per_frame counts the steady frames, which allocate nothing; the frames in which the
// character steps out of the area and back in (a purchase run ends and starts) are counted apart.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "data/application_data_scope.h"
#include "data/proxies/buildings/i_building_data_proxy.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/null_audio_output.h"
#include "engine/core/assets_path.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_state.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_world.h"
#include "engine/services/analytics_client.h"
#include "engine/services/haptics.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_system.h"
#include "game/building/building.h"
#include "game/building/building_interaction_area_view.h"
#include "game/building/building_view.h"
#include "game/character/character_presenter.h"
#include "game/character/character_view.h"
#include "game/dollar/dollar_factory.h"
#include "game/interaction_area/purchasing_interaction_area_presenter.h"
#include "game/interaction_area/purchasing_interaction_area_view.h"
#include "game/interaction_area/purchasing_interaction_areas_controller.h"
#include "game/mini_helper/mini_helper_presenter.h"
#include "game/mini_helper/mini_helper_view.h"
#include "game/token/token_factory.h"
#include "infrastructure/component_registration.h"
#include "screens/main_screen/main_screen_presenter.h"
#include "screens/main_screen/main_screen_view.h"
#include "screens/navigation/screen_navigation_system.h"
#include "services/haptics/vibration_manager.h"
#include "services/sound/i_sound_settings.h"
#include "services/sound/i_sounds_player.h"
#include "services/sound/sounds_manager.h"
#include "services/sound/synthesized_sounds.h"
#include "support/allocation_counter.h"
#include "support/bench_town.h"

namespace {

using Data::Types::DistrictType;

// One physics step per frame, so every measured frame carries one package launch and one landing.
constexpr float FrameSeconds = 0.02f;

using bench_town::At;
using bench_town::LoadTown;
using bench_town::NoSaveSystem;
using bench_town::Object;
using bench_town::SilentSounds;

class SoundsOff final : public Sounds::ISoundSettings {
 public:
  bool IsSoundsOn() const override { return false; }
  void SetSoundsOn(bool) override {}
};

// A building that is never paid off: each package moves its dollars out of the wallet and back in, so
// the purchase runs for as long as the benchmark does and the helper's stack keeps its height.
class EndlessPurchase final : public Data::DataProxy::Buildings::IBuildingDataProxy {
 public:
  void SetWallet(Data::DataProxy::DollarWallet::IDollarWalletDataProxy& wallet) { _wallet = &wallet; }
  bool IsPurchased() const override { return false; }
  const engine::ReadOnlyReactiveProperty<BigNumber>& PurchaseDollars() const override { return _paid; }
  const engine::ReadOnlyReactiveProperty<std::int32_t>& TokensAmount() const override { return _tokens; }
  const engine::ReadOnlyReactiveProperty<float>& TokensProductivity() const override { return _productivity; }
  engine::Observable<bool> BuildingPurchased() const override { return _never.AsObservable(); }
  engine::Observable<bool> TokenGenerated() const override { return _never.AsObservable(); }
  // Packages of 100 dollars at the character's first transfer duration.
  BigNumber GetUnlockCost() const override { return BigNumber(17'500.0); }
  std::int32_t GetTokensCapacity() const override { return 0; }
  void BuyBuildingPart(double paymentPart) override {
    _wallet->AddToWallet(BigNumber(-paymentPart));
    _wallet->AddToWallet(BigNumber(paymentPart));
    const BigNumber paid = _paid.Value() + paymentPart;
    _paid.SetValue(paid < GetUnlockCost() ? paid : BigNumber::zero);
  }
  void BuyBuilding() override {}
  void GenerateToken() override {}
  void GenerateMaxTokensNumber() override {}
  void RemoveToken() override {}

 private:
  Data::DataProxy::DollarWallet::IDollarWalletDataProxy* _wallet = nullptr;
  engine::ReactiveProperty<BigNumber> _paid{BigNumber::zero};
  engine::ReactiveProperty<std::int32_t> _tokens{0};
  engine::ReactiveProperty<float> _productivity{0.f};
  engine::Subject<bool> _never;
};

struct BusyTown {
  BusyTown() {
    engine::Log::SetStderrEnabled(false);
    Infrastructure::RegisterGameComponents(engine::ComponentRegistry::Global());
    runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{dataDir.string(), "bench", 1});
    physics = std::make_unique<engine::PhysicsSystem>(*runtime);
    render = std::make_unique<engine::RenderWorld>(*runtime);
    tweens = std::make_unique<engine::TweenManager>(*runtime);
    ui = std::make_unique<engine::ui::UiSystem>(*runtime, input);
    ui->SetScreenSize({540.f, 960.f});
    audioOutput = std::make_unique<engine::NullAudioOutput>(audio);
    runtime->AddSystem(audioOutput.get());
    if (!LoadTown(*runtime, "Town1GameScene", FrameSeconds)) return;
    Build(runtime->GetScenes().ActiveScene());
    loaded = true;
  }
  ~BusyTown() {
    buildings.clear();
    mainScreen.reset();
    areas.reset();
    helper.reset();
    character.reset();
    runtime->RemoveSystem(audioOutput.get());
    ui.reset();
    render.reset();
    physics.reset();
    tweens.reset();
    runtime.reset();
    data.reset();
    std::error_code error;
    std::filesystem::remove_all(dataDir, error);
  }

  void Build(const engine::Scene& scene) {
    std::filesystem::create_directories(dataDir);
    analyticsClient.emplace(dataDir.string());
    analytics.emplace(*analyticsClient);
    data = std::make_unique<Data::ApplicationDataScope>(saveSystem, *analytics, runtime->GetScheduler(),
                                                        runtime->GetRandom(), focus.AsObservable());
    data->LoadGameState();
    endless.SetWallet(data->GetDollarWalletDataProxy());
    auto& district = data->GetDistrictsDataProxy().GetDistrictDataProxyAt(0);
    data->GetDollarWalletDataProxy().AddToWallet(BigNumber(1e7));
    for (int b = 0; b < district.BuildingsCount(); ++b) {
      auto& building = district.GetBuildingDataProxy(b);
      if (!building.IsPurchased()) building.BuyBuilding();
      building.GenerateMaxTokensNumber();
    }
    data->GetDollarWalletDataProxy().ResetWallet();
    data->GetDollarWalletDataProxy().AddToWallet(BigNumber(100'000.0));  // 50 bundles

    auto& characterView = At<Game::Character::CharacterView>(scene, "Character");
    tokenFactory.emplace(At<Game::Token::TokenView>(scene, "Templates", "Token"),
                         Object(scene, "Pools", "Tokens").GetTransform());
    dollarFactory.emplace(At<Game::Dollar::DollarView>(scene, "Templates", "Dollar"),
                          Object(scene, "Pools", "Dollars").GetTransform());
    // The main screen as the town shows it; the game's sound manager stays quiet.
    navigation = &Screens::ScreenNavigationSystem::CreatePersistent(runtime->GetScheduler());
    engine::GameObject& soundsObject = engine::GameObject::Create("SoundsManager");
    static const Assets::AudioAssets audioAssets = Sounds::SynthesizedSounds::MakeAudioAssets();
    soundsManager = &soundsObject.AddComponent<Sounds::SoundsManager>(
        audioAssets, audio, Sounds::SoundsManager::CreateSoundsMixerGroup(audio.Mixer()), soundsOff);
    mainScreen.emplace(At<Screens::MainScreen::MainScreenView>(scene, "UI", "MainScreen"),
                       data->GetDollarWalletDataProxy(), data->GetCharacterDataProxy(),
                       data->GetX2TokensBoosterDataProxy(), *navigation, *soundsManager);
    mainScreen->Initialize();
    character.emplace(characterView, data->GetCharacterDataProxy(), sounds, vibration, &*mainScreen);
    character->Initialize();
    helper.emplace(At<Game::MiniHelper::MiniHelperView>(scene, "MiniHelper"), *character, data->GetCharacterDataProxy(),
                   *dollarFactory, data->GetDollarWalletDataProxy(), data->GetMiniHelperDataProxy(), sounds,
                   At<engine::NavMeshSurface>(scene, "Environment", "NavMesh"), runtime->GetScheduler(),
                   runtime->GetTime());
    helper->Initialize();
    std::vector<Game::InteractionArea::PurchasingInteractionAreaView*> areaViews;
    for (engine::GameObject* root : scene.RootGameObjects()) root->GetComponentsInChildren(areaViews, true);
    areas.emplace(areaViews, *dollarFactory, data->GetCharacterDataProxy(), vibration);

    auto make = [&](Game::Building::BuildingView& view, Data::DataProxy::Buildings::IBuildingDataProxy& proxy) {
      buildings.push_back(std::make_unique<Game::Building::Building>(
          view, proxy, *tokenFactory, *character, data->GetDollarWalletDataProxy(), data->GetCharacterDataProxy(),
          data->GetX2TokensBoosterDataProxy(), *areas, *helper, data->GetMiniHelperDataProxy(), sounds, vibration,
          runtime->GetScheduler()));
    };
    for (const char* building : {"Building0", "Building1", "Building2"}) {
      auto& view = At<Game::Building::BuildingView>(scene, "District1", building);
      make(view, district.GetBuildingDataProxy(view.Id()));
    }
    auto& forSale = At<Game::Building::BuildingView>(scene, "District2", "Building0");
    make(forSale, endless);
    // The character stands in the for-sale area; the helper a few steps off.
    forSaleArea = forSale.InteractionAreaView();
    areaPosition = forSaleArea->Position();
    character->SetPosition(areaPosition);
    helper->SetPositionNearCharacter();
  }

  // Keeps tokens in the air: one jumps on every few frames while a landed one leaves. A purchase run
  // sends what the price asks and a package more, so the character steps out and in again before its
  // run is over, as if the building had been bought and the next one were paid.
  void Frame() {
    ++frame;
    if (frame % EntryPeriod == 0) {
      character->SetPosition(areaPosition + glm::vec3(0.f, 0.f, 4.f));
      // What the purchase itself does once paid: the area's notes go back to their pool and nothing is
      // withheld any more.
      areas->GetPresenter(*forSaleArea).DespawnDollars();
      data->GetMiniHelperDataProxy().ResetWithheldDollars();
    }
    if (frame % EntryPeriod == 1) character->SetPosition(areaPosition);
    if (frame % 5 == 0) {
      // The backpack fills to its capacity, then empties a few tokens (a spin's price), so the full cue
      // keeps coming back.
      auto& characterData = data->GetCharacterDataProxy();
      if (characterData.Tokens().Value() + character->JumpingTokens() >= characterData.TokenCapacity().Value()) {
        for (int spent = 0; spent < 3 && characterData.Tokens().Value() > 0; ++spent) character->SendToken().Dispose();
      }
      Game::Token::TokenView& token = tokenFactory->Create(character->View().GetTransform());
      token.SetPosition(character->GetPosition() + glm::vec3(2.f, 0.f, 0.f));
      if (!character->TryReceiveToken(token)) token.Dispose();
    }
    runtime->Step(FrameSeconds);
    ui->BuildDrawList();
  }

  // The frames on which the character leaves the area and comes back (the triggers fire in their step).
  bool IsEntryFrame() const { return frame % EntryPeriod <= 1; }

  static constexpr long EntryPeriod = 150;
  std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "tokentown-bench-busy-town";
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<engine::PhysicsSystem> physics;
  std::unique_ptr<engine::RenderWorld> render;
  std::unique_ptr<engine::TweenManager> tweens;
  engine::InputState input;
  std::unique_ptr<engine::ui::UiSystem> ui;
  engine::AudioEngine audio;
  std::unique_ptr<engine::NullAudioOutput> audioOutput;
  SoundsOff soundsOff;
  Screens::ScreenNavigationSystem* navigation = nullptr;
  Sounds::SoundsManager* soundsManager = nullptr;
  NoSaveSystem saveSystem;
  std::optional<engine::AnalyticsClient> analyticsClient;
  std::optional<Analytics::AnalyticsManager> analytics;
  engine::Subject<bool> focus;
  std::unique_ptr<Data::ApplicationDataScope> data;
  SilentSounds sounds;
  engine::Haptics haptics;
  Game::VibrationManager vibration{haptics, nullptr};
  std::optional<Game::Token::TokenFactory> tokenFactory;
  std::optional<Game::Dollar::DollarFactory> dollarFactory;
  std::optional<Screens::MainScreen::MainScreenPresenter> mainScreen;
  std::optional<Game::Character::CharacterPresenter> character;
  std::optional<Game::MiniHelper::MiniHelperPresenter> helper;
  std::optional<Game::InteractionArea::PurchasingInteractionAreasController> areas;
  EndlessPurchase endless;
  std::vector<std::unique_ptr<Game::Building::Building>> buildings;
  Game::InteractionArea::PurchasingInteractionAreaView* forSaleArea = nullptr;
  glm::vec3 areaPosition{0.f};
  long frame = 0;
  bool loaded = false;
};

void BusyTownFrame(benchmark::State& state) {
  engine::SetAssetsDirectory("");
  BusyTown town;
  if (!town.loaded) {
    state.SkipWithError("the town did not load");
    return;
  }
  // Warm up: pools, tween slots, paths and the notes' stack reach their size.
  for (int i = 0; i < 600; ++i) town.Frame();
  // A frame that steps the character out of the area or back in starts or ends a purchase run, which
  // subscribes to the physics step: that is an event's cost, counted apart from the steady frames.
  std::uint64_t steadyFrames = 0;
  std::uint64_t steadyAllocations = 0;
  std::uint64_t entryFrames = 0;
  std::uint64_t entryAllocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::AllocationCount();
    town.Frame();
    const std::uint64_t allocated = bench::AllocationCount() - before;
    if (town.IsEntryFrame()) {
      ++entryFrames;
      entryAllocations += allocated;
    } else {
      ++steadyFrames;
      steadyAllocations += allocated;
    }
  }
  auto perFrame = [](std::uint64_t allocations, std::uint64_t frames) {
    return frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  };
  state.counters["allocations_per_frame"] = perFrame(steadyAllocations, steadyFrames);
  state.counters["allocations_per_area_step"] = perFrame(entryAllocations, entryFrames);
  state.counters["bundles_in_hands"] = town.helper->ShownBundleCount();
  state.counters["tokens_in_air"] = town.character->JumpingTokens();
  state.counters["full_cues"] =
      At<engine::Animator>(town.runtime->GetScenes().ActiveScene(), "UI", "MainScreen/FullText").TriggerCount("Show");
  state.counters["ui_draws"] = static_cast<double>(town.ui->LastDrawList().commands.size());
}

BENCHMARK(BusyTownFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
