#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "infrastructure/chaos/state_rules.h"

namespace Infrastructure::Chaos {

// Reads every log line while it lives. An error line is a violation, save the navigation's refusals
// that careless taps are expected to cause (a popup asked for again while one still grows in), which are
// counted apart; a warning is a violation unless it is one the chaos causes on purpose (a press on a
// covered button, a walk that gets stuck).
class LogWatch {
 public:
  LogWatch();
  ~LogWatch();
  LogWatch(const LogWatch&) = delete;
  LogWatch& operator=(const LogWatch&) = delete;

  // The first line that broke the rules, once there is one.
  const std::optional<Violation>& FirstViolation() const { return _violation; }
  std::int64_t ExpectedErrors() const { return _expectedErrors; }
  std::int64_t ExpectedWarnings() const { return _expectedWarnings; }
  // While the game loads a save it was given (a damaged one, an old build's), its warnings say what was
  // mended and are expected: counted apart, until the town is playable.
  void SetLoadingAGivenSave(bool loading) { _loadingAGivenSave = loading; }
  std::int64_t WarningsLoadingTheGivenSave() const { return _givenSaveWarnings; }

  static bool IsExpectedError(std::string_view line);
  static bool IsExpectedWarning(std::string_view line);

 private:
  std::uint64_t _sink = 0;
  std::optional<Violation> _violation;
  std::int64_t _expectedErrors = 0;
  std::int64_t _expectedWarnings = 0;
  bool _loadingAGivenSave = false;
  std::int64_t _givenSaveWarnings = 0;
};

}  // namespace Infrastructure::Chaos
