#pragma once

#include <cstdint>
#include <functional>

#include "engine/reactive/observable.h"
#include "engine/reactive/subject.h"

namespace engine {

// The preset patterns of a phone's haptics engine.
enum class HapticPattern { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, None };

const char* ToString(HapticPattern pattern);

struct HapticRequest {
  enum class Kind { Vibration, Pattern };
  Kind kind = Kind::Vibration;
  HapticPattern pattern = HapticPattern::None;  // meaningful for Kind::Pattern
  // Where a device can't play the pattern, whether a plain vibration may stand in for it.
  bool fallbackToVibration = false;

  friend bool operator==(const HapticRequest&, const HapticRequest&) = default;
};

// How strong and how long a request feels on a rumble motor (a gamepad): 0..1 per motor, milliseconds.
struct Rumble {
  float lowFrequency = 0.f;
  float highFrequency = 0.f;
  std::uint32_t milliseconds = 0;
};

// A default vibration and the preset patterns. The output belongs to the backend: the desktop backend
// rumbles a connected gamepad, the headless one does nothing. Every request is announced on Requested()
// whether or not an output is attached, so tests and tools can see what the game asked for.
class Haptics {
 public:
  using Output = std::function<void(const HapticRequest&)>;

  // The short buzz a phone gives for a plain vibration.
  void Vibrate();
  void Play(HapticPattern pattern, bool fallbackToVibration);

  // An empty output detaches the device.
  void SetOutput(Output output) { _output = std::move(output); }
  bool HasOutput() const { return static_cast<bool>(_output); }

  Observable<HapticRequest> Requested() const { return _requested.AsObservable(); }
  std::uint64_t RequestCount() const { return _requestCount; }

  // A rumble that feels like the request; all zero for HapticPattern::None.
  static Rumble RumbleFor(const HapticRequest& request);

 private:
  void Send(const HapticRequest& request);

  Output _output;
  Subject<HapticRequest> _requested;
  std::uint64_t _requestCount = 0;
};

}  // namespace engine
