#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* ToString(LogLevel level);

// The engine log. Lines go to stderr and, once a file is set, to that file; sinks let tests and tools
// read them. Main thread only, like everything else in the engine.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  // The log file is cut down to its newest KeptFileBytes (whole lines) when it grows beyond
  // MaxFileBytes, at start and while the game runs: it is kept, and in a browser copied, whole.
  static constexpr std::uintmax_t MaxFileBytes = 512 * 1024;
  static constexpr std::uintmax_t KeptFileBytes = 256 * 1024;

  // Appends every line to this file from now on; an empty path stops writing to a file.
  // Returns false (and says why on stderr) when the file cannot be opened.
  static bool SetFile(const std::string& path);
  static void SetStderrEnabled(bool enabled);

  static std::uint64_t AddSink(Sink sink);
  static void RemoveSink(std::uint64_t id);
};

}  // namespace engine
