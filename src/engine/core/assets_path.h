#pragma once

#include <string>
#include <string_view>

namespace engine {

// Where the game's read-only data (scenes, prefabs, localisation) lives. Looked up once, in order:
//   1. a directory set with SetAssetsDirectory (tests, tools);
//   2. the environment variable TT_ASSETS_DIR;
//   3. `assets/` beside the running executable, or `../share/tokentown/assets` from it (an install);
//   4. `assets/` of the source tree the program was built from (TT_SOURCE_DIR), for runs from a build dir.
// Returned without a trailing slash; empty when none of them exists (logged once as an error).
const std::string& AssetsDirectory();

// Overrides the lookup; an empty path goes back to it.
void SetAssetsDirectory(std::string directory);

// AssetsDirectory() + "/" + relative.
std::string AssetPath(std::string_view relative);

// A name that may be used as a file name below the assets directory: letters, digits, '_', '-', '.' and
// '/' between non-empty segments, no segment "." or "..", not absolute. Scene and prefab names from
// files or callers go through this before they become paths, so none can reach outside the assets.
bool IsSafeAssetName(std::string_view name);

}  // namespace engine
