#pragma once

#include <string>

namespace engine {

// Where the game keeps its files. The data directory follows XDG: $XDG_DATA_HOME/tokentown, by default
// ~/.local/share/tokentown; preferences go to $XDG_CONFIG_HOME/tokentown (~/.config/tokentown), except
// when the data directory is given explicitly: then they stay beside the data, in that same directory,
// so a run with --data-dir touches nothing else. Relative XDG values are ignored, as XDG requires.
std::string DefaultDataDirectory();
std::string DefaultPreferencesDirectory();

// The value of `--data-dir DIR` or `--data-dir=DIR` on a command line; empty when absent.
// A later occurrence wins.
std::string ParseDataDirArgument(int argc, const char* const* argv);

// Creates the directory and its parents if missing; false (logged) when that fails.
bool EnsureDirectory(const std::string& path);

}  // namespace engine
