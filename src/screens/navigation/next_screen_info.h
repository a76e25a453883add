#pragma once

#include <any>

#include "screens/navigation/screen_type.h"

namespace Screens {

// A show request deferred until the open screens have closed.
struct NextScreenInfo {
  ScreenType type;
  std::any extraData;
  bool setAsLastSibling = true;
};

}  // namespace Screens
