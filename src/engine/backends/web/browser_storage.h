#pragma once

#include <cstdint>

namespace engine {

// The game's data folder in the browser: an in-memory file system mounted at MountPoint and kept in the
// page's IndexedDB. Start() reads what an earlier visit left there (asynchronously: Loaded() turns true
// when it is in); from then on every change to the folder is written through, soon after it is made
// (Watch(), once a frame) and at once when the page is hidden (Flush()). Storage the browser refuses
// (a private window, a full disk) is said once in the log and the game plays on with what it has.
class BrowserStorage {
 public:
  static constexpr const char* MountPoint = "/persistent";

  void Start();
  bool Loaded() const;
  // Looks whether the folder changed since the last write-through and starts one if it did. Cheap
  // enough for every frame: it lists the folder at most a few times a second.
  void Watch(double nowMilliseconds);
  // Writes the folder through now (the page is being hidden or closed).
  void Flush();

 private:
  std::uint64_t FolderSignature() const;

  std::uint64_t _writtenSignature = 0;
  double _lastLook = 0.0;
};

}  // namespace engine
