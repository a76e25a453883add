#include "data/save_system/posix_file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/core/regular_file.h"

namespace SaveSystem {

namespace {

std::string Describe(const std::string& action, const std::string& path, int error) {
  return action + " " + path + ": " + std::strerror(error);
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// How file systems (and kernels) without RENAME_EXCHANGE answer it.
bool RefusesExchange(int error) {
  return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP || error == EXDEV;
}

// Keeps errno across the observer's look after a call, which may itself touch errno.
struct CallResult {
  long value;
  int error;
  bool Failed() const { return value < 0; }
};

template <class Call>
CallResult Capture(Call call) {
  errno = 0;
  const long value = static_cast<long>(call());
  return {value, errno};
}

// The browser's file system lives in the page's memory, where a call costs next to nothing, and its
// exchange is three renames: nothing to gain there from open files.
#if defined(__EMSCRIPTEN__)
constexpr bool KeepsFilesOpen = false;
#else
constexpr bool KeepsFilesOpen = true;
#endif

// A kept file still holds the only name its content has: not removed, renamed over or linked elsewhere.
bool IsSoleNameOfFile(int fd, std::uint64_t& size) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1) return false;
  size = static_cast<std::uint64_t>(info.st_size);
  return true;
}

}  // namespace

PosixFileStore::PosixFileStore(ExchangeFunction exchange, IFileOperationObserver* observer)
    : _exchange(exchange), _observer(observer) {}

PosixFileStore::~PosixFileStore() { ForgetKeptFiles(); }

void PosixFileStore::ForgetKeptFiles() {
  if (_keptTargetFd >= 0) ::close(_keptTargetFd);
  if (_keptSpareFd >= 0) ::close(_keptSpareFd);
  _keptTargetFd = -1;
  _keptSpareFd = -1;
  _keptPath.clear();
}

// After a replace by exchange the long way: both names hold files of ours, opened now for the next one.
void PosixFileStore::KeepFiles(const std::string& path, const std::string& spare) {
  ForgetKeptFiles();
  if (!KeepsFilesOpen) return;
  engine::RegularFile target = Traced(FileOperation::Open, path, [&] { return engine::OpenRegularFile(path, O_WRONLY | O_NOFOLLOW); });
  engine::RegularFile second = Traced(FileOperation::Open, spare, [&] { return engine::OpenRegularFile(spare, O_WRONLY | O_NOFOLLOW); });
  std::uint64_t ignored = 0;
  if (target.Opened() && second.Opened() && IsSoleNameOfFile(target.fd, ignored) && IsSoleNameOfFile(second.fd, ignored)) {
    _keptPath = path;
    _keptTargetFd = target.fd;
    _keptSpareFd = second.fd;
    return;
  }
  if (target.Opened()) ::close(target.fd);
  if (second.Opened()) ::close(second.fd);
}

int PosixFileStore::ExchangeNames(const char* first, const char* second) {
#if defined(RENAME_EXCHANGE)
  return ::renameat2(AT_FDCWD, first, AT_FDCWD, second, RENAME_EXCHANGE);
#elif defined(__EMSCRIPTEN__)
  // The browser's file system has no exchange call; three renames make one there, and as one step: the
  // page's storage takes its copy of the folder between frames, never in the middle of a call.
  const std::string parked = std::string(second) + ".exchanging";
  if (::rename(second, parked.c_str()) != 0) return -1;
  if (::rename(first, second) != 0) {
    const int error = errno;
    ::rename(parked.c_str(), second);
    errno = error;
    return -1;
  }
  return ::rename(parked.c_str(), first);
#else
  // A system without the call answers as an old kernel would: the store then replaces by rename.
  (void)first;
  (void)second;
  errno = ENOSYS;
  return -1;
#endif
}

int PosixFileStore::CloseFile(int& fd, const std::string& path) {
  if (fd < 0) return 0;
  const int toClose = fd;
  fd = -1;
  // Close reports what a delayed write-back failed with (some file systems only tell there).
  const CallResult result = Traced(FileOperation::Close, path, [&] { return Capture([&] { return ::close(toClose); }); });
  errno = result.error;
  return static_cast<int>(result.value);
}

void PosixFileStore::Unlink(const std::string& path) {
  Traced(FileOperation::Unlink, path, [&] { return ::unlink(path.c_str()); });
}

FileReadResult PosixFileStore::Read(const std::string& path) {
  FileReadResult result;
  // Only a regular file, opened without waiting: a FIFO there would hold the start for ever.
  const engine::RegularFile opened = Traced(FileOperation::Open, path, [&] { return engine::OpenRegularFile(path, O_RDONLY); });
  if (!opened.Opened()) {
    result.status = opened.status == engine::RegularFile::Status::Missing ? FileReadResult::Status::Missing
                                                                           : FileReadResult::Status::Failed;
    if (result.status == FileReadResult::Status::Failed) result.error = opened.Describe(path);
    return result;
  }
  int fd = opened.fd;
  result.status = FileReadResult::Status::Failed;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    result.error = Describe("cannot inspect", path, errno);
  } else if (static_cast<std::uint64_t>(info.st_size) > MaxReadSize) {
    result.error = path + " is larger than any save (" + std::to_string(info.st_size) + " bytes)";
  } else {
    result.bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < result.bytes.size()) {
      const CallResult count = Traced(FileOperation::Read, path, [&] {
        return Capture([&] { return ::read(fd, result.bytes.data() + done, result.bytes.size() - done); });
      });
      if (count.Failed()) {
        if (count.error == EINTR) continue;
        result.error = Describe("cannot read", path, count.error);
        break;
      }
      if (count.value == 0) break;  // shrank while we read: take what is there
      done += static_cast<std::size_t>(count.value);
    }
    if (result.error.empty()) {
      result.bytes.resize(done);
      result.status = FileReadResult::Status::Read;
    } else {
      result.bytes.clear();
    }
  }
  CloseFile(fd, path);
  return result;
}

const std::string& PosixFileStore::SparePathFor(const std::string& path) {
  if (_sparePath.empty() || _sparePathOf != path) {
    _sparePathOf = path;
    _sparePath = path + ".tmp";
  }
  return _sparePath;
}

// From the start of the file, whatever it held before.
std::string PosixFileStore::WriteAllAt(int fd, std::span<const std::uint8_t> bytes, const std::string& path) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const CallResult count = Traced(FileOperation::Write, path, [&] {
      return Capture([&] {
        return ::pwrite(fd, bytes.data() + written, bytes.size() - written, static_cast<off_t>(written));
      });
    });
    if (count.Failed()) {
      if (count.error == EINTR) continue;
      return Describe("cannot write", path, count.error);
    }
    written += static_cast<std::size_t>(count.value);
  }
  return {};
}

// Opens the second file for writing in place, creating it when there is none. A name that is not a plain
// file of its own (a link into some other file, a symbolic link, a FIFO or anything else that is no
// regular file) is replaced by a new file rather than written through.
std::string PosixFileStore::OpenSpare(const std::string& spare, int& fd, std::uint64_t& size) {
  engine::RegularFile opened = Traced(FileOperation::Open, spare, [&] {
    return engine::OpenRegularFile(spare, O_WRONLY | O_CREAT | O_NOFOLLOW);
  });
  if (opened.Opened()) {
    struct stat info {};
    if (::fstat(opened.fd, &info) != 0) {
      const int error = errno;
      CloseFile(opened.fd, spare);
      return Describe("cannot inspect", spare, error);
    }
    if (info.st_nlink == 1) {
      fd = opened.fd;
      size = static_cast<std::uint64_t>(info.st_size);
      return {};
    }
    CloseFile(opened.fd, spare);
  } else if (opened.status != engine::RegularFile::Status::NotRegular && opened.error != ELOOP) {
    return Describe("cannot create", spare, opened.error);
  }
  const CallResult removed = Traced(FileOperation::Unlink, spare, [&] { return Capture([&] { return ::unlink(spare.c_str()); }); });
  if (removed.Failed() && removed.error != ENOENT) return Describe("cannot create", spare, removed.error);
  opened = Traced(FileOperation::Open, spare, [&] {
    return engine::OpenRegularFile(spare, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
  });
  if (!opened.Opened()) return Describe("cannot create", spare, opened.error != 0 ? opened.error : EEXIST);
  fd = opened.fd;
  size = 0;
  return {};
}

std::string PosixFileStore::SyncDirectory(const std::string& directory) {
  const int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return Describe("cannot open", directory, errno);
  const CallResult synced = Traced(FileOperation::Flush, directory, [&] { return Capture([&] { return ::fsync(dir); }); });
  ::close(dir);
  // Some file systems cannot sync a directory at all; they keep the rename as well as they can.
  if (synced.Failed() && synced.error != EINVAL && synced.error != ENOTSUP) {
    return Describe("cannot flush", directory, synced.error);
  }
  return {};
}

std::string PosixFileStore::Replace(const std::string& path, std::span<const std::uint8_t> bytes, Durability durability) {
  if (_exchangeRefused) return ReplaceByRename(path, bytes, durability);
  return ReplaceByExchange(path, bytes, durability);
}

std::string PosixFileStore::ReplaceByExchange(const std::string& path, std::span<const std::uint8_t> bytes,
                                              Durability durability) {
  std::string error;
  if (_keptPath == path && ReplaceThroughKeptFiles(path, bytes, durability, error)) return error;

  const std::string& spare = SparePathFor(path);
  int fd = -1;
  std::uint64_t spareSize = 0;
  error = OpenSpare(spare, fd, spareSize);
  if (!error.empty()) return error;
  error = WriteSpare(fd, spareSize, bytes, durability, spare);
  if (CloseFile(fd, spare) != 0 && error.empty()) error = Describe("cannot close", spare, errno);
  if (error.empty()) error = PutInPlace(spare, path);
  if (!error.empty()) {
    // The target is untouched; a half-written second file helps nobody.
    Unlink(spare);
    return error;
  }
  if (durability == Durability::Durable) error = SyncDirectory(DirectoryOf(path));
  // Exchanged (not renamed into a place that was empty): both names now hold our files.
  if (error.empty() && !_exchangeRefused) KeepFiles(path, spare);
  return error;
}

bool PosixFileStore::ReplaceThroughKeptFiles(const std::string& path, std::span<const std::uint8_t> bytes,
                                             Durability durability, std::string& error) {
  std::uint64_t spareSize = 0;
  std::uint64_t targetSize = 0;
  if (!IsSoleNameOfFile(_keptSpareFd, spareSize) || !IsSoleNameOfFile(_keptTargetFd, targetSize)) {
    ForgetKeptFiles();
    return false;
  }
  const std::string& spare = SparePathFor(path);
  error = WriteSpare(_keptSpareFd, spareSize, bytes, durability, spare);
  if (error.empty()) error = PutInPlace(spare, path, true);
  if (!error.empty()) {
    ForgetKeptFiles();
    Unlink(spare);
    return true;
  }
  if (_exchangeRefused) {
    // Renamed over the target after all: the second name is gone, and with it what was kept.
    ForgetKeptFiles();
  } else {
    std::swap(_keptTargetFd, _keptSpareFd);
  }
  if (durability == Durability::Durable) error = SyncDirectory(DirectoryOf(path));
  if (!error.empty()) ForgetKeptFiles();
  return true;
}

// Writes the second file whole, from its start, whatever it held before.
std::string PosixFileStore::WriteSpare(int fd, std::uint64_t spareSize, std::span<const std::uint8_t> bytes,
                                       Durability durability, const std::string& spare) {
  // Rewritten in place at the same length, the file's blocks stay where they are: a power cut leaves
  // in them the old content or the new (a save fits in one block). A new length (or a new file) is
  // flushed before its name can point at it, or the target could end up with the length of one content
  // and the bytes of another, or with none at all.
  const bool sameLength = spareSize == bytes.size();
  std::string error = WriteAllAt(fd, bytes, spare);
  if (error.empty() && !sameLength) {
    const CallResult resized = Traced(FileOperation::Resize, spare, [&] {
      return Capture([&] { return ::ftruncate(fd, static_cast<off_t>(bytes.size())); });
    });
    if (resized.Failed()) error = Describe("cannot resize", spare, resized.error);
  }
  if (error.empty() && (durability == Durability::Durable || !sameLength)) {
    const CallResult flushed = Traced(FileOperation::Flush, spare, [&] {
      return Capture([&] { return durability == Durability::Durable ? ::fsync(fd) : ::fdatasync(fd); });
    });
    if (flushed.Failed()) error = Describe("cannot flush", spare, flushed.error);
  }
  return error;
}

std::string PosixFileStore::PutInPlace(const std::string& spare, const std::string& path, bool targetIsFile) {
  struct stat target {};
  if (targetIsFile || (::lstat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode))) {
    const CallResult exchanged = Traced(FileOperation::Exchange, path, [&] {
      return Capture([&] { return _exchange(spare.c_str(), path.c_str()); });
    });
    if (!exchanged.Failed()) return {};
    if (!RefusesExchange(exchanged.error)) return Describe("cannot exchange " + spare + " with", path, exchanged.error);
    _exchangeRefused = true;
  }
  // No file there yet, a file system without the exchange, or something that is no file of ours (a
  // directory stays and fails the rename; a symbolic link is replaced, not followed).
  const CallResult renamed = Traced(FileOperation::Rename, path, [&] {
    return Capture([&] { return ::rename(spare.c_str(), path.c_str()); });
  });
  if (renamed.Failed()) return Describe("cannot rename " + spare + " to", path, renamed.error);
  return {};
}

std::string PosixFileStore::ReplaceByRename(const std::string& path, std::span<const std::uint8_t> bytes,
                                            Durability durability) {
  const std::string& temporary = SparePathFor(path);
  int fd = -1;
  std::uint64_t size = 0;
  std::string error = OpenSpare(temporary, fd, size);
  if (!error.empty()) return error;

  error = WriteAllAt(fd, bytes, temporary);
  if (error.empty() && size != bytes.size()) {
    const CallResult resized = Traced(FileOperation::Resize, temporary, [&] {
      return Capture([&] { return ::ftruncate(fd, static_cast<off_t>(bytes.size())); });
    });
    if (resized.Failed()) error = Describe("cannot resize", temporary, resized.error);
  }
  if (error.empty() && durability == Durability::Durable) {
    const CallResult flushed = Traced(FileOperation::Flush, temporary, [&] { return Capture([&] { return ::fsync(fd); }); });
    if (flushed.Failed()) error = Describe("cannot flush", temporary, flushed.error);
  }
  if (CloseFile(fd, temporary) != 0 && error.empty()) error = Describe("cannot close", temporary, errno);
  if (error.empty()) {
    const CallResult renamed = Traced(FileOperation::Rename, path, [&] {
      return Capture([&] { return ::rename(temporary.c_str(), path.c_str()); });
    });
    if (renamed.Failed()) error = Describe("cannot rename " + temporary + " to", path, renamed.error);
  }
  if (!error.empty()) {
    // The target is untouched; a half-written temporary file helps nobody.
    Unlink(temporary);
    return error;
  }
  if (durability == Durability::Durable) return SyncDirectory(DirectoryOf(path));
  return {};
}

std::string PosixFileStore::Rename(const std::string& from, const std::string& to) {
  // Names move: what the kept files stand for is looked up again at the next replace.
  ForgetKeptFiles();
  const CallResult renamed = Traced(FileOperation::Rename, to, [&] {
    return Capture([&] { return ::rename(from.c_str(), to.c_str()); });
  });
  if (renamed.Failed()) return Describe("cannot rename " + from + " to", to, renamed.error);
  return {};
}

}  // namespace SaveSystem
