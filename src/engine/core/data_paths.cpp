/*
 * Works out where data and preferences live from the environment and the command line, and creates
 * a directory on request. Both defaults take the same route: XdgBase picks the base and Join
 * appends the game folder.
 */
#include "engine/core/data_paths.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr std::string_view GameFolder = "tokentown";

// XDG base directories must be absolute; anything else is ignored in favour of the default.
std::string XdgBase(const char* variable, const char* homeRelativeDefault) {
  const char* value = std::getenv(variable);
  if (value != nullptr && value[0] == '/') return value;
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/" + homeRelativeDefault;
  // No home at all (a bare service account): keep the files next to the working directory.
  return ".";
}

// Trailing slashes are dropped first, so "/data//" becomes "/data/tokentown".
std::string Join(std::string base, std::string_view leaf) {
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  base.push_back('/');
  base.append(leaf);
  return base;
}

}  // namespace

std::string DefaultDataDirectory() { return Join(XdgBase("XDG_DATA_HOME", ".local/share"), GameFolder); }

std::string DefaultPreferencesDirectory() { return Join(XdgBase("XDG_CONFIG_HOME", ".config"), GameFolder); }

std::string ParseDataDirArgument(int argc, const char* const* argv) {
  constexpr std::string_view flag = "--data-dir";
  std::string found;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i] != nullptr ? argv[i] : "";
    if (argument == flag) {
      if (i + 1 < argc && argv[i + 1] != nullptr) {
        // Advancing i consumes the value, so a directory that looks like the flag is not parsed as
        // another flag.
        found = argv[++i];
      } else {
        Log::Warning("--data-dir needs a directory; ignored");
      }
    } else if (argument.size() > flag.size() && argument.substr(0, flag.size()) == flag &&
               argument[flag.size()] == '=') {
      // A bare "--data-dir=" gives an empty string, the same result as no flag, and also replaces
      // an earlier value.
      found = std::string(argument.substr(flag.size() + 1));
    }
  }
  return found;
}

bool EnsureDirectory(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  // create_directories returns false without an error when the directory already exists, so its
  // result is ignored and the error code and the path itself decide.
  if (error || !std::filesystem::is_directory(path, error)) {
    Log::Error("Cannot create directory " + path + ": " + (error ? error.message() : "not a directory"));
    return false;
  }
  return true;
}

}  // namespace engine
