#pragma once

#include <cstddef>
#include <string>

#include "data/save_system/i_file_store.h"

namespace SaveSystem {

// The system calls through which a store changes (or reads) the disk.
enum class FileOperation { Open, Read, Write, Resize, Flush, Close, Exchange, Rename, Unlink };

// Told of every such call, right before and right after it; tests stop the process at each of these
// points to check that no crash anywhere loses a completed save.
class IFileOperationObserver {
 public:
  virtual ~IFileOperationObserver() = default;
  virtual void Before(FileOperation operation, const std::string& path) = 0;
  virtual void After(FileOperation operation, const std::string& path) = 0;
};

// Files on a POSIX file system.
//
// Replace writes the new content under a second name beside the target ("<path>.tmp") and only then
// puts it in the target's place, so a crash or a full disk never leaves a half-written file there.
// The second file is kept between saves: its content is rewritten in place and the two names are
// swapped atomically (renameat2 RENAME_EXCHANGE), so after a replace "<path>.tmp" holds the content it
// replaced. Creating a new file for every save and renaming it over the old one makes ext4 push the
// data towards the disk on every rename, which costs far more than the write itself. Where the file
// system refuses the exchange, the store goes back to writing a new file and renaming it over the
// target for the rest of its life.
//
// Saves come every few seconds, so the store keeps both files open between replaces by exchange: a
// replace is then two looks at the open files, the write and the exchange (4 system calls, not the 9 of
// opening, checking and closing the second file and looking up the target each time). A look that finds
// either file no longer the only name of its content (removed, replaced, linked) drops them and the
// replace goes the long way; so does anything after a failure, and Rename. Not closing after each write
// gives up what close would report of a delayed write-back; a durable replace still flushes and checks.
class PosixFileStore final : public IFileStore {
 public:
  // Anything bigger is no save of ours; it is refused rather than read into memory.
  static constexpr std::size_t MaxReadSize = std::size_t{16} << 20;

  // Swaps two names of one directory atomically: 0, or -1 with errno set (renameat2's contract).
  using ExchangeFunction = int (*)(const char* first, const char* second);
  static int ExchangeNames(const char* first, const char* second);

  // Tests pass an exchange that fails the way some file systems do, and an observer of every call.
  explicit PosixFileStore(ExchangeFunction exchange = &ExchangeNames, IFileOperationObserver* observer = nullptr);
  ~PosixFileStore() override;
  PosixFileStore(const PosixFileStore&) = delete;
  PosixFileStore& operator=(const PosixFileStore&) = delete;

  FileReadResult Read(const std::string& path) override;
  std::string Replace(const std::string& path, std::span<const std::uint8_t> bytes, Durability durability) override;
  std::string Rename(const std::string& from, const std::string& to) override;
  // "<path>.tmp": after a replace by exchange it holds the content that was replaced.
  std::string PreviousContentPath(const std::string& path) const override { return path + ".tmp"; }

 private:
  std::string ReplaceByExchange(const std::string& path, std::span<const std::uint8_t> bytes, Durability durability);
  std::string ReplaceByRename(const std::string& path, std::span<const std::uint8_t> bytes, Durability durability);
  // Into the second file kept open; false when the kept files no longer stand where they were.
  bool ReplaceThroughKeptFiles(const std::string& path, std::span<const std::uint8_t> bytes, Durability durability,
                               std::string& error);
  std::string WriteSpare(int fd, std::uint64_t spareSize, std::span<const std::uint8_t> bytes, Durability durability,
                         const std::string& spare);
  void KeepFiles(const std::string& path, const std::string& spare);
  void ForgetKeptFiles();
  // `targetIsFile`: the caller knows the target to be a regular file (one it keeps open).
  std::string PutInPlace(const std::string& spare, const std::string& path, bool targetIsFile = false);
  std::string OpenSpare(const std::string& spare, int& fd, std::uint64_t& size);
  std::string WriteAllAt(int fd, std::span<const std::uint8_t> bytes, const std::string& path);
  std::string SyncDirectory(const std::string& directory);
  int CloseFile(int& fd, const std::string& path);
  void Unlink(const std::string& path);

  // Runs one system call between the observer's two looks at it.
  template <class Call>
  auto Traced(FileOperation operation, const std::string& path, Call call) {
    if (_observer != nullptr) _observer->Before(operation, path);
    const auto result = call();
    if (_observer != nullptr) _observer->After(operation, path);
    return result;
  }
  const std::string& SparePathFor(const std::string& path);

  ExchangeFunction _exchange;
  IFileOperationObserver* _observer;
  bool _exchangeRefused = false;
  // "<path>.tmp" of the last path replaced: saves repeat the same path, and the name is not rebuilt
  // (allocated) for each.
  std::string _sparePathOf;
  std::string _sparePath;
  // Open between replaces of _keptPath: the file at the target's name and the second file.
  std::string _keptPath;
  int _keptTargetFd = -1;
  int _keptSpareFd = -1;
};

}  // namespace SaveSystem
