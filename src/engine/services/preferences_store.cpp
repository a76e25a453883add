#include "engine/services/preferences_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Writes all bytes to a new file and forces them to disk. Returns an empty text on success, else why not.
std::string WriteDurably(const std::string& path, const std::string& contents) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot create '" + path + "': " + ErrnoText(errno);
  const char* data = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return "cannot write '" + path + "': " + ErrnoText(error);
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  if (::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    return "cannot flush '" + path + "': " + ErrnoText(error);
  }
  if (::close(fd) != 0) return "cannot close '" + path + "': " + ErrnoText(errno);
  return {};
}

// The rename itself must reach the disk too, or a power cut may bring back the old file.
void SyncDirectory(const fs::path& directory) {
  const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

PreferencesStore::PreferencesStore(std::string filePath) : _filePath(std::move(filePath)) { Load(); }

void PreferencesStore::Load() {
  std::error_code error;
  const fs::file_status status = fs::status(_filePath, error);
  if (!fs::exists(status)) return;  // A fresh install: nothing stored yet.
  if (!fs::is_regular_file(status)) {
    Log::Warning("Preferences file '" + _filePath + "' is not a regular file; reading preferences as empty");
    return;
  }

  std::ifstream in(_filePath, std::ios::binary);
  std::stringstream text;
  if (in.is_open()) text << in.rdbuf();
  if (!in.is_open() || in.bad()) {
    Log::Warning("Preferences file '" + _filePath + "' cannot be read; reading preferences as empty");
    return;
  }

  const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
  if (document.is_discarded()) {
    SetAside("it is not valid JSON");
    return;
  }
  if (!document.is_object()) {
    SetAside("it is not a JSON object");
    return;
  }

  // Keys of a damaged file are not echoed into the log: they are whatever the file holds.
  std::map<std::string, Value, std::less<>> values;
  for (const auto& [key, value] : document.items()) {
    if (value.is_number_unsigned()) {
      const auto integer = value.get<uint64_t>();
      if (integer > uint64_t{INT32_MAX}) {
        SetAside("a value is out of the Int32 range");
        return;
      }
      values.emplace(key, static_cast<int32_t>(integer));
    } else if (value.is_number_integer()) {
      const auto integer = value.get<int64_t>();
      if (integer < INT32_MIN || integer > INT32_MAX) {
        SetAside("a value is out of the Int32 range");
        return;
      }
      values.emplace(key, static_cast<int32_t>(integer));
    } else if (value.is_number_float()) {
      const double number = value.get<double>();
      if (std::fabs(number) > std::numeric_limits<float>::max()) {
        SetAside("a value is out of the float range");
        return;
      }
      values.emplace(key, static_cast<float>(number));
    } else if (value.is_string()) {
      values.emplace(key, value.get<std::string>());
    } else {
      SetAside("a value is neither a number nor a text");
      return;
    }
  }
  _values = std::move(values);
}

void PreferencesStore::SetAside(std::string_view reason) {
  const std::string kept = _filePath + ".unreadable";
  std::error_code error;
  fs::rename(_filePath, kept, error);
  if (error) {
    Log::Warning("Preferences file '" + _filePath + "' is damaged (" + std::string(reason) +
                 "); reading preferences as empty; it could not be kept as '" + kept + "': " + error.message());
    return;
  }
  Log::Warning("Preferences file '" + _filePath + "' is damaged (" + std::string(reason) +
               "); reading preferences as empty and keeping it as '" + kept + "'");
}

int32_t PreferencesStore::GetInt(std::string_view key, int32_t defaultValue) const {
  const auto found = _values.find(key);
  if (found == _values.end()) return defaultValue;
  const auto* value = std::get_if<int32_t>(&found->second);
  return value ? *value : defaultValue;
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto found = _values.find(key);
  if (found == _values.end()) return defaultValue;
  const auto* value = std::get_if<float>(&found->second);
  return value ? *value : defaultValue;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto found = _values.find(key);
  if (found == _values.end()) return std::string(defaultValue);
  const auto* value = std::get_if<std::string>(&found->second);
  return value ? *value : std::string(defaultValue);
}

void PreferencesStore::SetInt(std::string_view key, int32_t value) { _values.insert_or_assign(std::string(key), value); }

void PreferencesStore::SetFloat(std::string_view key, float value) { _values.insert_or_assign(std::string(key), value); }

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
  _values.insert_or_assign(std::string(key), std::string(value));
}

bool PreferencesStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void PreferencesStore::DeleteKey(std::string_view key) {
  const auto found = _values.find(key);
  if (found != _values.end()) _values.erase(found);
}

void PreferencesStore::DeleteAll() { _values.clear(); }

std::string PreferencesStore::Serialise() const {
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [key, value] : _values) {
    if (const auto* integer = std::get_if<int32_t>(&value)) {
      document[key] = *integer;
    } else if (const auto* number = std::get_if<float>(&value)) {
      // JSON has no NaN or infinity; such a float would come back as null and damage the file.
      document[key] = std::isfinite(*number) ? static_cast<double>(*number) : 0.0;
    } else {
      document[key] = std::get<std::string>(value);
    }
  }
  // Keys and texts are the game's own, but replace rather than throw on invalid UTF-8.
  return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool PreferencesStore::Save() {
  const fs::path target(_filePath);
  const fs::path directory = target.parent_path();
  std::error_code error;
  if (!directory.empty()) fs::create_directories(directory, error);
  if (error) {
    Log::Error("Cannot save preferences to '" + _filePath + "': cannot create its folder: " + error.message());
    return false;
  }

  const std::string temporary = _filePath + ".tmp";
  const std::string failure = WriteDurably(temporary, Serialise());
  if (!failure.empty()) {
    ::unlink(temporary.c_str());
    Log::Error("Cannot save preferences to '" + _filePath + "': " + failure);
    return false;
  }
  if (::rename(temporary.c_str(), _filePath.c_str()) != 0) {
    const int renameError = errno;
    ::unlink(temporary.c_str());
    Log::Error("Cannot save preferences to '" + _filePath + "': cannot replace it: " + ErrnoText(renameError));
    return false;
  }
  SyncDirectory(directory);
  ++_saveCount;
  return true;
}

}  // namespace engine
