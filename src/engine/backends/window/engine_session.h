#pragma once

#include <functional>
#include <memory>

#include "engine/audio/audio_engine.h"
#include "engine/audio/null_audio_output.h"
#include "engine/backends/window/app_context.h"
#include "engine/core/runtime.h"
#include "engine/input/input_state.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_system.h"

namespace engine {

struct ProgramOptions;

// The engine services of one run of the program, made in the order they depend on each other and ended
// in reverse: the audio engine outlives the runtime whose scene objects hold its sources; tweens,
// physics, the render world, input and UI (each one per runtime, registered as its systems) end before
// the runtime. Shared by the windowed and the headless loop, so both run the same engine.
class EngineSession {
 public:
  static constexpr const char* LogFileName = "tokentown.log";
  // The wall time a window's frame gives a scene load (Application::SceneLoadFrameBudget): a town, a
  // few hundredths of a second of work, is built in one frame behind the loading cover, and a bigger
  // scene still lets the window answer its events within a tenth of a second. Well under the longest
  // frame the loops count whole (a quarter of a second), so the game's clock keeps up with the wall's.
  static constexpr double WindowSceneLoadFrameBudget = 0.1;

  EngineSession(const ProgramOptions& options, bool hasWindow);
  ~EngineSession();
  EngineSession(const EngineSession&) = delete;
  EngineSession& operator=(const EngineSession&) = delete;

  Runtime& GetRuntime() { return _runtime; }
  InputState& GetInput() { return _input; }
  ui::UiSystem& GetUi() { return _ui; }
  AudioEngine& GetAudio() { return _audio; }
  TweenManager& GetTweens() { return _tweens; }
  PhysicsSystem& GetPhysics() { return _physics; }
  RenderWorld& GetRender() { return _render; }
  AppContext& Context() { return _context; }

  // Without a device nobody pulls the mix, and sounds would never end: a silent speaker pulls it at the
  // pace of game time instead.
  void UseSilentAudio();
  // Runs the game's start-up; false (logged) when it threw.
  bool Start(const StartFunction& onStart);
  // The end of the run: the focus-loss notice first (the game saves on it), the pause notice, then the
  // game's shutdown.
  void Finish();

 private:
  // Closes the log file this session opened once everything else has ended, so the runtime's last
  // lines (its objects' OnDestroy) still reach it.
  struct LogFile {
    bool opened = false;
    LogFile() = default;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    ~LogFile();
  };

  LogFile _logFile;
  AudioEngine _audio;
  Runtime _runtime;
  TweenManager _tweens;
  PhysicsSystem _physics;
  RenderWorld _render;
  InputState _input;
  ui::UiSystem _ui;
  std::unique_ptr<NullAudioOutput> _silentOutput;
  AppContext _context;
  bool _finished = false;
};

}  // namespace engine
