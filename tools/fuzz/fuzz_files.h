#pragma once

// What the file-reading fuzz targets share: a private folder to put each input in as the file a player's
// disk would hold, and a log that stays quiet (every damaged input logs, by design).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace fuzz {

inline const std::string& Folder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/tokentown-fuzz-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (made == nullptr) std::abort();
    engine::Log::SetStderrEnabled(false);
    return std::string(made);
  }();
  return folder;
}

inline void WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}

}  // namespace fuzz
