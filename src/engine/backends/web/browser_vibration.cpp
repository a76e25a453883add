#include "engine/backends/web/browser_vibration.h"

#include <emscripten.h>

namespace engine {

namespace {

EM_JS(int, tt_can_vibrate, (), { return typeof navigator.vibrate === "function" ? 1 : 0; });

// A browser may refuse before the first touch (it then returns false): nothing to do about it.
EM_JS(void, tt_vibrate, (int milliseconds), { navigator.vibrate(milliseconds); });

}  // namespace

bool BrowserVibration::Available() { return tt_can_vibrate() != 0; }

void BrowserVibration::Attach(Haptics& haptics) {
  haptics.SetOutput([](const HapticRequest& request) {
    const Rumble rumble = Haptics::RumbleFor(request);
    if (rumble.milliseconds > 0) tt_vibrate(static_cast<int>(rumble.milliseconds));
  });
}

}  // namespace engine
