/*
 * Maps a token count to a camera distance and runs the timed linear move towards it.
 */
#include "game/camera/camera_distance_change.h"

#include <algorithm>
#include <cmath>

namespace Game::Camera {

std::optional<float> TargetCameraDistance(int tokens, float minDistance, float maxDistance, int startZoomOutTokens,
                                          int maxZoomOutTokens) {
  // Passing this check means the maximum exceeds the start, so the span below is at least 1 and
  // never divides by zero. With limits 60 and 150, 105 tokens give 45 / 90 = 0.5, halfway between
  // the distances.
  if (tokens <= startZoomOutTokens || tokens > maxZoomOutTokens) return std::nullopt;
  const float span = static_cast<float>(maxZoomOutTokens - startZoomOutTokens);
  const float progress = std::clamp(static_cast<float>(tokens - startZoomOutTokens) / span, 0.f, 1.f);
  return minDistance + progress * (maxDistance - minDistance);
}

CameraDistanceChange::CameraDistanceChange(float start, float target, float speed)
    : _start(start), _target(target), _duration(std::abs(target - start) / speed) {}

float CameraDistanceChange::Advance(float deltaTime) {
  if (_finished) return _target;
  _elapsed += deltaTime;
  if (_elapsed < _duration) return _start + (_target - _start) * (_elapsed / _duration);
  _finished = true;
  return _target;
}

}  // namespace Game::Camera
