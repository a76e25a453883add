#pragma once

#include "engine/core/component.h"

namespace engine::ui {

// The layout caches its object's UI components; one going away must not leave a dangling pointer there.
void ForgetUiSibling(Component& component);

}  // namespace engine::ui
