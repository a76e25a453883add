/*
 * Sets a flag and logs once, however often Init() runs.
 */
#include "engine/services/social_sdk.h"

#include "engine/core/log.h"

namespace engine {

void SocialSdk::Init() {
  if (_initialized) return;
  _initialized = true;
  Log::Info("Social SDK initialised");
}

}  // namespace engine
