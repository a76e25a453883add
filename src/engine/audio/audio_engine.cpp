/*
 * Mixes voices and one-shots into one stereo buffer under a single mutex. Voices are handed out by
 * index, which stays valid when the vector grows, and released slots are reused through a free
 * list. Mix and Advance walk the same voices and move the same cursors, but Advance produces no
 * samples.
 */
#include "engine/audio/audio_engine.h"

#include <algorithm>

#include "engine/audio/voice_mixing.h"

namespace engine {

namespace {
constexpr std::size_t ReservedVoices = 64;
}

// The one-shot player is given this engine's mutex, so Mix and Advance, which already hold it,
// call its Locked methods.
AudioEngine::AudioEngine()
    : _master(&_mixer.Master()),
      _limiter(SoftLimiter::DefaultCeiling, SoftLimiter::DefaultReleaseSeconds, SampleRate),
      _oneShots(_mutex) {
  // Up to this many voices, AcquireVoice adds a slot without reallocating under the lock.
  _voices.reserve(ReservedVoices);
  _freeVoices.reserve(ReservedVoices);
}

AudioEngine::~AudioEngine() = default;

int AudioEngine::AcquireVoice() {
  std::lock_guard lock(_mutex);
  int index;
  if (!_freeVoices.empty()) {
    index = _freeVoices.back();
    _freeVoices.pop_back();
  } else {
    index = static_cast<int>(_voices.size());
    _voices.emplace_back();
  }
  _voices[static_cast<std::size_t>(index)] = Voice{};
  _voices[static_cast<std::size_t>(index)].inUse = true;
  return index;
}

void AudioEngine::ReleaseVoice(int index) {
  AudioClipPtr clip;  // let go after unlocking, so freeing samples never keeps the audio thread waiting
  {
    std::lock_guard lock(_mutex);
    Voice& voice = VoiceAt(index);
    // Moved out before the reset, which would otherwise drop the reference under the lock.
    clip = std::move(voice.clip);
    voice = Voice{};
    _freeVoices.push_back(index);
  }
}

int AudioEngine::PlayingSourceCount() const {
  std::lock_guard lock(_mutex);
  return static_cast<int>(
      std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.inUse && v.playing; }));
}

bool AudioEngine::Mix(float* out, int frames) noexcept {
  if (out == nullptr || frames <= 0) return false;
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * OutputChannels, 0.f);
  std::lock_guard lock(_mutex);
  bool mixed = false;
  for (Voice& voice : _voices) {
    if (!voice.inUse || !voice.playing || !voice.clip) continue;
    mixed = true;
    const AudioMixerGroup& group = voice.group != nullptr ? *voice.group : *_master;
    const float target = voice.volume * group.EffectiveGain();
    // Passing both gains lets a change glide: a voice going from 1 to 0.5 starts this buffer at 1
    // and ends it at 0.5.
    const float start = voice.startsFresh ? target : voice.appliedGain;
    voice.startsFresh = false;
    voice.appliedGain = target;
    // `mixed` is already set, so the buffer in which the last voice ends still counts as playing.
    voice.playing = detail::MixClip(*voice.clip, voice.cursor, voice.loop, start, target, out, frames);
  }
  // The call stands first so that || cannot skip the one-shots when a voice has played.
  mixed = _oneShots.MixLocked(out, frames) || mixed;
  // Silence stays silence through the limiter; only a gain still recovering from a loud moment needs
  // to see the quiet frames go by.
  if (mixed || _limiter.CurrentGain() < 1.f) _limiter.Process(out, frames);
  return mixed;
}

void AudioEngine::Advance(int frames) noexcept {
  if (frames <= 0) return;
  std::lock_guard lock(_mutex);
  for (Voice& voice : _voices) {
    if (!voice.inUse || !voice.playing || !voice.clip) continue;
    const AudioMixerGroup& group = voice.group != nullptr ? *voice.group : *_master;
    voice.startsFresh = false;
    // Kept current so that a later Mix starts its glide from here.
    voice.appliedGain = voice.volume * group.EffectiveGain();
    // A silent mix only moves the cursor: it never touches a buffer.
    voice.playing = detail::MixClip(*voice.clip, voice.cursor, voice.loop, 0.f, 0.f, nullptr, frames);
  }
  _oneShots.AdvanceLocked(frames);
  _limiter.Reset();
}

}  // namespace engine
