#pragma once

namespace engine {

// The easing curves of the tweens: f(0) = 0 and f(1) = 1 for all of them; Back and Elastic overshoot
// on the way. "In" eases start slowly, "Out" eases end slowly, "InOut" do both.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// What a tween uses when its creator sets no ease. Sequences themselves run their timeline linearly.
inline constexpr Ease DefaultEase = Ease::OutQuad;

// The eased fraction for a linear fraction t in [0, 1] (values outside are clamped).
float EvaluateEase(Ease ease, float t);

const char* ToString(Ease ease);

}  // namespace engine
