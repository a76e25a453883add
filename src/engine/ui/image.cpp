/*
 * Limits the fill amount to 0..1, with NaN or infinity becoming 0.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Image::SetFillAmount(float amount) {
  _fillAmount = std::isfinite(amount) ? std::clamp(amount, 0.f, 1.f) : 0.f;
}

}  // namespace engine::ui
