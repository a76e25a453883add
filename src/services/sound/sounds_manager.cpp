/*
 * Plays effects along two routes, chosen per request from the path and the loop flag. AddSounds
 * validates a list and stores each clip by key; PlaySound looks the key up and either fires the
 * native handle or borrows a pooled source. A borrowed source waits a frame, starts its clip and,
 * unless it loops, returns to the pool after the clip's length. The pending waits are kept per
 * source in _routines so that OnDestroy can cancel them.
 */
#include "services/sound/sounds_manager.h"

#include <stdexcept>
#include <string>

#include "engine/core/runtime.h"

namespace Sounds {

SoundsManager::SoundsManager(const Assets::AudioAssets& audioAssets, engine::AudioEngine& audio,
                             engine::AudioMixerGroup& soundsMixerGroup, ISoundSettings& settings,
                             OneShotPath oneShotPath)
    : _audio(audio),
      _soundsMixerGroup(soundsMixerGroup),
      _settings(settings),
      _oneShotPath(oneShotPath),
      _audioMixer(soundsMixerGroup.Mixer()),
      _audioSourcePool(audio, 0) {
  // Comes before AddSounds, which loads clips into this player.
  if (_oneShotPath == OneShotPath::NativePlayer) _audio.OneShots().Initialize();
  AddSounds(audioAssets);
}

void SoundsManager::AddSounds(const Assets::AudioAssets& audioAssets) {
  // Checked whole first, so a refused list loads nothing.
  for (std::size_t i = 0; i < audioAssets.sounds.size(); ++i) {
    const Assets::AudioClipByKey& entry = audioAssets.sounds[i];
    if (!entry.audioClip) {
      throw std::invalid_argument(std::string("SoundsManager: the sound for ") + ToString(entry.audioKey) +
                                  " has no clip");
    }
    // Looks at keys from earlier calls, then at earlier entries of this list: for A, B, A the
    // third entry matches the first. Without this check, emplace would silently keep the first
    // clip.
    bool twice = _sounds.contains(entry.audioKey);
    for (std::size_t j = 0; j < i && !twice; ++j) twice = audioAssets.sounds[j].audioKey == entry.audioKey;
    if (twice) throw std::invalid_argument(std::string("SoundsManager: two sounds for ") + ToString(entry.audioKey));
  }
  engine::OneShotPlayer* nativePlayer = _oneShotPath == OneShotPath::NativePlayer ? &_audio.OneShots() : nullptr;
  for (const Assets::AudioClipByKey& entry : audioAssets.sounds) {
    _sounds.emplace(entry.audioKey, AudioData(entry.audioClip, nativePlayer));
  }
}

SoundsManager::~SoundsManager() = default;

engine::AudioMixerGroup& SoundsManager::CreateSoundsMixerGroup(engine::AudioMixer& mixer) {
  if (engine::AudioMixerGroup* existing = mixer.FindGroup("Sounds")) return *existing;
  engine::AudioMixerGroup& group = mixer.AddGroup("Sounds");
  mixer.ExposeVolume(std::string(SoundsVolume), group);
  return group;
}

// Applies the stored choice to the mixer without writing it back, unlike ToggleSounds.
void SoundsManager::Start() { SetSoundsVolume(_settings.IsSoundsOn()); }

void SoundsManager::OnDestroy() {
  // The routines point at this manager; none may fire once it is gone.
  for (SourceRoutine& routine : _routines) {
    routine.waitFrame.Dispose();
    routine.waitClip.Dispose();
  }
}

void SoundsManager::ToggleSounds(bool isOn) {
  SetSoundsVolume(isOn);
  _settings.SetSoundsOn(isOn);
}

// Loops already running are turned down rather than stopped, so they are heard again when sounds
// come back on.
void SoundsManager::SetSoundsVolume(bool isOn) {
  _audioMixer.SetFloat(SoundsVolume, isOn ? OnDecibels : OffDecibels);
}

void SoundsManager::PlaySound(AudioKey audioKey, float volume, bool loop) {
  // Tested before the lookup, so an unknown key throws only while sounds are on.
  if (!_settings.IsSoundsOn()) return;
  const auto found = _sounds.find(audioKey);
  if (found == _sounds.end()) {
    throw std::out_of_range(std::string("SoundsManager: no sound for ") + ToString(audioKey) + " (" +
                            std::to_string(static_cast<int>(audioKey)) + ")");
  }
  const AudioData& sound = found->second;
  if (!loop && _oneShotPath == OneShotPath::NativePlayer) {
    _audio.OneShots().Play(sound.NativeHandle(), volume);
    return;
  }
  PlayOnEngineSource(sound, volume, loop);
}

void SoundsManager::PlayOnEngineSource(const AudioData& sound, float volume, bool loop) {
  engine::AudioSource& source = _audioSourcePool.Get();
  source.SetOutputAudioMixerGroup(&_soundsMixerGroup);
  source.SetVolume(volume);
  source.SetLoop(loop);
  engine::Scheduler& scheduler = engine::Runtime::Current().GetScheduler();
  RoutineFor(source).waitFrame = scheduler.NextFrame([this, &source, &scheduler, clip = sound.Clip(), loop] {
    source.SetClip(clip);
    source.Play();
    if (loop) return;  // a looping source stays in use for good
    // Looked up again rather than kept from the outer call, since another source's push_back may
    // have moved the entries in the meantime.
    RoutineFor(source).waitClip =
        scheduler.Timer(clip->LengthSeconds(), [this, &source] { _audioSourcePool.Release(source); });
  });
}

// Keeps one entry per source, so a source reused from the pool overwrites its old waits instead of
// adding more. The returned reference holds until the next new source is added.
SoundsManager::SourceRoutine& SoundsManager::RoutineFor(engine::AudioSource& source) {
  for (SourceRoutine& routine : _routines) {
    if (routine.source == &source) return routine;
  }
  _routines.push_back(SourceRoutine{&source, engine::Disposable(), engine::Disposable()});
  return _routines.back();
}

}  // namespace Sounds
