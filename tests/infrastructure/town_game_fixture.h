#pragma once

#include <memory>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "data/models/game_state_model.h"
#include "data/save_system/game_state_serializer.h"
#include "data/save_system/posix_file_store.h"
#include "data/types/tutorial_step.h"
#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/ui/ui_system.h"
#include "game/character/character_view.h"
#include "infrastructure/game.h"
#include "infrastructure/game_state_machine/game_loop_state.h"
#include "support/runtime_fixture.h"

namespace infrastructure_test {

// The whole game on the manual clock, played through the engine's input the way a finger plays it:
// start, run until the town is playable, press / drag / release, quit and start again on the same data
// directory. Which scenes it plays is the deriving fixture's choice (its own assets, or the shipped ones).
class TownGameFixture : public support::RuntimeFixture {
 protected:
  static constexpr int FingerId = 0;

  void TearDown() override {
    _game.reset();
    RuntimeFixture::TearDown();
  }

  // A fixed seed: the town's draws are the same on every run of a test.
  Infrastructure::Game& StartGame() {
    Infrastructure::GameOptions options;
    options.seed = 1;
    _game = std::make_unique<Infrastructure::Game>(GetRuntime(), options);
    return *_game;
  }
  Infrastructure::Game& GetGame() { return *_game; }

  // Leaves the save of a new game at the given tutorial step in the data directory, for the next start:
  // a test of the town as a player finds it after the tutorial starts from FinishedTutorial.
  void WriteNewGameSave(Data::Types::TutorialStep step) {
    auto model = Data::Models::GameStateModel::CreateEmptyGameStateModel();
    model->tutorialModel.tutorialStep = step;
    std::vector<std::uint8_t> bytes;
    SaveSystem::GameStateSerializer().Serialize(*model, bytes);
    const std::string error =
        SaveSystem::PosixFileStore().Replace(DataDir() + "/save.dat", bytes, SaveSystem::Durability::Fast);
    ASSERT_TRUE(error.empty()) << error;
  }
  // A new game whose tutorial is over, started.
  Infrastructure::Game& StartGameAfterTheTutorial() {
    WriteNewGameSave(Data::Types::TutorialStep::FinishedTutorial);
    return StartGame();
  }
  // Ends the game as a closing window does (focus lost: the game saves), then starts a fresh runtime on
  // the same data directory.
  void QuitAndRestart() {
    GetApplication().SetFocus(false);
    _game.reset();
    ResetRuntime();
  }

  bool Playable() {
    auto& scope = _game->Scope();
    return dynamic_cast<Infrastructure::GameStateMachine::GameLoopState*>(scope.GetGameStateMachine().ActiveState()) !=
               nullptr &&
           !scope.GetLoadingScreenView().GetGameObject().ActiveSelf();
  }
  void RunUntilPlayable(float maxSeconds = 10.f) {
    const auto frames = static_cast<int>(maxSeconds / FrameSeconds);
    for (int i = 0; i < frames && !Playable(); ++i) StepFrames(1);
    ASSERT_TRUE(Playable()) << "the town did not become playable";
  }

  template <class T>
  T& FindInScene() {
    T* found = engine::GameObject::FindObjectOfType<T>(true);
    if (found == nullptr) throw std::logic_error("the scene has no such component");
    return *found;
  }
  Game::Character::CharacterView& Character() { return FindInScene<Game::Character::CharacterView>(); }
  glm::vec3 CharacterPosition() { return Character().Position(); }

  engine::InputState& Input() { return _game->Services().Input(); }
  glm::vec2 ScreenCenter() { return _game->Services().Ui().ScreenSize() * 0.5f; }

  // One finger: down, moved (the frame after, so the press lands first), up.
  void Press(glm::vec2 position) {
    Input().FeedTouchBegan(FingerId, position);
    StepFrames(1);
  }
  void DragTo(glm::vec2 position) {
    Input().FeedTouchMoved(FingerId, position);
    StepFrames(1);
  }
  void Release(glm::vec2 position) {
    Input().FeedTouchEnded(FingerId, position);
    StepFrames(1);
  }
  // Presses at the screen's centre and drags `offset` pixels away (x right, y up).
  void PressAndDrag(glm::vec2 offset) {
    Press(ScreenCenter());
    DragTo(ScreenCenter() + offset);
  }

 private:
  std::unique_ptr<Infrastructure::Game> _game;
};

}  // namespace infrastructure_test
