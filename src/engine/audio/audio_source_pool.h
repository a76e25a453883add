#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"

namespace engine {

// Sources handed out and taken back, so playing a sound does not make a new source each time.
// Free sources are a stack: the last one released is the next one handed out. A released source is
// not reset. The pool owns every source it made and never shrinks.
class AudioSourcePool {
 public:
  explicit AudioSourcePool(AudioEngine& engine, int initialSize = 0);
  AudioSourcePool(const AudioSourcePool&) = delete;
  AudioSourcePool& operator=(const AudioSourcePool&) = delete;

  // A free source, or a new one when none is free.
  AudioSource& Get();
  // Gives a source back. One this pool did not make, or one already free, is refused (logged).
  void Release(AudioSource& source);

  int CreatedCount() const { return static_cast<int>(_sources.size()); }
  int FreeCount() const { return static_cast<int>(_free.size()); }

 private:
  AudioSource& Create();

  AudioEngine& _engine;
  std::vector<std::unique_ptr<AudioSource>> _sources;
  std::vector<AudioSource*> _free;
};

}  // namespace engine
