#pragma once

#include <string>

namespace support {

// A fresh, empty directory under the system's temporary directory, removed with everything in it when
// this object ends. For tests that need a data directory or files of their own.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Absolute, without a trailing slash.
  const std::string& Path() const { return _path; }
  // Path() + "/" + name.
  std::string File(const std::string& name) const { return _path + "/" + name; }

 private:
  std::string _path;
};

}  // namespace support
