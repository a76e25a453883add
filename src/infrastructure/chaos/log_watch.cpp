#include "infrastructure/chaos/log_watch.h"

#include <string_view>

#include "engine/core/log.h"

namespace Infrastructure::Chaos {

namespace {

bool ContainsAny(std::string_view line, std::initializer_list<std::string_view> parts) {
  for (std::string_view part : parts) {
    if (line.find(part) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

LogWatch::LogWatch() {
  _sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Info) return;
    const bool error = level == engine::LogLevel::Error;
    if (!error && _loadingAGivenSave) {
      ++_givenSaveWarnings;
      return;
    }
    if (error ? IsExpectedError(line) : IsExpectedWarning(line)) {
      ++(error ? _expectedErrors : _expectedWarnings);
      return;
    }
    if (!_violation) _violation = Violation{error ? NoErrorLine : NoUnexpectedWarning, std::string(line)};
  });
}

LogWatch::~LogWatch() { engine::Log::RemoveSink(_sink); }

bool LogWatch::IsExpectedError(std::string_view line) {
  // The navigation refuses a second show while a popup's animation runs, and says so as an error.
  return ContainsAny(line, {"animation of another screen is still running: ",
                            "You are trying to show the same screen again. "});
}

bool LogWatch::IsExpectedWarning(std::string_view line) {
  // A press on a button a popup covers lands elsewhere; a walk to a place the town walls off gets stuck;
  // walking into an area with fewer dollars than the helper's packages in the air leaves the last ones
  // unpaid (nothing is lost: they are only not paid).
  return ContainsAny(line, {": the element is hidden or covered; the press lands on ", ": stuck after ",
                            ": stopped after ", " after the wallet ran out; they were not paid"});
}

}  // namespace Infrastructure::Chaos
