#include "engine/services/preferences_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Preferences are a few keys; a file far larger than that is no preferences file of ours.
constexpr std::size_t MaxFileSize = std::size_t{1} << 20;

// Opens the temporary file for a new content. Anything there that is not a regular file (a FIFO would
// hold the open for ever) is removed first: the name is ours.
int CreateTemporary(const std::string& path, std::string& error) {
  RegularFile file = OpenRegularFile(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
  if (!file.Opened() && (file.status == RegularFile::Status::NotRegular || file.error == ELOOP)) {
    ::unlink(path.c_str());
    file = OpenRegularFile(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
  }
  if (!file.Opened()) error = file.Describe(path);
  return file.fd;
}

// Writes all bytes to a new file and forces them to disk. Returns an empty text on success, else why not.
std::string WriteDurably(const std::string& path, const std::string& contents) {
  std::string openError;
  const int fd = CreateTemporary(path, openError);
  if (fd < 0) return openError;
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

// Reads the whole file into `text`. Returns what to do with a file that could not be read.
enum class ReadOutcome { Read, Missing, SetAside, Unreadable };

ReadOutcome ReadPreferencesFile(const std::string& path, std::string& text, std::string& why) {
  const RegularFile file = OpenRegularFile(path, O_RDONLY);
  // A path through something that is no folder holds no file either: nothing stored yet.
  if (file.status == RegularFile::Status::Missing || file.error == ENOTDIR) return ReadOutcome::Missing;
  if (file.status == RegularFile::Status::NotRegular) {
    why = "it is not a regular file";
    // A FIFO or a device is moved out of the way; a folder is the player's own and stays where it is.
    struct stat info {};
    const bool folder = ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    return folder ? ReadOutcome::Unreadable : ReadOutcome::SetAside;
  }
  if (!file.Opened()) {
    why = ErrnoText(file.error);
    return ReadOutcome::Unreadable;
  }
  char chunk[4096];
  ReadOutcome outcome = ReadOutcome::Read;
  for (;;) {
    const ssize_t count = ::read(file.fd, chunk, sizeof chunk);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      why = ErrnoText(errno);
      outcome = ReadOutcome::Unreadable;
      break;
    }
    if (count == 0) break;
    text.append(chunk, static_cast<std::size_t>(count));
    if (text.size() > MaxFileSize) {
      why = "it is larger than any preferences file";
      outcome = ReadOutcome::SetAside;
      break;
    }
  }
  ::close(file.fd);
  return outcome;
}

}  // namespace

PreferencesStore::PreferencesStore(std::string filePath) : _filePath(std::move(filePath)) { Load(); }

void PreferencesStore::Load() {
  std::string text;
  std::string why;
  switch (ReadPreferencesFile(_filePath, text, why)) {
    case ReadOutcome::Missing:
      return;  // A fresh install: nothing stored yet.
    case ReadOutcome::SetAside:
      SetAside(why);
      return;
    case ReadOutcome::Unreadable:
      Log::Warning("Preferences file '" + _filePath + "' cannot be read (" + why + "); reading preferences as empty");
      return;
    case ReadOutcome::Read:
      break;
  }

  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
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
