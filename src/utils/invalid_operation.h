#pragma once

#include "engine/core/source_place.h"

namespace Utils {

// Raised by an operation that the current state does not allow. It carries no text: callers are expected
// to check first, so reaching it is a programming error, not a message for anyone. It does keep the place
// that raised it, which the callback boundary logs: an empty line would say nothing of where to look.
struct InvalidOperation : engine::LocatedLogicError {
  explicit InvalidOperation(engine::SourcePlace raisedAt = engine::SourcePlace::Here())
      : engine::LocatedLogicError("", raisedAt) {}
};

}  // namespace Utils
