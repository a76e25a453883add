#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// The analytics service of the platform. Events are buffered as they are reported and written by Flush()
// as one JSON line each to "<data dir>/analytics.jsonl":
//
//   {"time":1700000000.250,"name":"buy_house","params":[["town_name","Town1"],["price","1K"]]}
//
// "time" is the engine's UTC clock (engine::UtcClock()) in seconds since 1970-01-01 00:00:00 UTC, with
// millisecond decimals; "params" keeps the order in which the parameters were given.
//
// Nothing here ever throws at the game: a file that can't be written is reported in the log, and the
// unwritten lines are kept (up to MaxPendingBytes, the newest first) for the next flush.
class AnalyticsClient {
 public:
  using Parameter = std::pair<std::string_view, std::string_view>;

  static constexpr const char* FileName = "analytics.jsonl";
  // Beyond MaxFileBytes the file is cut down to its newest KeptFileBytes (whole lines).
  static constexpr std::uintmax_t MaxFileBytes = 1024 * 1024;
  static constexpr std::uintmax_t KeptFileBytes = 512 * 1024;
  // Beyond this the oldest waiting lines are dropped: a disk that stays full must not eat the memory.
  static constexpr std::size_t MaxPendingBytes = 1 << 20;

  // An empty data dir writes "analytics.jsonl" in the working directory.
  explicit AnalyticsClient(std::string dataDir);

  void ReportEvent(std::string_view name, std::span<const Parameter> parameters);
  // Writes every buffered event and flushes the file; returns false when the write failed.
  bool Flush();

  const std::string& FilePath() const { return _filePath; }
  std::size_t PendingBytes() const { return _pending.size(); }

 private:
  void DropOldestPendingLines();

  std::string _filePath;
  std::string _pending;  // complete lines, each ending in '\n'
  bool _lastWriteFailed = false;
  bool _droppedSinceLastWrite = false;
};

}  // namespace engine
