#include "engine/services/analytics_client.h"

#include "engine/core/file_tail.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/core/utc_clock.h"

namespace engine {

namespace {

// Length of the well-formed UTF-8 sequence starting at text[i], or 0 when it is not one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  }
  // Overlong forms, surrogates and values past U+10FFFF.
  const unsigned char second = byte(i + 1);
  if (lead == 0xE0 && second < 0xA0) return 0;
  if (lead == 0xED && second > 0x9F) return 0;
  if (lead == 0xF0 && second < 0x90) return 0;
  if (lead == 0xF4 && second > 0x8F) return 0;
  return length;
}

// Parameter values come from game data and display texts; whatever they hold, the line stays valid JSON
// (bytes that are not UTF-8 become U+FFFD).
void AppendJsonString(std::string& out, std::string_view text) {
  out.push_back('"');
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      switch (c) {
        case '"':
          out += "\\\"";
          break;
        case '\\':
          out += "\\\\";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        default:
          if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
          } else {
            out.push_back(static_cast<char>(c));
          }
      }
      ++i;
      continue;
    }
    const std::size_t length = Utf8SequenceLength(text, i);
    if (length == 0) {
      out += "\\ufffd";
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  out.push_back('"');
}

void AppendTime(std::string& out, double seconds) {
  if (!std::isfinite(seconds)) seconds = 0.0;
  char number[64];
  std::snprintf(number, sizeof number, "%.3f", seconds);
  out += number;
}

std::string JoinPath(const std::string& dir, const char* name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

}  // namespace

AnalyticsClient::AnalyticsClient(std::string dataDir) : _filePath(JoinPath(dataDir, FileName)) {}

void AnalyticsClient::ReportEvent(std::string_view name, std::span<const Parameter> parameters) {
  _pending += "{\"time\":";
  AppendTime(_pending, UtcClock().NowSeconds());
  _pending += ",\"name\":";
  AppendJsonString(_pending, name);
  _pending += ",\"params\":[";
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (i > 0) _pending.push_back(',');
    _pending.push_back('[');
    AppendJsonString(_pending, parameters[i].first);
    _pending.push_back(',');
    AppendJsonString(_pending, parameters[i].second);
    _pending.push_back(']');
  }
  _pending += "]}\n";
  if (_pending.size() > MaxPendingBytes) DropOldestPendingLines();
}

bool AnalyticsClient::Flush() {
  if (_pending.empty()) return true;
  // Only a regular file, opened without waiting: a FIFO put there would stop the game at its first event.
  const RegularFile opened = OpenRegularFile(_filePath, O_WRONLY | O_APPEND | O_CREAT);
  std::FILE* file = opened.Opened() ? ::fdopen(opened.fd, "ab") : nullptr;
  if (opened.Opened() && file == nullptr) ::close(opened.fd);
  bool written = false;
  int error = 0;
  if (file != nullptr) {
    const long start = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
    written = std::fwrite(_pending.data(), 1, _pending.size(), file) == _pending.size();
    written = (std::fflush(file) == 0) && written;
    if (!written) {
      error = errno;
      // A half-written line would spoil the file for every reader; the lines are written again later.
      if (start >= 0 && ::ftruncate(::fileno(file), static_cast<off_t>(start)) != 0) {
        Log::Warning("Analytics: cannot cut back a partly written " + _filePath);
      }
    }
    written = (std::fclose(file) == 0) && written;
    // The file keeps its newest part only: it is kept, and in a browser copied, whole.
    if (written && start >= 0 && static_cast<std::uintmax_t>(start) + _pending.size() > MaxFileBytes) {
      KeepNewestPart(_filePath, MaxFileBytes, KeptFileBytes);
    }
  } else {
    error = opened.error;
  }
  if (!written) {
    // Said once per run of failures, not once per event.
    if (!_lastWriteFailed) {
      const std::string why = opened.status == RegularFile::Status::NotRegular
                                  ? std::string("it is not a regular file")
                                  : std::string(std::strerror(error != 0 ? error : EIO));
      Log::Error("Analytics: cannot write " + _filePath + ": " + why + "; events are kept until the next write");
    }
    _lastWriteFailed = true;
    return false;
  }
  if (_lastWriteFailed) Log::Info("Analytics: writing " + _filePath + " again");
  _lastWriteFailed = false;
  _droppedSinceLastWrite = false;
  _pending.clear();
  return true;
}

void AnalyticsClient::DropOldestPendingLines() {
  // Cut well below the cap so a disk that stays full doesn't make every new event move the whole buffer.
  const std::size_t keep = MaxPendingBytes / 4 * 3;
  std::size_t cut = 0;
  while (_pending.size() - cut > keep) {
    const std::size_t end = _pending.find('\n', cut);
    if (end == std::string::npos) {
      cut = _pending.size();
      break;
    }
    cut = end + 1;
  }
  _pending.erase(0, cut);
  if (!_droppedSinceLastWrite) {
    Log::Warning("Analytics: the event buffer is full; the oldest unwritten events are dropped");
  }
  _droppedSinceLastWrite = true;
}

}  // namespace engine
