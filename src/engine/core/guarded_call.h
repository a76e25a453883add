#pragma once

#include <exception>
#include <string_view>

namespace engine {

// Writes "Exception in <where>: <what>" as an error.
void LogCallbackException(std::string_view where, std::string_view what);

// Runs a callback at a boundary the game must survive (timers, stream handlers, hooks): an exception
// escaping it is logged as an error and swallowed. Returns false when the callback threw.
template <class Callback>
bool InvokeGuarded(std::string_view where, Callback&& callback) noexcept {
  try {
    callback();
    return true;
  } catch (const std::exception& error) {
    LogCallbackException(where, error.what());
  } catch (...) {
    LogCallbackException(where, "unknown exception");
  }
  return false;
}

}  // namespace engine
