#pragma once

#include <cstdint>

namespace engine {

// Frame time as the game sees it. Game time is scaled by TimeScale; the fixed step always advances game
// time in slices of FixedDeltaTime, as many as the frames have accumulated.
class Time {
 public:
  static constexpr float FixedDeltaTime = 0.02f;

  // Scaled seconds of the current frame; FixedDeltaTime while a fixed step runs, so code shared by both
  // loops steps by the right amount.
  float DeltaTime() const { return _inFixedStep ? FixedDeltaTime : _deltaTime; }
  float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
  // Scaled seconds since the runtime started, the current frame included.
  double TimeSinceStart() const { return _timeSinceStart; }
  double UnscaledTimeSinceStart() const { return _unscaledTimeSinceStart; }
  // Frames begun so far; 0 before the first Step, 1 during the first one.
  std::int64_t FrameCount() const { return _frameCount; }

  float TimeScale() const { return _timeScale; }
  // Negative or non-finite scales are refused (logged) and leave the scale as it was.
  void SetTimeScale(float scale);

  // Fixed steps run in the current frame, and game time still waiting for the next fixed step.
  int FixedStepsThisFrame() const { return _fixedStepsThisFrame; }
  double FixedStepRemainder() const { return _fixedAccumulator; }
  bool InFixedStep() const { return _inFixedStep; }

  // Driven by the runtime: starts a frame of `unscaledDeltaSeconds` (negative or non-finite counts as 0)
  // and returns how many fixed steps it owes.
  int BeginFrame(float unscaledDeltaSeconds);
  void SetInFixedStep(bool inFixedStep) { _inFixedStep = inFixedStep; }

 private:
  float _deltaTime = 0.f;
  float _unscaledDeltaTime = 0.f;
  double _timeSinceStart = 0.0;
  double _unscaledTimeSinceStart = 0.0;
  std::int64_t _frameCount = 0;
  float _timeScale = 1.f;
  double _fixedAccumulator = 0.0;
  int _fixedStepsThisFrame = 0;
  bool _inFixedStep = false;
};

}  // namespace engine
