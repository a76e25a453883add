#pragma once

#include <optional>

namespace Game::Camera {

// The follow camera's distance for a token count: the camera pulls back linearly from its own minimum
// at 60 tokens to maxDistance at 150. Counts outside 61..150 give no new distance (the camera stays).
std::optional<float> TargetCameraDistance(int tokens, float minDistance, float maxDistance, int startZoomOutTokens,
                                          int maxZoomOutTokens);

// One linear move of the camera distance at a fixed speed, advanced frame by frame.
class CameraDistanceChange {
 public:
  // speed: distance units per second; must be positive.
  CameraDistanceChange(float start, float target, float speed);

  // The distance after `deltaTime` more seconds. Once the duration has passed it is the target itself,
  // so a change always ends exactly where it was headed.
  float Advance(float deltaTime);
  bool Finished() const { return _finished; }
  float Target() const { return _target; }
  float Duration() const { return _duration; }

 private:
  float _start;
  float _target;
  float _duration;
  float _elapsed = 0.f;
  bool _finished = false;
};

}  // namespace Game::Camera
