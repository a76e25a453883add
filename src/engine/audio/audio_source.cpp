/*
 * Turns main-thread calls into short writes to one engine voice, held from construction to
 * destruction, which the mix reads. Clip, volume, loop and group are kept twice: here for the
 * getters, which take no lock, and in the voice under the engine's lock. Whether it plays is known
 * only to the voice, since a clip can end during mixing.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"

namespace engine {

AudioSource::AudioSource(AudioEngine& engine) : _engine(engine), _voice(engine.AcquireVoice()) {}

AudioSource::~AudioSource() { _engine.ReleaseVoice(_voice); }

void AudioSource::SetClip(AudioClipPtr clip) {
  AudioClipPtr previous;  // let go after unlocking, so freeing samples never keeps the audio thread waiting
  {
    std::lock_guard lock(_engine.Lock());
    AudioEngine::Voice& voice = _engine.VoiceAt(_voice);
    voice.playing = false;
    previous = std::exchange(voice.clip, clip);
  }
  _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  // NaN is caught first because std::clamp would let it through; 1.5 becomes 1.
  _volume = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
  std::lock_guard lock(_engine.Lock());
  _engine.VoiceAt(_voice).volume = _volume;
}

void AudioSource::SetLoop(bool loop) {
  _loop = loop;
  std::lock_guard lock(_engine.Lock());
  _engine.VoiceAt(_voice).loop = loop;
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* group) {
  if (group != nullptr && &group->Mixer() != &_engine.Mixer()) {
    Log::Error("AudioSource: mixer group '" + group->Name() + "' belongs to another mixer; playing through Master");
    group = nullptr;
  }
  // After a refusal this is null, so the getter returns null, not Master.
  _group = group;
  std::lock_guard lock(_engine.Lock());
  _engine.VoiceAt(_voice).group = group;
}

void AudioSource::Play() {
  if (!_clip) {
    Log::Warning("AudioSource: Play without a clip");
    return;
  }
  std::lock_guard lock(_engine.Lock());
  AudioEngine::Voice& voice = _engine.VoiceAt(_voice);
  voice.cursor = 0;
  // Starts at full target gain, keeping the clip's attack, where Resume ramps up.
  voice.startsFresh = true;
  voice.playing = true;
  _paused = false;
}

void AudioSource::Stop() {
  _paused = false;
  std::lock_guard lock(_engine.Lock());
  _engine.VoiceAt(_voice).playing = false;
}

void AudioSource::Pause() {
  std::lock_guard lock(_engine.Lock());
  AudioEngine::Voice& voice = _engine.VoiceAt(_voice);
  // A second Pause returns here with the paused flag still set, so Resume keeps working.
  if (!voice.playing) return;
  voice.playing = false;
  _paused = true;
}

void AudioSource::Resume() {
  if (!_paused) return;
  _paused = false;
  std::lock_guard lock(_engine.Lock());
  AudioEngine::Voice& voice = _engine.VoiceAt(_voice);
  // From silence up to its volume, over the first buffer, so the resumed clip does not click in.
  voice.appliedGain = 0.f;
  // Left true, as when Pause came before any buffer was mixed, it would override the zero gain.
  voice.startsFresh = false;
  voice.playing = true;
}

bool AudioSource::IsPlaying() const {
  std::lock_guard lock(_engine.Lock());
  return _engine.VoiceAt(_voice).playing;
}

}  // namespace engine
