#include "engine/core/time.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

// Frame deltas arrive as floats (1/60 is not exact), so a frame that should complete a fixed step can
// fall short by a rounding error; it still counts.
constexpr double FixedStepTolerance = 1e-6;
constexpr double MaxFixedStepsPerFrame = 1'000'000;

}  // namespace

void Time::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0.f) {
    Log::Warning("Time scale must be a finite value of zero or more; ignored " + std::to_string(scale));
    return;
  }
  _timeScale = scale;
}

int Time::BeginFrame(float unscaledDeltaSeconds) {
  if (!std::isfinite(unscaledDeltaSeconds) || unscaledDeltaSeconds < 0.f) unscaledDeltaSeconds = 0.f;
  ++_frameCount;
  _unscaledDeltaTime = unscaledDeltaSeconds;
  _deltaTime = unscaledDeltaSeconds * _timeScale;
  _unscaledTimeSinceStart += _unscaledDeltaTime;
  _timeSinceStart += _deltaTime;

  constexpr double fixedStep = 0.02;  // FixedDeltaTime as the double it stands for
  _fixedAccumulator += _deltaTime;
  double steps = std::floor((_fixedAccumulator + FixedStepTolerance) / fixedStep);
  _fixedAccumulator -= steps * fixedStep;
  if (_fixedAccumulator < 0.0) _fixedAccumulator = 0.0;
  if (steps > MaxFixedStepsPerFrame) {
    // Only an absurd frame gets here (hours in one Step); drop the excess rather than stall.
    Log::Warning("Frame too long for the fixed step; " + std::to_string(steps - MaxFixedStepsPerFrame) +
                 " fixed steps skipped");
    steps = MaxFixedStepsPerFrame;
  }
  _fixedStepsThisFrame = static_cast<int>(steps);
  return _fixedStepsThisFrame;
}

}  // namespace engine
