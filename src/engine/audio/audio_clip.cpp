/*
 * Takes over the name and samples and throws on a shape that cannot be played, so every
 * constructed clip holds whole frames.
 */
#include "engine/audio/audio_clip.h"

#include <stdexcept>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : _name(std::move(name)), _channels(channels), _samples(std::move(samples)) {
  // Comes before the modulo below, which would divide by zero for 0 channels.
  if (_channels != 1 && _channels != 2) {
    throw std::invalid_argument("AudioClip '" + _name + "': channels must be 1 or 2, got " +
                                std::to_string(_channels));
  }
  if (_samples.size() % static_cast<std::size_t>(_channels) != 0) {
    throw std::invalid_argument("AudioClip '" + _name + "': " + std::to_string(_samples.size()) +
                                " samples do not fill whole frames");
  }
}

}  // namespace engine
