/*
 * Joins the place and the exception's text into one line and hands it to the error log.
 */
#include "engine/core/guarded_call.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

void LogCallbackException(std::string_view where, std::string_view what) {
  std::string line = "Exception in ";
  line.append(where);
  line.append(": ");
  line.append(what);
  Log::Error(line);
}

}  // namespace engine
