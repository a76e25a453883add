/*
 * Steps a value along a straight line by elapsed time: from 0.9 to 0.5 over 0.6 s, 0.3 s gives
 * 0.7.
 */
#include "game/town/light_intensity_fade.h"

namespace Game::Town {

LightIntensityFade::LightIntensityFade(float from, float to, float duration)
    : _from(from), _to(to), _duration(duration) {}

float LightIntensityFade::Advance(float deltaTime) {
  if (_finished) return _to;
  _elapsed += deltaTime;
  if (_elapsed >= _duration) {
    _finished = true;
    return _to;
  }
  return _from + (_to - _from) * (_elapsed / _duration);
}

}  // namespace Game::Town
