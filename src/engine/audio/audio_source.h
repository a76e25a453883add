#pragma once

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioEngine;
class AudioMixerGroup;

// A player of one clip on the engine path: volume, loop and the mixer group it goes through. Settings take
// effect at once, also while playing. Main thread only; must not outlive its engine.
class AudioSource {
 public:
  explicit AudioSource(AudioEngine& engine);
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;
  ~AudioSource();

  // A new clip stops what was playing, as swapping the tape would.
  void SetClip(AudioClipPtr clip);
  const AudioClipPtr& Clip() const { return _clip; }

  // Clamped to 0..1.
  void SetVolume(float volume);
  float Volume() const { return _volume; }

  void SetLoop(bool loop);
  bool Loop() const { return _loop; }

  // Null routes to the engine mixer's Master. A group of another mixer is refused (logged) and Master used.
  void SetOutputAudioMixerGroup(AudioMixerGroup* group);
  AudioMixerGroup* OutputAudioMixerGroup() const { return _group; }

  // Plays the clip from its start (restarting it if it was playing). Without a clip: logged, nothing plays.
  void Play();
  void Stop();
  // Holds the clip where it is; Resume goes on from there (nothing when it was not playing).
  void Pause();
  void Resume();
  bool IsPaused() const { return _paused; }
  // True from Play() until Stop() or, for a clip that does not loop, until its last frame was mixed.
  bool IsPlaying() const;

  AudioEngine& Engine() const { return _engine; }

 private:
  AudioEngine& _engine;
  int _voice;
  AudioClipPtr _clip;
  AudioMixerGroup* _group = nullptr;
  float _volume = 1.f;
  bool _loop = false;
  bool _paused = false;
};

}  // namespace engine
