/*
 * Checks the easing curves as plain functions of a fraction, with no tween manager involved. One
 * test loops over a list of curves for the rules they share, exact ends and clamping; the others
 * pin sample values, the overshoot of back and elastic curves, and the default curve.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Ease;
using engine::EvaluateEase;

// Kept by hand: a curve missing from this list skips the shared checks below without a failure.
const std::vector<Ease> AllEases = {
    Ease::Linear,     Ease::InSine,    Ease::OutSine,     Ease::InOutSine,    Ease::InQuad,     Ease::OutQuad,
    Ease::InOutQuad,  Ease::InCubic,   Ease::OutCubic,    Ease::InOutCubic,   Ease::InQuart,    Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,    Ease::InOutQuint,   Ease::InExpo,     Ease::OutExpo,
    Ease::InOutExpo,  Ease::InCirc,    Ease::OutCirc,     Ease::InOutCirc,    Ease::InBack,     Ease::OutBack,
    Ease::InOutBack,  Ease::InElastic, Ease::OutElastic,  Ease::InOutElastic, Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndIsContinuousNearTheEnds) {
  for (Ease ease : AllEases) {
    SCOPED_TRACE(engine::ToString(ease));
    // Compared exactly, because tests elsewhere expect a finished tween to sit on its end value
    // with no rounding left.
    EXPECT_EQ(EvaluateEase(ease, 0.f), 0.f);
    EXPECT_EQ(EvaluateEase(ease, 1.f), 1.f);
    EXPECT_NEAR(EvaluateEase(ease, 1e-6f), 0.f, 0.01f);
    EXPECT_NEAR(EvaluateEase(ease, 1.f - 1e-6f), 1.f, 0.01f);
    // Out-of-range fractions are clamped, never extrapolated.
    EXPECT_EQ(EvaluateEase(ease, -3.f), 0.f);
    EXPECT_EQ(EvaluateEase(ease, 7.f), 1.f);
  }
}

TEST(EaseTest, KnownMidpoints) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The values follow from the formulas. InOutQuad is 2 * t * t in its first half, so 0.25 gives
  // 0.125; OutQuint is 1 - (1 - t)^5, so 0.5 gives 1 - 0.03125; InExpo is 2^(10 t - 10), so 0.5
  // gives 2^-5.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},      {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},    {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutSine, 0.5f, 0.5f},   {Ease::OutSine, 0.5f, 0.7071068f}, {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuint, 0.5f, 0.96875f}, {Ease::InExpo, 0.5f, 0.03125f},   {Ease::OutBounce, 0.5f, 0.765625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::ToString(c.ease));
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(EaseTest, BackAndElasticOvershootTheRange) {
  EXPECT_LT(EvaluateEase(Ease::InBack, 0.3f), 0.f);
  EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f), 1.f);
  EXPECT_GT(EvaluateEase(Ease::OutElastic, 0.1f), 1.f);
}

TEST(EaseTest, DefaultIsOutQuad) { EXPECT_EQ(engine::DefaultEase, Ease::OutQuad); }

}  // namespace
