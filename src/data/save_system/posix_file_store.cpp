#include "data/save_system/posix_file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace SaveSystem {

namespace {

std::string Describe(const std::string& action, const std::string& path, int error) {
  return action + " " + path + ": " + std::strerror(error);
}

// Closes on every way out, so an early return cannot leak the descriptor.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : _fd(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (_fd >= 0) ::close(_fd);
  }
  int Get() const { return _fd; }
  bool IsOpen() const { return _fd >= 0; }
  void Reset(int fd) {
    if (_fd >= 0) ::close(_fd);
    _fd = fd;
  }
  // Close reports what a delayed write-back failed with (some file systems only tell there).
  int Close() {
    const int result = ::close(_fd);
    _fd = -1;
    return result;
  }

 private:
  int _fd;
};

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// From the start of the file, whatever it held before.
std::string WriteAllAt(int fd, std::span<const std::uint8_t> bytes, const std::string& path) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::pwrite(fd, bytes.data() + written, bytes.size() - written, static_cast<off_t>(written));
    if (count < 0) {
      if (errno == EINTR) continue;
      return Describe("cannot write", path, errno);
    }
    written += static_cast<std::size_t>(count);
  }
  return {};
}

// Opens the second file for writing in place, creating it when there is none. A name that is not a plain
// file of its own (a link into some other file, a symbolic link) is replaced by a new file rather than
// written through.
std::string OpenSpare(const std::string& spare, FileDescriptor& file, std::uint64_t& size) {
  file.Reset(::open(spare.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (file.IsOpen()) {
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) return Describe("cannot inspect", spare, errno);
    if (S_ISREG(info.st_mode) && info.st_nlink == 1) {
      size = static_cast<std::uint64_t>(info.st_size);
      return {};
    }
    file.Reset(-1);
  } else if (errno != ELOOP) {
    return Describe("cannot create", spare, errno);
  }
  if (::unlink(spare.c_str()) != 0 && errno != ENOENT) return Describe("cannot create", spare, errno);
  file.Reset(::open(spare.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (!file.IsOpen()) return Describe("cannot create", spare, errno);
  size = 0;
  return {};
}

// How file systems (and kernels) without RENAME_EXCHANGE answer it.
bool RefusesExchange(int error) {
  return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP || error == EXDEV;
}

std::string SyncDirectory(const std::string& directory) {
  FileDescriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.IsOpen()) return Describe("cannot open", directory, errno);
  // Some file systems cannot sync a directory at all; they keep the rename as well as they can.
  if (::fsync(dir.Get()) != 0 && errno != EINVAL && errno != ENOTSUP) return Describe("cannot flush", directory, errno);
  return {};
}

}  // namespace

FileReadResult PosixFileStore::Read(const std::string& path) {
  FileReadResult result;
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.IsOpen()) {
    if (errno == ENOENT) {
      result.status = FileReadResult::Status::Missing;
    } else {
      result.status = FileReadResult::Status::Failed;
      result.error = Describe("cannot open", path, errno);
    }
    return result;
  }
  result.status = FileReadResult::Status::Failed;
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) {
    result.error = Describe("cannot inspect", path, errno);
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.error = path + " is not a regular file";
    return result;
  }
  if (static_cast<std::uint64_t>(info.st_size) > MaxReadSize) {
    result.error = path + " is larger than any save (" + std::to_string(info.st_size) + " bytes)";
    return result;
  }
  result.bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < result.bytes.size()) {
    const ssize_t count = ::read(file.Get(), result.bytes.data() + done, result.bytes.size() - done);
    if (count < 0) {
      if (errno == EINTR) continue;
      result.error = Describe("cannot read", path, errno);
      result.bytes.clear();
      return result;
    }
    if (count == 0) break;  // shrank while we read: take what is there
    done += static_cast<std::size_t>(count);
  }
  result.bytes.resize(done);
  result.status = FileReadResult::Status::Read;
  return result;
}

PosixFileStore::PosixFileStore(ExchangeFunction exchange) : _exchange(exchange) {}

int PosixFileStore::ExchangeNames(const char* first, const char* second) {
  return ::renameat2(AT_FDCWD, first, AT_FDCWD, second, RENAME_EXCHANGE);
}

const std::string& PosixFileStore::SparePathFor(const std::string& path) {
  if (_sparePath.empty() || _sparePathOf != path) {
    _sparePathOf = path;
    _sparePath = path + ".tmp";
  }
  return _sparePath;
}

std::string PosixFileStore::Replace(const std::string& path, std::span<const std::uint8_t> bytes, Durability durability) {
  if (_exchangeRefused) return ReplaceByRename(path, bytes, durability);
  return ReplaceByExchange(path, bytes, durability);
}

std::string PosixFileStore::ReplaceByExchange(const std::string& path, std::span<const std::uint8_t> bytes,
                                              Durability durability) {
  const std::string& spare = SparePathFor(path);
  FileDescriptor file(-1);
  std::uint64_t spareSize = 0;
  std::string error = OpenSpare(spare, file, spareSize);
  if (!error.empty()) return error;

  // Rewritten in place at the same length, the file's blocks stay where they are: a power cut leaves
  // in them the old content or the new (a save fits in one block). A new length (or a new file) is
  // flushed before its name can point at it, or the target could end up with the length of one content
  // and the bytes of another, or with none at all.
  const bool sameLength = spareSize == bytes.size();
  error = WriteAllAt(file.Get(), bytes, spare);
  if (error.empty() && !sameLength && ::ftruncate(file.Get(), static_cast<off_t>(bytes.size())) != 0) {
    error = Describe("cannot resize", spare, errno);
  }
  if (error.empty()) {
    if (durability == Durability::Durable) {
      if (::fsync(file.Get()) != 0) error = Describe("cannot flush", spare, errno);
    } else if (!sameLength && ::fdatasync(file.Get()) != 0) {
      error = Describe("cannot flush", spare, errno);
    }
  }
  if (file.Close() != 0 && error.empty()) error = Describe("cannot close", spare, errno);
  if (error.empty()) error = PutInPlace(spare, path);
  if (!error.empty()) {
    // The target is untouched; a half-written second file helps nobody.
    ::unlink(spare.c_str());
    return error;
  }
  if (durability == Durability::Durable) return SyncDirectory(DirectoryOf(path));
  return {};
}

std::string PosixFileStore::PutInPlace(const std::string& spare, const std::string& path) {
  struct stat target {};
  if (::lstat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode)) {
    if (_exchange(spare.c_str(), path.c_str()) == 0) return {};
    if (!RefusesExchange(errno)) return Describe("cannot exchange " + spare + " with", path, errno);
    _exchangeRefused = true;
  }
  // No file there yet, a file system without the exchange, or something that is no file of ours (a
  // directory stays and fails the rename; a symbolic link is replaced, not followed).
  if (::rename(spare.c_str(), path.c_str()) != 0) return Describe("cannot rename " + spare + " to", path, errno);
  return {};
}

std::string PosixFileStore::ReplaceByRename(const std::string& path, std::span<const std::uint8_t> bytes,
                                            Durability durability) {
  const std::string& temporary = SparePathFor(path);
  FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!file.IsOpen()) return Describe("cannot create", temporary, errno);

  std::string error = WriteAllAt(file.Get(), bytes, temporary);
  if (error.empty() && durability == Durability::Durable && ::fsync(file.Get()) != 0) {
    error = Describe("cannot flush", temporary, errno);
  }
  if (file.Close() != 0 && error.empty()) error = Describe("cannot close", temporary, errno);
  if (error.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) {
    error = Describe("cannot rename " + temporary + " to", path, errno);
  }
  if (!error.empty()) {
    // The target is untouched; a half-written temporary file helps nobody.
    ::unlink(temporary.c_str());
    return error;
  }
  if (durability == Durability::Durable) return SyncDirectory(DirectoryOf(path));
  return {};
}

std::string PosixFileStore::Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return Describe("cannot rename " + from + " to", to, errno);
  return {};
}

}  // namespace SaveSystem
