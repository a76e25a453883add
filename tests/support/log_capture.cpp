/*
 * Registers a sink with the engine log, keeps each line with its level, and answers questions
 * about the kept lines until it is destroyed.
 */
#include "log_capture.h"

namespace support {

// The sink holds this object's address, so the object must stay where it is. The text is copied
// because a string_view does not own its characters.
LogCapture::LogCapture()
    : _sinkId(engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
        _lines.push_back(Line{level, std::string(text)});
      })) {}

// Without this the log would go on calling into a destroyed object.
LogCapture::~LogCapture() { engine::Log::RemoveSink(_sinkId); }

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> texts;
  for (const Line& line : _lines) texts.push_back(line.text);
  return texts;
}

std::vector<std::string> LogCapture::Texts(engine::LogLevel level) const {
  std::vector<std::string> texts;
  for (const Line& line : _lines) {
    if (line.level == level) texts.push_back(line.text);
  }
  return texts;
}

bool LogCapture::Has(engine::LogLevel level, std::string_view text) const {
  for (const Line& line : _lines) {
    if (line.level == level && line.text == text) return true;
  }
  return false;
}

// An empty part is found in any text, so it matches every line of that level.
bool LogCapture::HasContaining(engine::LogLevel level, std::string_view part) const {
  for (const Line& line : _lines) {
    if (line.level == level && line.text.find(part) != std::string::npos) return true;
  }
  return false;
}

int LogCapture::Count(engine::LogLevel level) const {
  int count = 0;
  for (const Line& line : _lines) count += line.level == level ? 1 : 0;
  return count;
}

}  // namespace support
