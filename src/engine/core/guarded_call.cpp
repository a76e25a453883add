/*
 * Builds the single error line that InvokeGuarded logs for a caught exception, adding the place it
 * was raised when that is known.
 */
#include "engine/core/guarded_call.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

// The path from the source tree's top, which is all a reader needs: "game/building/building.cpp".
std::string_view SourceRelative(std::string_view file) {
  // The last "src/" counts, and 4 is its length: "a/src/b/src/game/x.cpp" matches at 8 and yields
  // "game/x.cpp".
  const std::size_t source = file.rfind("src/");
  return source == std::string_view::npos ? file : file.substr(source + 4);
}

}  // namespace

void LogCallbackException(std::string_view where, std::string_view what, const SourcePlace* raisedAt) {
  std::string line = "Exception in ";
  line.append(where);
  line.append(": ");
  line.append(what);
  if (raisedAt != nullptr) {
    line.append(what.empty() ? "(raised at " : " (raised at ");
    line.append(SourceRelative(raisedAt->file));
    line.push_back(':');
    line.append(std::to_string(raisedAt->line));
    line.append(" in ");
    line.append(raisedAt->function);
    line.push_back(')');
  }
  Log::Error(line);
}

}  // namespace engine
