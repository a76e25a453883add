#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The player's key-value preferences (settings that must outlive a lost or reset save), kept in one JSON
// file: an object whose values are integers (Int32), floats or strings.
//
// The file is read once, when the store is made. A missing file is a fresh install and reads as empty.
// A damaged or unreadable file reads as empty too, with a warning, and is moved aside to
// "<file>.unreadable" so nothing the player had is destroyed by the next Save().
//
// Changes stay in memory until Save(), which replaces the file atomically (temporary file in the same
// folder, flushed to disk, renamed over the old one): a crash leaves either the old or the new file.
// Main thread only.
class PreferencesStore {
 public:
  explicit PreferencesStore(std::string filePath);

  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;

  // A key holding another type reads as the default, as if absent.
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  // Setting a key replaces whatever it held, of any type.
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every key to the file. A failure is logged as an error and returns false; the values stay
  // in memory, so a later Save() can still succeed.
  bool Save();

  const std::string& FilePath() const { return _filePath; }
  // How many times the file has been written successfully (lets callers and tests see disk traffic).
  int SaveCount() const { return _saveCount; }

 private:
  using Value = std::variant<int32_t, float, std::string>;

  void Load();
  void SetAside(std::string_view reason);
  std::string Serialise() const;

  std::string _filePath;
  std::map<std::string, Value, std::less<>> _values;
  int _saveCount = 0;
};

}  // namespace engine
