/*
 * Passes each haptic request through one path, Send, which counts it, announces it to observers
 * and hands it to the attached output. RumbleFor stands apart: it maps a request to motor
 * strengths and a duration without touching any state.
 */
#include "engine/services/haptics.h"

#include <exception>
#include <string>

#include "engine/core/log.h"

namespace engine {

// The switch has no default, so compilers can warn when a pattern is added without a name; a value
// outside the enum gives "?".
const char* ToString(HapticPattern pattern) {
  switch (pattern) {
    case HapticPattern::Selection:
      return "Selection";
    case HapticPattern::Success:
      return "Success";
    case HapticPattern::Warning:
      return "Warning";
    case HapticPattern::Failure:
      return "Failure";
    case HapticPattern::LightImpact:
      return "LightImpact";
    case HapticPattern::MediumImpact:
      return "MediumImpact";
    case HapticPattern::HeavyImpact:
      return "HeavyImpact";
    case HapticPattern::None:
      return "None";
  }
  return "?";
}

void Haptics::Vibrate() { Send(HapticRequest{HapticRequest::Kind::Vibration, HapticPattern::None, false}); }

void Haptics::Play(HapticPattern pattern, bool fallbackToVibration) {
  Send(HapticRequest{HapticRequest::Kind::Pattern, pattern, fallbackToVibration});
}

void Haptics::Send(const HapticRequest& request) {
  ++_requestCount;
  // Announced before the output is tried, so observers see the request even when no device is
  // attached or the device throws.
  _requested.OnNext(request);
  if (!_output) return;
  // A device that fails is the device's problem: the feedback is lost, the game goes on.
  try {
    _output(request);
  } catch (const std::exception& error) {
    Log::Error(std::string("Haptics: the output failed: ") + error.what());
  } catch (...) {
    Log::Error("Haptics: the output failed");
  }
}

// A plain vibration ignores the pattern, and fallbackToVibration is not consulted here. None
// yields the all-zero Rumble.
Rumble Haptics::RumbleFor(const HapticRequest& request) {
  if (request.kind == HapticRequest::Kind::Vibration) return Rumble{0.5f, 0.5f, 60};
  switch (request.pattern) {
    case HapticPattern::Selection:
      return Rumble{0.f, 0.25f, 15};
    case HapticPattern::Success:
      return Rumble{0.3f, 0.6f, 120};
    case HapticPattern::Warning:
      return Rumble{0.6f, 0.4f, 180};
    case HapticPattern::Failure:
      return Rumble{0.8f, 0.5f, 250};
    case HapticPattern::LightImpact:
      return Rumble{0.f, 0.35f, 20};
    case HapticPattern::MediumImpact:
      return Rumble{0.3f, 0.5f, 35};
    case HapticPattern::HeavyImpact:
      return Rumble{0.8f, 0.8f, 50};
    case HapticPattern::None:
      break;
  }
  return Rumble{};
}

}  // namespace engine
