#pragma once

#include <functional>
#include <utility>

namespace engine {

class AudioEngine;
class InputState;
class IRenderFrameSource;
class LocalNotifications;
class PhysicsSystem;
class RenderWorld;
class Runtime;
class TweenManager;
namespace ui {
class UiSystem;
}

// The engine's per-run services. Each is the Current() one of its kind for the whole run; the game
// uses these and makes no second one.
struct EngineServices {
  Runtime& runtime;
  InputState& input;
  ui::UiSystem& ui;
  AudioEngine& audio;
  TweenManager& tweens;
  PhysicsSystem& physics;
  RenderWorld& render;
};

// What a backend hands the game's start-up: the engine's services for this run, all alive until the
// loop ends. The game composes itself on them (load its first scene, subscribe to focus and pause...).
class AppContext {
 public:
  AppContext(EngineServices services, bool hasWindow) : _services(services), _hasWindow(hasWindow) {}

  Runtime& GetRuntime() const { return _services.runtime; }
  InputState& GetInput() const { return _services.input; }
  ui::UiSystem& GetUi() const { return _services.ui; }
  AudioEngine& GetAudio() const { return _services.audio; }
  TweenManager& GetTweens() const { return _services.tweens; }
  PhysicsSystem& GetPhysics() const { return _services.physics; }
  RenderWorld& GetRender() const { return _services.render; }
  bool HasWindow() const { return _hasWindow; }
  // False where the audio is mixed for nobody: the backend found no sound device to play it on.
  bool AudioIsHeard() const { return _audioIsHeard; }
  void SetAudioIsHeard(bool heard) { _audioIsHeard = heard; }

  // What the window draws: by default the scenes' renderers, lights, particles and camera rig. Not
  // owned; nullptr restores the default.
  void SetRenderSource(IRenderFrameSource* source) { _renderSource = source; }
  IRenderFrameSource* RenderSource() const { return _renderSource; }

  // The platform's local notifications where the backend has its own (the window's: the desktop's
  // notification service); nullptr where it has none. Not owned; alive until the loop has ended.
  void SetNotifications(LocalNotifications* notifications) { _notifications = notifications; }
  LocalNotifications* Notifications() const { return _notifications; }

  // Runs when the loop has ended, after the focus-loss notice and before the runtime and its scenes
  // go: the place for the application scope's disposal.
  void SetShutdown(std::function<void()> onShutdown) { _onShutdown = std::move(onShutdown); }
  void RunShutdown() {
    if (!_onShutdown) return;
    auto onShutdown = std::move(_onShutdown);
    _onShutdown = nullptr;
    onShutdown();
  }

 private:
  EngineServices _services;
  bool _hasWindow;
  bool _audioIsHeard = true;
  IRenderFrameSource* _renderSource = nullptr;
  LocalNotifications* _notifications = nullptr;
  std::function<void()> _onShutdown;
};

// Called once the engine is up and before the first frame. An exception thrown here is logged and
// ends the run with a failure code.
using StartFunction = std::function<void(AppContext&)>;

}  // namespace engine
