/*
 * Gathers the engine services of a run, taking each from the backend where it supplied one and
 * making its own otherwise. Each replaceable service is an owning pointer, empty when the
 * backend's is used, beside a plain pointer that is always set and is what the accessors read. The
 * preferences store is also published to a static helper for the lifetime of this object.
 */
#include "infrastructure/engine_services.h"

#include "data/preferences/preferences_helper.h"

namespace Infrastructure {

// Members initialize in the order the class declares them, so each owned object exists before the
// plain pointer is taken from it, and _input is set before a new UiSystem dereferences it. Without
// provided audio, _audioIsHeard becomes false even though the option defaults to true.
EngineServices::EngineServices(engine::Runtime& runtime, Provided provided)
    : _runtime(runtime),
      _ownAudio(provided.audio == nullptr ? std::make_unique<engine::AudioEngine>() : nullptr),
      _audio(provided.audio == nullptr ? _ownAudio.get() : provided.audio),
      _audioIsHeard(provided.audio != nullptr && provided.audioIsHeard),
      _ownInput(provided.input == nullptr ? std::make_unique<engine::InputState>(runtime) : nullptr),
      _input(provided.input == nullptr ? _ownInput.get() : provided.input),
      _ownUi(provided.ui == nullptr ? std::make_unique<engine::ui::UiSystem>(runtime, *_input) : nullptr),
      _ui(provided.ui == nullptr ? _ownUi.get() : provided.ui),
      _ownTweens(provided.tweens == nullptr ? std::make_unique<engine::TweenManager>(runtime) : nullptr),
      _tweens(provided.tweens == nullptr ? _ownTweens.get() : provided.tweens),
      _ownPhysics(provided.physics == nullptr ? std::make_unique<engine::PhysicsSystem>(runtime) : nullptr),
      _physics(provided.physics == nullptr ? _ownPhysics.get() : provided.physics),
      _ownRender(provided.render == nullptr ? std::make_unique<engine::RenderWorld>(runtime) : nullptr),
      _render(provided.render == nullptr ? _ownRender.get() : provided.render),
      _analyticsClient(runtime.GetApplication().PersistentDataPath()),
      _preferences(runtime.GetApplication().PreferencesPath() + "/" + PreferencesFileName),
      _ownNotifications(provided.notifications == nullptr ? std::make_unique<engine::RecordingLocalNotifications>()
                                                          : nullptr),
      _notifications(provided.notifications == nullptr ? _ownNotifications.get() : provided.notifications) {
  Helpers::PreferencesHelper::SetStore(&_preferences);
}

// The body runs before the members are destroyed, so the helper lets go of _preferences while it
// still exists.
EngineServices::~EngineServices() { Helpers::PreferencesHelper::SetStore(nullptr); }

}  // namespace Infrastructure
