#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory: interleaved float samples, mono or stereo, always at the engine's rate.
// Clips are shared read-only (AudioClipPtr) so a playing voice and its owner can hold the same samples.
class AudioClip {
 public:
  static constexpr int SampleRate = 48000;

  // Throws std::invalid_argument when `channels` is not 1 or 2 or the samples do not fill whole frames.
  AudioClip(std::string name, int channels, std::vector<float> samples);

  const std::string& Name() const { return _name; }
  int Channels() const { return _channels; }
  std::int64_t FrameCount() const { return static_cast<std::int64_t>(_samples.size()) / _channels; }
  float LengthSeconds() const { return static_cast<float>(FrameCount()) / static_cast<float>(SampleRate); }
  const std::vector<float>& Samples() const { return _samples; }

 private:
  std::string _name;
  int _channels;
  std::vector<float> _samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

inline AudioClipPtr MakeAudioClip(std::string name, int channels, std::vector<float> samples) {
  return std::make_shared<const AudioClip>(std::move(name), channels, std::move(samples));
}

}  // namespace engine
