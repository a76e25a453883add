#pragma once

#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/assets_path.h"
#include "engine/reactive/disposable.h"
#include "infrastructure/input_script/game_script_town.h"
#include "infrastructure/input_script/input_script_parser.h"
#include "infrastructure/input_script/input_script_runner.h"
#include "infrastructure/town_game_fixture.h"

namespace infrastructure_test {

// The shipped first town played by an input-script runner fed from code, once a frame as the game feeds
// it: a test queues actions and runs the frames.
class ScriptedTownFixture : public TownGameFixture {
 protected:
  // A new game, or one after the tutorial, with its runner; `_updates` counts the runner's updates.
  void StartScriptedTown(bool afterTheTutorial) {
    engine::SetAssetsDirectory("");
    if (afterTheTutorial) {
      StartGameAfterTheTutorial();
    } else {
      StartGame();
    }
    _town = std::make_unique<Infrastructure::InputScript::GameScriptTown>(GetGame().Scope());
    _runner = std::make_unique<Infrastructure::InputScript::InputScriptRunner>(GetApplication(), Input(),
                                                                              GetGame().Services().Ui(), *_town);
    _frames = GetScheduler().EveryUpdate().Subscribe([this] {
      _runner->Update(_firstUpdate ? 0.0 : GetRuntime().GetTime().UnscaledDeltaTime());
      _firstUpdate = false;
      ++_updates;
    });
  }
  void TearDown() override {
    _frames.Dispose();
    _runner.reset();
    _town.reset();
    TownGameFixture::TearDown();
  }

  void Queue(std::string_view script) {
    auto parsed = Infrastructure::InputScript::ParseInputScript(script);
    ASSERT_FALSE(parsed.error) << parsed.error->message;
    for (Infrastructure::InputScript::InputAction& action : parsed.actions) _runner->Enqueue(std::move(action));
  }
  void RunUntilIdle(float maxSeconds = 30.f) {
    for (int frame = 0; frame < static_cast<int>(maxSeconds * 60) && !_runner->Idle(); ++frame) StepFrames(1);
    ASSERT_TRUE(_runner->Idle()) << "the actions did not end within " << maxSeconds << " s";
  }

  std::unique_ptr<Infrastructure::InputScript::GameScriptTown> _town;
  std::unique_ptr<Infrastructure::InputScript::InputScriptRunner> _runner;
  engine::Disposable _frames;
  int _updates = 0;
  bool _firstUpdate = true;
};

}  // namespace infrastructure_test
