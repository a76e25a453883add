/*
 * Drops the object's cached UI lookup when its mask is destroyed.
 */
#include "engine/ui/rect_mask.h"

#include "engine/ui/sibling_cache.h"

namespace engine::ui {

void RectMask::OnDestroy() { ForgetUiSibling(*this); }

}  // namespace engine::ui
