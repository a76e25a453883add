#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace support {

// Collects every engine log line written while it exists, for assertions on what was logged.
class LogCapture {
 public:
  struct Line {
    engine::LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return _lines; }
  // Texts only, in order, optionally of one level.
  std::vector<std::string> Texts() const;
  std::vector<std::string> Texts(engine::LogLevel level) const;
  // A line of that level whose text is exactly `text`.
  bool Has(engine::LogLevel level, std::string_view text) const;
  // A line of that level whose text contains `part`.
  bool HasContaining(engine::LogLevel level, std::string_view part) const;
  int Count(engine::LogLevel level) const;
  void Clear() { _lines.clear(); }

 private:
  std::vector<Line> _lines;
  std::uint64_t _sinkId;
};

}  // namespace support
