#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/one_shot_player.h"
#include "engine/audio/soft_limiter.h"

namespace engine {

// Everything that sounds: the mixer, the voices of the AudioSources and the one-shot player, mixed into
// one interleaved stereo float stream at 48 kHz that a backend plays.
//
// Threads. Mix() is what a backend's audio callback calls, on the audio thread; every other call is for the
// main thread. The state Mix() reads (voices, one-shot sources) sits behind one mutex that Mix() holds for
// one buffer and the main thread holds for a few assignments (play, stop, volume). Nothing allocates or
// frees memory under that lock on the audio side, and the audio thread never drops the last reference to
// a clip, so no free ever runs there. Mixer volumes are atomics, read without the lock. At worst the audio
// thread waits a few microseconds for the main thread: a lock-free command queue would spare that, at a
// price in complexity this small mixer does not need to pay.
// A backend opens its device for 48 kHz, 2 channels, 32-bit float (and lets the platform convert when the
// hardware differs). AudioSources must not outlive their engine.
class AudioEngine {
 public:
  static constexpr int SampleRate = AudioClip::SampleRate;
  static constexpr int OutputChannels = 2;

  AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;
  ~AudioEngine();

  AudioMixer& Mixer() { return _mixer; }
  OneShotPlayer& OneShots() { return _oneShots; }

  // Fills `out` with `frames` interleaved stereo frames (2 × frames floats): every playing source through
  // its mixer group, then the one-shots, then the limiter. Safe to call from the audio thread; no allocation.
  // False when nothing was playing: `out` is then all silence.
  bool Mix(float* out, int frames) noexcept;
  // Moves every playing sound on by `frames` frames as Mix would, without computing a sample: for a run
  // that nobody hears (a bot's game), where sounds must still end when they would have.
  void Advance(int frames) noexcept;

  // Sources of the engine path that are playing now (the one-shot player counts its own).
  int PlayingSourceCount() const;
  const SoftLimiter& Limiter() const { return _limiter; }

 private:
  friend class AudioSource;

  struct Voice {
    AudioClipPtr clip;  // assigned on the main thread only
    const AudioMixerGroup* group = nullptr;
    std::int64_t cursor = 0;
    float volume = 1.f;
    float appliedGain = 0.f;  // the gain the last buffer ended on, for smooth changes
    bool startsFresh = true;  // the first buffer after Play starts at the target gain
    bool loop = false;
    bool playing = false;
    bool inUse = false;
  };

  // For AudioSource: a voice slot for its lifetime, and access to it under Lock().
  int AcquireVoice();
  void ReleaseVoice(int index);
  Voice& VoiceAt(int index) { return _voices[static_cast<std::size_t>(index)]; }
  std::mutex& Lock() const { return _mutex; }

  mutable std::mutex _mutex;
  AudioMixer _mixer;
  // Held apart from the mixer's list of groups, which the main thread may grow while Mix() runs.
  const AudioMixerGroup* _master;
  std::vector<Voice> _voices;
  std::vector<int> _freeVoices;
  SoftLimiter _limiter;
  OneShotPlayer _oneShots;
};

}  // namespace engine
