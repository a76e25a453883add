/*
 * Sends a log line to stderr, then to the open file, then to the registered sinks, all kept in one
 * state object that is built on first use. Sinks run last and under a flag, so a line logged from
 * inside a sink still reaches stderr and the file but starts no second round of sinks.
 */
#include "engine/core/log.h"

#include "engine/core/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct LogState {
  std::FILE* file = nullptr;
  bool toStderr = true;
  std::uint64_t nextSinkId = 1;
  std::vector<std::pair<std::uint64_t, Log::Sink>> sinks;
  bool writing = false;  // a sink that logs must not recurse forever

  ~LogState() {
    if (file != nullptr) std::fclose(file);
  }
};

LogState& State() {
  static LogState state;
  return state;
}

void WriteLine(std::FILE* out, LogLevel level, std::string_view message) {
  // The length goes in as the precision because a string_view need not end in a zero byte.
  std::fprintf(out, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()), message.data());
  // Flushed line by line, so what was logged before a crash is already out of the program's
  // buffer.
  std::fflush(out);
}

}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
  LogState& state = State();
  if (state.toStderr) WriteLine(stderr, level, message);
  if (state.file != nullptr) WriteLine(state.file, level, message);
  if (state.writing) return;
  state.writing = true;
  // Indexed: a sink may add or remove sinks.
  for (std::size_t i = 0; i < state.sinks.size(); ++i) {
    // Called through a copy: the sink may grow the vector or remove itself, which would destroy
    // the function while it runs.
    Sink sink = state.sinks[i].second;
    sink(level, message);
  }
  state.writing = false;
}

bool Log::SetFile(const std::string& path) {
  LogState& state = State();
  // The old file is closed first, so a failed open leaves no log file at all rather than the
  // previous one.
  if (state.file != nullptr) {
    std::fclose(state.file);
    state.file = nullptr;
  }
  if (path.empty()) return true;
  // Only a regular file: a FIFO there would hold the game before its first frame.
  const RegularFile opened = OpenRegularFile(path, O_WRONLY | O_APPEND | O_CREAT);
  if (opened.Opened()) {
    state.file = ::fdopen(opened.fd, "a");
    // A failed fdopen does not take over the descriptor, so it is closed here; after success
    // fclose closes both.
    if (state.file == nullptr) ::close(opened.fd);
  }
  if (state.file == nullptr) {
    std::fprintf(stderr, "[warning] cannot open log file: %s\n", opened.Describe(path).c_str());
    return false;
  }
  return true;
}

void Log::SetStderrEnabled(bool enabled) { State().toStderr = enabled; }

std::uint64_t Log::AddSink(Sink sink) {
  LogState& state = State();
  // Ids start at 1 and only rise, so removing a sink never frees its id for another.
  const std::uint64_t id = state.nextSinkId++;
  state.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(std::uint64_t id) {
  std::erase_if(State().sinks, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
