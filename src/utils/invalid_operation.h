#pragma once

#include <stdexcept>

namespace Utils {

// Raised by an operation that the current state does not allow. It carries no text: callers are expected
// to check first, so reaching it is a programming error, not a message for anyone.
struct InvalidOperation : std::logic_error {
  InvalidOperation() : std::logic_error("") {}
};

}  // namespace Utils
