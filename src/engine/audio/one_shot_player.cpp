/*
 * Loaded clips are only ever appended, so a handle is simply an index and the raw clip pointer in
 * a voice stays valid. Play sets up a voice under the mix lock, and the two Locked methods, run
 * with that lock already held, carry it on until its clip ends.
 */
#include "engine/audio/one_shot_player.h"

#include <algorithm>

#include "engine/audio/voice_mixing.h"
#include "engine/core/log.h"

namespace engine {

bool OneShotPlayer::Initialize(int sourceCount) {
  if (_initialized) return true;
  if (sourceCount < 1) {
    Log::Error("OneShotPlayer: cannot initialise with " + std::to_string(sourceCount) + " sources");
    return false;
  }
  // The voices are allocated before locking, so the mix waits only for a swap.
  std::vector<Voice> voices(static_cast<std::size_t>(sourceCount));
  {
    std::lock_guard lock(_mixLock);
    _voices.swap(voices);
  }
  _initialized = true;
  return true;
}

int OneShotPlayer::Load(AudioClipPtr clip) {
  if (!_initialized) {
    Log::Error("OneShotPlayer: Load before Initialize");
    return -1;
  }
  if (!clip) {
    Log::Error("OneShotPlayer: Load without a clip");
    return -1;
  }
  _clips.push_back(std::move(clip));
  return static_cast<int>(_clips.size()) - 1;
}

int OneShotPlayer::Play(int handle, float volume) {
  // Load refuses clips before Initialize, so this also guarantees that at least one voice exists
  // below.
  if (handle < 0 || handle >= static_cast<int>(_clips.size())) {
    Log::Error("OneShotPlayer: no clip loaded with handle " + std::to_string(handle));
    return -1;
  }
  const AudioClip* clip = _clips[static_cast<std::size_t>(handle)].get();
  std::lock_guard lock(_mixLock);
  int chosen = 0;
  for (int i = 0; i < static_cast<int>(_voices.size()); ++i) {
    const Voice& voice = _voices[static_cast<std::size_t>(i)];
    if (!voice.playing) {
      chosen = i;
      break;
    }
    // The furthest cursor marks the longest-playing voice. With cursors 300, 900 and 500 all busy,
    // voice 1 is taken; on a tie the lower index stays.
    if (voice.cursor > _voices[static_cast<std::size_t>(chosen)].cursor) chosen = i;
  }
  Voice& voice = _voices[static_cast<std::size_t>(chosen)];
  voice.clip = clip;
  voice.cursor = 0;
  voice.volume = std::clamp(volume, 0.f, 1.f);
  voice.playing = true;
  return chosen;
}

int OneShotPlayer::PlayingCount() const {
  std::lock_guard lock(_mixLock);
  return static_cast<int>(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.playing; }));
}

void OneShotPlayer::StopAll() {
  std::lock_guard lock(_mixLock);
  for (Voice& voice : _voices) voice.playing = false;
}

bool OneShotPlayer::MixLocked(float* out, int frames) noexcept {
  bool mixed = false;
  for (Voice& voice : _voices) {
    if (!voice.playing) continue;
    mixed = true;
    // The result becomes the playing flag, so a finished voice is free for the next Play. A voice
    // ending in this block still counts as mixed.
    voice.playing = detail::MixClip(*voice.clip, voice.cursor, false, voice.volume, voice.volume, out, frames);
  }
  return mixed;
}

void OneShotPlayer::AdvanceLocked(int frames) noexcept {
  for (Voice& voice : _voices) {
    if (voice.playing) voice.playing = detail::MixClip(*voice.clip, voice.cursor, false, 0.f, 0.f, nullptr, frames);
  }
}

}  // namespace engine
