#pragma once

#include <cstddef>

#include "data/save_system/i_file_store.h"

namespace SaveSystem {

// Files on a POSIX file system. Replace writes a temporary file beside the target ("<path>.tmp") and
// renames it over the target, so a crash or a full disk never leaves a half-written file in its place.
class PosixFileStore final : public IFileStore {
 public:
  // Anything bigger is no save of ours; it is refused rather than read into memory.
  static constexpr std::size_t MaxReadSize = std::size_t{16} << 20;

  FileReadResult Read(const std::string& path) override;
  std::string Replace(const std::string& path, std::span<const std::uint8_t> bytes, Durability durability) override;
  std::string Rename(const std::string& from, const std::string& to) override;
};

}  // namespace SaveSystem
