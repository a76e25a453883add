#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioEngine;

// The low-latency path for short sounds: clips are loaded once up front and get a handle; Play() picks a
// free source of a fixed set itself and the sound starts in the very next mix, without allocating.
// Sounds played here go straight to the output, past every mixer group (mute them at the call site).
// Owned by the AudioEngine; main thread only, like AudioSource.
class OneShotPlayer {
 public:
  static constexpr int DefaultSourceCount = 16;

  OneShotPlayer(const OneShotPlayer&) = delete;
  OneShotPlayer& operator=(const OneShotPlayer&) = delete;

  // Makes the sources. Calling it again changes nothing. Returns false for a count below 1.
  bool Initialize(int sourceCount = DefaultSourceCount);
  bool IsInitialized() const { return _initialized; }

  // Keeps the clip for the whole run and returns its handle (0, 1, ...), or -1 (logged) when the player
  // is not initialised or the clip is missing.
  int Load(AudioClipPtr clip);
  int LoadedCount() const { return static_cast<int>(_clips.size()); }

  // Plays a loaded clip once at `volume` (clamped to 0..1) and returns the source it took, or -1 (logged)
  // for an unknown handle. With every source busy, the one that has played longest is taken over.
  int Play(int handle, float volume);

  int SourceCount() const { return static_cast<int>(_voices.size()); }
  int PlayingCount() const;
  void StopAll();

 private:
  friend class AudioEngine;

  struct Voice {
    const AudioClip* clip = nullptr;  // owned by _clips, which never lets go, so never freed while mixing
    std::int64_t cursor = 0;
    float volume = 0.f;
    bool playing = false;
  };

  explicit OneShotPlayer(std::mutex& mixLock) : _mixLock(mixLock) {}
  // Called by the engine with the mix lock held.
  // True when any voice was playing.
  bool MixLocked(float* out, int frames) noexcept;
  void AdvanceLocked(int frames) noexcept;

  std::mutex& _mixLock;
  bool _initialized = false;
  std::vector<AudioClipPtr> _clips;  // main thread only
  std::vector<Voice> _voices;        // guarded by _mixLock
};

}  // namespace engine
