#pragma once

#include <exception>
#include <string_view>

#include "engine/core/source_place.h"

namespace engine {

// Writes "Exception in <where>: <what>" as an error, followed by " (raised at <file>:<line> in
// <function>)" when the error knows where it was raised.
void LogCallbackException(std::string_view where, std::string_view what, const SourcePlace* raisedAt = nullptr);

// Runs a callback at a boundary the game must survive (timers, stream handlers, hooks): an exception
// escaping it is logged as an error and swallowed. Returns false when the callback threw.
template <class Callback>
bool InvokeGuarded(std::string_view where, Callback&& callback) noexcept {
  try {
    callback();
    return true;
  } catch (const LocatedLogicError& error) {
    LogCallbackException(where, error.what(), &error.RaisedAt());
  } catch (const std::exception& error) {
    LogCallbackException(where, error.what());
  } catch (...) {
    LogCallbackException(where, "unknown exception");
  }
  return false;
}

}  // namespace engine
