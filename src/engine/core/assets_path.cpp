/*
 * Finds the assets directory, remembers the result and builds paths below it. AssetsDirectory runs
 * the search when nothing is stored, and SetAssetsDirectory replaces or clears the stored value.
 * IsSafeAssetName is a separate check that AssetPath does not make itself.
 */
#include "engine/core/assets_path.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Holds a directory set by a caller as well as one found by the search. No value means not
// searched yet; an empty string means the search failed, and is kept so it does not run again.
std::optional<std::string>& Override() {
  static std::optional<std::string> directory;
  return directory;
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool IsDirectory(const fs::path& path) {
  // With an error code the query does not throw; a path that cannot be examined counts as no
  // directory.
  std::error_code error;
  return fs::is_directory(path, error);
}

std::string FindAssets() {
  if (const char* fromEnvironment = std::getenv("TT_ASSETS_DIR"); fromEnvironment != nullptr && fromEnvironment[0] != '\0') {
    if (IsDirectory(fromEnvironment)) return WithoutTrailingSlash(fromEnvironment);
    Log::Warning(std::string("TT_ASSETS_DIR is not a directory: ") + fromEnvironment + "; looking elsewhere");
  }
  std::error_code error;
  // On Linux this link names the running program. For /opt/game/bin/app the candidates are
  // /opt/game/bin/assets, then /opt/game/share/tokentown/assets.
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    const fs::path beside = executable.parent_path() / "assets";
    if (IsDirectory(beside)) return beside.string();
    const fs::path installed = executable.parent_path().parent_path() / "share" / "tokentown" / "assets";
    if (IsDirectory(installed)) return installed.string();
  }
#ifdef TT_SOURCE_DIR
  const fs::path source = fs::path(TT_SOURCE_DIR) / "assets";
  if (IsDirectory(source)) return source.string();
#endif
  Log::Error("No assets directory found (set TT_ASSETS_DIR)");
  return {};
}

}  // namespace

const std::string& AssetsDirectory() {
  if (!Override()) Override() = FindAssets();
  return *Override();
}

void SetAssetsDirectory(std::string directory) {
  if (directory.empty()) {
    // The next AssetsDirectory call searches again. References it returned earlier refer to the
    // string destroyed here.
    Override().reset();
  } else {
    Override() = WithoutTrailingSlash(std::move(directory));
  }
}

std::string AssetPath(std::string_view relative) {
  std::string path = AssetsDirectory();
  path.push_back('/');
  path.append(relative);
  return path;
}

bool IsSafeAssetName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  std::size_t segmentStart = 0;
  // Runs one step past the last character so the final segment is checked too. In "a/../b" the
  // slash at index 4 closes the segment "..", which is refused; "a..b" passes.
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '/') {
      const std::string_view segment = name.substr(segmentStart, i - segmentStart);
      if (segment.empty() || segment == "." || segment == "..") return false;
      segmentStart = i + 1;
      continue;
    }
    const char c = name[i];
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                         c == '-' || c == '.';
    if (!allowed) return false;
  }
  return true;
}

}  // namespace engine
