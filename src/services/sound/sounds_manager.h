#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_source_pool.h"
#include "engine/core/component.h"
#include "engine/reactive/disposable.h"
#include "services/sound/audio_assets.h"
#include "services/sound/audio_data.h"
#include "services/sound/audio_key.h"
#include "services/sound/i_sound_settings.h"
#include "services/sound/i_sounds_player.h"

namespace Sounds {

// Plays the game's sound effects by key. One-shots go through the engine's low-latency player from clips
// loaded up front; looping sounds (and, with EngineSources, every sound) go through pooled engine sources
// routed to the "Sounds" mixer group. The "Sounds" switch mutes both: it drives the group's exposed
// volume and also keeps new sounds from starting, since the low-latency player bypasses the mixer.
// An application-scope component: it lives on an object that outlives town changes.
class SoundsManager final : public engine::ComponentOf<SoundsManager>, public ISoundsPlayer {
 public:
  static constexpr std::string_view SoundsVolume = "SoundsVolume";
  static constexpr float OnDecibels = 0.f;
  static constexpr float OffDecibels = -80.f;

  enum class OneShotPath {
    NativePlayer,   // the built game
    EngineSources,  // no low-latency player available: engine sources serve every sound
  };

  // Loads every clip of `audioAssets` (into the low-latency player first, on the NativePlayer path).
  // Throws std::invalid_argument when two entries share a key or an entry has no clip.
  // `audio`, `soundsMixerGroup` and `settings` must outlive the manager.
  SoundsManager(const Assets::AudioAssets& audioAssets, engine::AudioEngine& audio,
                engine::AudioMixerGroup& soundsMixerGroup, ISoundSettings& settings,
                OneShotPath oneShotPath = OneShotPath::NativePlayer);
  // Loads more clips, as the constructor does, for a manager made before its sounds were (the start-up
  // makes them inside the loading wait). Throws std::invalid_argument as the constructor does, for a
  // key loaded already too, and then loads none of them.
  void AddSounds(const Assets::AudioAssets& audioAssets);
  ~SoundsManager() override;

  // The mixer group the manager's template is made with: "Sounds" under Master, its volume exposed as
  // "SoundsVolume". Returns the existing group when the mixer has one already.
  static engine::AudioMixerGroup& CreateSoundsMixerGroup(engine::AudioMixer& mixer);

  void Start() override;
  void OnDestroy() override;

  // Switches sounds on (0 dB) or off (-80 dB) and stores the player's choice.
  void ToggleSounds(bool isOn);

  // Plays the key's sound at `volume` (0 to 1), once or looping. Does nothing while sounds are off.
  // Throws std::out_of_range for a key that has no sound.
  void PlaySound(AudioKey audioKey, float volume, bool loop) override;

  OneShotPath Path() const { return _oneShotPath; }
  const engine::AudioSourcePool& SourcePool() const { return _audioSourcePool; }

 private:
  // The routine of one pooled source: waiting a frame to start, then waiting for its clip to end.
  struct SourceRoutine {
    engine::AudioSource* source;
    engine::Disposable waitFrame;
    engine::Disposable waitClip;
  };

  void SetSoundsVolume(bool isOn);
  void PlayOnEngineSource(const AudioData& sound, float volume, bool loop);
  SourceRoutine& RoutineFor(engine::AudioSource& source);

  engine::AudioEngine& _audio;
  engine::AudioMixerGroup& _soundsMixerGroup;
  ISoundSettings& _settings;
  OneShotPath _oneShotPath;
  engine::AudioMixer& _audioMixer;
  engine::AudioSourcePool _audioSourcePool;
  std::unordered_map<AudioKey, AudioData> _sounds;
  std::vector<SourceRoutine> _routines;
};

}  // namespace Sounds
