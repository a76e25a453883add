/*
 * Routes a failed check to one process-wide handler, or to the log when none is installed.
 */
#include "engine/core/assert.h"

#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

AssertionHandler installedHandler = nullptr;

}  // namespace

AssertionHandler SetAssertionHandler(AssertionHandler handler) {
  AssertionHandler previous = installedHandler;
  installedHandler = handler;
  return previous;
}

void AssertionFailed(const char* condition, const SourcePlace& place, bool& reported) {
  // Returns before touching `reported`, so a handler hears every failure, repeats included.
  if (installedHandler != nullptr) {
    installedHandler(condition, place);
    return;
  }
#ifdef NDEBUG
  if (reported) return;
#endif
  // Set before logging, so a release build's second failure here returns above.
  reported = true;
  Log::Error(std::string("Assertion failed: ") + condition + " at " + place.file + ":" + std::to_string(place.line) +
             " in " + place.function);
#ifndef NDEBUG
  std::abort();
#endif
}

}  // namespace engine
