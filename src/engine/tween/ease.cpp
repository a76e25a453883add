/*
 * Turns a linear fraction into an eased one with one closed formula per curve. EvaluateEase()
 * clamps the input and answers both endpoints before its switch, so the formulas need not be exact
 * there. The power and bounce curves go through shared helpers, whose Out or In forms mirror a
 * single base curve and whose InOut forms join two half-size copies at the middle. No state is
 * kept between calls.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float BackOvershoot = 1.70158f;
// About 2.595. InOutBack halves its curve, and with this larger factor each half still overshoots
// by about 10%, as InBack and OutBack do.
constexpr float BackInOutOvershoot = BackOvershoot * 1.525f;

// Four parabolas that each reach 1 where the next begins, at t = 1/2.75, 2/2.75 and 2.5/2.75; the
// later ones dip to 0.75, 0.9375 and 0.984375. For t = 0.5 the second applies: t becomes about
// -0.045 and the result is 0.7656. Changing one constant alone breaks the joins.
float OutBounce(float t) {
  constexpr float n1 = 7.5625f;
  constexpr float d1 = 2.75f;
  if (t < 1.f / d1) return n1 * t * t;
  if (t < 2.f / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}

float InPower(float t, int power) {
  float result = 1.f;
  for (int i = 0; i < power; ++i) result *= t;
  return result;
}

float OutPower(float t, int power) { return 1.f - InPower(1.f - t, power); }

// Both halves give 0.5 at the middle, so the curve has no jump. With power 2, t = 0.75 gives 1 -
// 0.5 * 0.5 / 2 = 0.875.
float InOutPower(float t, int power) {
  if (t < 0.5f) return InPower(2.f * t, power) / 2.f;
  return 1.f - InPower(2.f - 2.f * t, power) / 2.f;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
  // The Circ curves rely on this too: outside the range their square roots would take negative
  // numbers.
  t = std::clamp(t, 0.f, 1.f);
  // The exact endpoints matter: a finished tween must land exactly on its end value.
  if (t == 0.f) return 0.f;
  if (t == 1.f) return 1.f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.f - std::cos(t * Pi / 2.f);
    case Ease::OutSine:
      return std::sin(t * Pi / 2.f);
    case Ease::InOutSine:
      return -(std::cos(Pi * t) - 1.f) / 2.f;
    case Ease::InQuad:
      return InPower(t, 2);
    case Ease::OutQuad:
      return OutPower(t, 2);
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return InPower(t, 3);
    case Ease::OutCubic:
      return OutPower(t, 3);
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuart:
      return InPower(t, 4);
    case Ease::OutQuart:
      return OutPower(t, 4);
    case Ease::InOutQuart:
      return InOutPower(t, 4);
    case Ease::InQuint:
      return InPower(t, 5);
    case Ease::OutQuint:
      return OutPower(t, 5);
    case Ease::InOutQuint:
      return InOutPower(t, 5);
    // At t = 0 this formula would give 2^-10, about 0.001, and OutExpo misses 1 by as much at t =
    // 1; the early returns hide both gaps.
    case Ease::InExpo:
      return std::pow(2.f, 10.f * t - 10.f);
    case Ease::OutExpo:
      return 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
    case Ease::InCirc:
      return 1.f - std::sqrt(1.f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                      : (std::sqrt(1.f - (-2.f * t + 2.f) * (-2.f * t + 2.f)) + 1.f) / 2.f;
    // Goes below zero first: t = 0.5 gives about -0.088, so callers must accept results outside
    // [0, 1].
    case Ease::InBack:
      return (BackOvershoot + 1.f) * t * t * t - BackOvershoot * t * t;
    case Ease::OutBack: {
      const float u = t - 1.f;
      return 1.f + (BackOvershoot + 1.f) * u * u * u + BackOvershoot * u * u;
    }
    case Ease::InOutBack: {
      constexpr float c = BackInOutOvershoot;
      if (t < 0.5f) return (4.f * t * t * ((c + 1.f) * 2.f * t - c)) / 2.f;
      const float u = 2.f * t - 2.f;
      return (u * u * ((c + 1.f) * u + c) + 2.f) / 2.f;
    }
    // A sine with a period of 0.3 in t, under an amplitude that doubles with every 0.1 of t.
    case Ease::InElastic: {
      constexpr float c = 2.f * Pi / 3.f;
      return -std::pow(2.f, 10.f * t - 10.f) * std::sin((10.f * t - 10.75f) * c);
    }
    case Ease::OutElastic: {
      constexpr float c = 2.f * Pi / 3.f;
      return std::pow(2.f, -10.f * t) * std::sin((10.f * t - 0.75f) * c) + 1.f;
    }
    case Ease::InOutElastic: {
      // The period is 0.225 of the whole run. At t = 0.5 the sine's argument is -pi/2, so both
      // branches give 0.5 and meet.
      constexpr float c = 2.f * Pi / 4.5f;
      if (t < 0.5f) return -(std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * c)) / 2.f;
      return (std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * c)) / 2.f + 1.f;
    }
    case Ease::InBounce:
      return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // Each half runs the bounce at double speed and half height: t = 0.25 gives (1 -
      // OutBounce(0.5)) / 2, about 0.117.
      return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
  }
  // Reached only by a value that is no enumerator, which then eases linearly.
  return t;
}

// Returns string literals, so the caller must not free the result. A new enumerator needs a case
// here and in EvaluateEase().
const char* ToString(Ease ease) {
  switch (ease) {
    case Ease::Linear: return "Linear";
    case Ease::InSine: return "InSine";
    case Ease::OutSine: return "OutSine";
    case Ease::InOutSine: return "InOutSine";
    case Ease::InQuad: return "InQuad";
    case Ease::OutQuad: return "OutQuad";
    case Ease::InOutQuad: return "InOutQuad";
    case Ease::InCubic: return "InCubic";
    case Ease::OutCubic: return "OutCubic";
    case Ease::InOutCubic: return "InOutCubic";
    case Ease::InQuart: return "InQuart";
    case Ease::OutQuart: return "OutQuart";
    case Ease::InOutQuart: return "InOutQuart";
    case Ease::InQuint: return "InQuint";
    case Ease::OutQuint: return "OutQuint";
    case Ease::InOutQuint: return "InOutQuint";
    case Ease::InExpo: return "InExpo";
    case Ease::OutExpo: return "OutExpo";
    case Ease::InOutExpo: return "InOutExpo";
    case Ease::InCirc: return "InCirc";
    case Ease::OutCirc: return "OutCirc";
    case Ease::InOutCirc: return "InOutCirc";
    case Ease::InBack: return "InBack";
    case Ease::OutBack: return "OutBack";
    case Ease::InOutBack: return "InOutBack";
    case Ease::InElastic: return "InElastic";
    case Ease::OutElastic: return "OutElastic";
    case Ease::InOutElastic: return "InOutElastic";
    case Ease::InBounce: return "InBounce";
    case Ease::OutBounce: return "OutBounce";
    case Ease::InOutBounce: return "InOutBounce";
  }
  return "Unknown";
}

}  // namespace engine
