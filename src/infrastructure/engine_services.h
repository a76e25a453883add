#pragma once

#include <memory>

#include "engine/audio/audio_engine.h"
#include "engine/core/runtime.h"
#include "engine/input/input_state.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_world.h"
#include "engine/services/analytics_client.h"
#include "engine/services/haptics.h"
#include "engine/services/local_notifications.h"
#include "engine/services/preferences_store.h"
#include "engine/services/recording_local_notifications.h"
#include "engine/services/social_sdk.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_system.h"

namespace Infrastructure {

// Services a backend already keeps for its loop; each one left null is made by EngineServices. Not
// owned: they must outlive the services.
struct ProvidedEngineServices {
  engine::InputState* input = nullptr;
  engine::ui::UiSystem* ui = nullptr;
  engine::AudioEngine* audio = nullptr;
  // False when the backend's audio reaches no speaker (no sound device): nothing only heard is made.
  bool audioIsHeard = true;
  engine::TweenManager* tweens = nullptr;
  engine::PhysicsSystem* physics = nullptr;
  engine::RenderWorld* render = nullptr;
  // The platform's reminders (the desktop's notification service); headless runs record them.
  engine::LocalNotifications* notifications = nullptr;
};

// The platform services of one run of the game, made for a Runtime: sound, input, the user interface,
// tween, physics and render loops, the analytics client, haptics, local notifications, the player's
// preferences and the social SDK. The game
// reaches them through the application scope; a backend reaches them here to plug its devices in
// (audio output, haptics output, pointer input, window size).
class EngineServices {
 public:
  static constexpr const char* PreferencesFileName = "preferences.json";

  using Provided = ProvidedEngineServices;

  explicit EngineServices(engine::Runtime& runtime, Provided provided = Provided());
  EngineServices(const EngineServices&) = delete;
  EngineServices& operator=(const EngineServices&) = delete;
  ~EngineServices();

  engine::Runtime& GetRuntime() { return _runtime; }
  engine::AudioEngine& Audio() { return *_audio; }
  // Whether a backend plays the audio engine to a speaker (the window's, where it found a sound device);
  // a headless run's is its own and plays to nobody.
  bool AudioIsHeard() const { return _audioIsHeard; }
  engine::InputState& Input() { return *_input; }
  engine::ui::UiSystem& Ui() { return *_ui; }
  engine::TweenManager& Tweens() { return *_tweens; }
  engine::PhysicsSystem& Physics() { return *_physics; }
  engine::RenderWorld& Render() { return *_render; }
  engine::AnalyticsClient& AnalyticsClient() { return _analyticsClient; }
  engine::Haptics& GetHaptics() { return _haptics; }
  engine::PreferencesStore& Preferences() { return _preferences; }
  engine::SocialSdk& SocialSdk() { return _socialSdk; }
  engine::LocalNotifications& GetLocalNotifications() { return *_notifications; }

 private:
  engine::Runtime& _runtime;
  std::unique_ptr<engine::AudioEngine> _ownAudio;
  engine::AudioEngine* _audio;
  bool _audioIsHeard;
  std::unique_ptr<engine::InputState> _ownInput;
  engine::InputState* _input;
  std::unique_ptr<engine::ui::UiSystem> _ownUi;
  engine::ui::UiSystem* _ui;
  std::unique_ptr<engine::TweenManager> _ownTweens;
  engine::TweenManager* _tweens;
  std::unique_ptr<engine::PhysicsSystem> _ownPhysics;
  engine::PhysicsSystem* _physics;
  std::unique_ptr<engine::RenderWorld> _ownRender;
  engine::RenderWorld* _render;
  engine::AnalyticsClient _analyticsClient;
  engine::Haptics _haptics;
  engine::PreferencesStore _preferences;
  engine::SocialSdk _socialSdk;
  std::unique_ptr<engine::RecordingLocalNotifications> _ownNotifications;
  engine::LocalNotifications* _notifications;
};

}  // namespace Infrastructure
