#pragma once

namespace Game::Town {

// One linear fade of a light's intensity over a fixed time, advanced frame by frame.
class LightIntensityFade {
 public:
  // duration: seconds; one that is not positive ends at the target on the first step.
  LightIntensityFade(float from, float to, float duration);

  // The intensity after `deltaTime` more seconds. Once the duration has passed it is the target itself,
  // so a fade always ends exactly on the day or night value rather than one frame short of it.
  float Advance(float deltaTime);
  bool Finished() const { return _finished; }
  float Target() const { return _to; }

 private:
  float _from;
  float _to;
  float _duration;
  float _elapsed = 0.f;
  bool _finished = false;
};

}  // namespace Game::Town
