#pragma once

#include <atomic>
#include <string>
#include <utility>

namespace engine {

class AudioMixer;

// A bus of the mixer: sources routed to it are scaled by its volume and by the volumes of its parents.
// Groups are made by their mixer and live as long as it does, so sources may keep pointers to them.
class AudioMixerGroup {
 public:
  AudioMixerGroup(const AudioMixerGroup&) = delete;
  AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

  const std::string& Name() const { return _name; }
  AudioMixer& Mixer() const { return _mixer; }
  AudioMixerGroup* Parent() const { return _parent; }
  float VolumeDecibels() const { return _volumeDecibels; }

  // The linear gain of this group times its parents'. Read by the audio thread while the main thread
  // changes volumes, hence atomic; a torn update between parent and child lasts at most one buffer.
  float EffectiveGain() const { return _effectiveGain.load(std::memory_order_relaxed); }

 private:
  friend class AudioMixer;
  AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
      : _mixer(mixer), _name(std::move(name)), _parent(parent) {}

  AudioMixer& _mixer;
  std::string _name;
  AudioMixerGroup* _parent;
  float _volumeDecibels = 0.f;
  std::atomic<float> _effectiveGain{1.f};
};

}  // namespace engine
