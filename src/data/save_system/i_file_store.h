#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/save_system/durability.h"

namespace SaveSystem {

struct FileReadResult {
  enum class Status { Read, Missing, Failed };
  Status status = Status::Missing;
  std::vector<std::uint8_t> bytes;  // when Read
  std::string error;                // when Failed
};

// The few file operations the save system needs; tests put a failing store in its place.
// Failures come back as text (empty when the operation worked), never as exceptions.
class IFileStore {
 public:
  virtual ~IFileStore() = default;

  virtual FileReadResult Read(const std::string& path) = 0;
  // Replaces the file with the bytes so that at any moment the file holds either its old content or the
  // new one; on failure the old content is left as it was.
  virtual std::string Replace(const std::string& path, std::span<const std::uint8_t> bytes, Durability durability) = 0;
  // Moves a file to a new name, replacing whatever had that name.
  virtual std::string Rename(const std::string& from, const std::string& to) = 0;
  // Where a store that keeps the content a Replace displaced keeps it; empty when it keeps none.
  virtual std::string PreviousContentPath(const std::string& /*path*/) const { return {}; }
};

}  // namespace SaveSystem
