#pragma once

#include "engine/core/source_place.h"

// TT_ASSERT(condition): a check for a programmer's error, an invariant that only a bug can break (bad
// data from a file or a save is never asserted: it is repaired or refused with a log line). A failed
// check goes to the assertion handler. Without one: the dev build logs the condition and its place as an
// error and aborts, so the bug is seen where it happened; a release build logs each failing check once
// and goes on, as the player would rather it did. The test programs install a handler that fails the
// running test instead.
#define TT_ASSERT(condition)                                                                 \
  do {                                                                                       \
    if (!(condition)) [[unlikely]] {                                                         \
      static bool ttAssertReported = false;                                                  \
      ::engine::AssertionFailed(#condition, ::engine::SourcePlace::Here(), ttAssertReported); \
    }                                                                                        \
  } while (false)

namespace engine {

using AssertionHandler = void (*)(const char* condition, const SourcePlace& place);

// Installs `handler` (nullptr: the default behaviour) and returns the one it replaces.
AssertionHandler SetAssertionHandler(AssertionHandler handler);

// What TT_ASSERT calls; `reported` is the failing check's own flag for the release build's once.
void AssertionFailed(const char* condition, const SourcePlace& place, bool& reported);

}  // namespace engine
