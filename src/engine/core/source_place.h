#pragma once

#include <stdexcept>

namespace engine {

// Where in the source something happened, taken from the call site by default arguments. The compilers'
// builtins stand in for std::source_location, which the browser build's standard library lacks.
struct SourcePlace {
  const char* file = "";
  int line = 0;
  const char* function = "";

  static constexpr SourcePlace Here(const char* file = __builtin_FILE(), int line = __builtin_LINE(),
                                    const char* function = __builtin_FUNCTION()) {
    return SourcePlace{file, line, function};
  }
};

// A logic error that knows where it was raised: its text may be empty, the place never is.
class LocatedLogicError : public std::logic_error {
 public:
  explicit LocatedLogicError(const char* what, SourcePlace raisedAt) : std::logic_error(what), _raisedAt(raisedAt) {}
  const SourcePlace& RaisedAt() const { return _raisedAt; }

 private:
  SourcePlace _raisedAt;
};

}  // namespace engine
