#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// The file of the game's data folder that the page copies as it closes (BrowserStorage).
struct CloseCopy {
  const char* fileName = nullptr;  // in the folder; none: nothing is copied
  // Whether the copy holds a later state than the folder's file (which may be empty: missing).
  bool (*isNewer)(std::span<const std::uint8_t> copy, std::span<const std::uint8_t> file) = nullptr;
};

// The game's data folder in the browser: an in-memory file system mounted at MountPoint and kept in the
// page's IndexedDB. Start() reads what an earlier visit left there (asynchronously: Loaded() turns true
// when it is in); from then on every change to the folder is written through, soon after it is made
// (Watch(), once a frame) and at once when the page is hidden (Flush()). Storage the browser refuses
// (a private window, a full disk) is said once in the log and the game plays on with what it has; so is
// storage cleared while the game runs, which is then written again in full.
//
// IndexedDB writes end after the page has gone when it is closed or reloaded, so they may never end.
// One file (the save) is therefore also copied, synchronously, into the page's localStorage whenever
// the page is hidden; at the next start TakeCloseCopy() puts that copy back in the folder when the
// caller's test says it is newer than the file IndexedDB kept.
class BrowserStorage {
 public:
  static constexpr const char* MountPoint = "/persistent";

  void Start(CloseCopy closeCopy = {});
  bool Loaded() const;
  // Once Loaded(), before the game reads its files.
  void TakeCloseCopy();
  // Looks whether the folder changed since the last write-through and starts one if it did. Cheap
  // enough for every frame: it lists the folder at most a few times a second.
  void Watch(double nowMilliseconds);
  // Writes the folder through now (the page is being hidden or closed).
  void Flush();

 private:
  std::uint64_t FolderSignature() const;

  CloseCopy _closeCopy;
  std::string _copyPath;
  std::uint64_t _writtenSignature = 0;
  double _lastLook = 0.0;
};

}  // namespace engine
