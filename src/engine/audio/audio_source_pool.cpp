/*
 * Sources live in _sources as long as the pool does, while _free holds plain pointers to those
 * ready to hand out. Get pops one or makes one; Release checks ownership, then duplicates, before
 * pushing it back.
 */
#include "engine/audio/audio_source_pool.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

AudioSourcePool::AudioSourcePool(AudioEngine& engine, int initialSize) : _engine(engine) {
  for (int i = 0; i < initialSize; ++i) _free.push_back(&Create());
}

AudioSource& AudioSourcePool::Get() {
  if (_free.empty()) return Create();
  AudioSource* source = _free.back();
  _free.pop_back();
  return *source;
}

void AudioSourcePool::Release(AudioSource& source) {
  const bool ours = std::any_of(_sources.begin(), _sources.end(), [&](const auto& s) { return s.get() == &source; });
  if (!ours) {
    Log::Error("AudioSourcePool: refused a source it did not make");
    return;
  }
  if (std::find(_free.begin(), _free.end(), &source) != _free.end()) {
    Log::Error("AudioSourcePool: refused a source released twice");
    return;
  }
  _free.push_back(&source);
}

AudioSource& AudioSourcePool::Create() {
  // Growing the vector moves only the owning pointers, so references handed out earlier stay
  // valid.
  _sources.push_back(std::make_unique<AudioSource>(_engine));
  return *_sources.back();
}

}  // namespace engine
