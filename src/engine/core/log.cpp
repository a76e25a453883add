#include "engine/core/log.h"

#include "engine/core/file_tail.h"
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
  std::string path;
  std::uintmax_t fileBytes = 0;  // what the file holds, as far as this process wrote it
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

int WriteLine(std::FILE* out, LogLevel level, std::string_view message) {
  const int written = std::fprintf(out, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()), message.data());
  std::fflush(out);
  return written;
}

// Opens the log file for appending, after cutting it down to its newest part when it grew too long.
bool OpenLogFile(LogState& state) {
  state.fileBytes = KeepNewestPart(state.path, Log::MaxFileBytes, Log::KeptFileBytes);
  // A file that could not be cut is tried again only after as much again, not at every line.
  if (state.fileBytes > Log::MaxFileBytes) state.fileBytes = 0;
  // Only a regular file: a FIFO there would hold the game before its first frame.
  const RegularFile opened = OpenRegularFile(state.path, O_WRONLY | O_APPEND | O_CREAT);
  if (opened.Opened()) {
    state.file = ::fdopen(opened.fd, "a");
    if (state.file == nullptr) ::close(opened.fd);
  }
  if (state.file == nullptr) {
    std::fprintf(stderr, "[warning] cannot open log file: %s\n", opened.Describe(state.path).c_str());
    return false;
  }
  return true;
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
  if (state.file != nullptr) {
    const int written = WriteLine(state.file, level, message);
    if (written > 0) state.fileBytes += static_cast<std::uintmax_t>(written);
    if (state.fileBytes > Log::MaxFileBytes) {
      // A long session (a browser tab left open for days) keeps the newest part only.
      std::fclose(state.file);
      state.file = nullptr;
      OpenLogFile(state);
    }
  }
  if (state.writing) return;
  state.writing = true;
  // Indexed: a sink may add or remove sinks.
  for (std::size_t i = 0; i < state.sinks.size(); ++i) {
    Sink sink = state.sinks[i].second;
    sink(level, message);
  }
  state.writing = false;
}

bool Log::SetFile(const std::string& path) {
  LogState& state = State();
  if (state.file != nullptr) {
    std::fclose(state.file);
    state.file = nullptr;
  }
  state.path = path;
  if (path.empty()) return true;
  return OpenLogFile(state);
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
