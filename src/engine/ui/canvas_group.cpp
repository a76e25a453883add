/*
 * Holds a group's alpha within 0 to 1, with NaN and either infinity becoming 0.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/sibling_cache.h"

namespace engine::ui {

void CanvasGroup::SetAlpha(float alpha) { _alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.f, 1.f) : 0.f; }

void CanvasGroup::OnDestroy() { ForgetUiSibling(*this); }

}  // namespace engine::ui
