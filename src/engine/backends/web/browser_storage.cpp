#include "engine/backends/web/browser_storage.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>

#include <emscripten.h>

#include "engine/core/log.h"

namespace engine {

namespace {

// How often the folder is listed for changes. A save reaches the browser's storage this long after
// it was written at most, and at once when the page is hidden.
constexpr double LookIntervalMilliseconds = 250.0;

// The page's side: mount, first read, write-through with one write at a time (a change made while one
// runs starts the next when it ends), and one log line for a refusal of each kind.
EM_JS(void, tt_storage_mount, (const char* mountPoint), {
  const path = UTF8ToString(mountPoint);
  const storage = Module.tokentownStorage = {loaded : false, busy : false, again : false, warned : {}};
  storage.refused = function(what, error) {
    if (storage.warned[what]) return;
    storage.warned[what] = true;
    console.warn("[warning] The browser's storage refused to " + what + " (" + error +
                 "): progress made now may not be kept after the page closes");
  };
  storage.write = function() {
    if (!storage.loaded) return;
    if (storage.busy) {
      storage.again = true;
      return;
    }
    storage.busy = true;
    FS.syncfs(false, function(error) {
      storage.busy = false;
      if (error) {
        storage.refused("keep the game's files", error);
      } else if (window.tokentown) {
        window.tokentown.syncCount += 1;
      }
      if (storage.again) {
        storage.again = false;
        storage.write();
      }
    });
  };
  try {
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
  } catch (error) {
    storage.refused("open the game's folder", error);
    storage.loaded = true;
    return;
  }
  FS.syncfs(true, function(error) {
    if (error) storage.refused("read the saved game", error);
    storage.loaded = true;
  });
});

EM_JS(int, tt_storage_loaded, (), { return Module.tokentownStorage && Module.tokentownStorage.loaded ? 1 : 0; });

EM_JS(void, tt_storage_write, (), {
  if (Module.tokentownStorage) Module.tokentownStorage.write();
});

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
  // FNV-1a over the value's bytes.
  for (int i = 0; i < 8; ++i) {
    hash ^= (value >> (i * 8)) & 0xffu;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

void BrowserStorage::Start() { tt_storage_mount(MountPoint); }

bool BrowserStorage::Loaded() const { return tt_storage_loaded() != 0; }

std::uint64_t BrowserStorage::FolderSignature() const {
  // Files are replaced by a rename (a new node) or appended to (a new size): both change this.
  std::uint64_t signature = 14695981039346656037ull;
  DIR* folder = opendir(MountPoint);
  if (folder == nullptr) return signature;
  char path[512];
  while (const dirent* entry = readdir(folder)) {
    if (entry->d_name[0] == '.') continue;
    std::snprintf(path, sizeof path, "%s/%s", MountPoint, entry->d_name);
    struct stat info {};
    if (stat(path, &info) != 0) continue;
    for (const char* c = entry->d_name; *c != '\0'; ++c) signature = Mix(signature, static_cast<unsigned char>(*c));
    signature = Mix(signature, static_cast<std::uint64_t>(info.st_ino));
    signature = Mix(signature, static_cast<std::uint64_t>(info.st_size));
    signature = Mix(signature, static_cast<std::uint64_t>(info.st_mtime));
  }
  closedir(folder);
  return signature;
}

void BrowserStorage::Watch(double nowMilliseconds) {
  if (nowMilliseconds - _lastLook < LookIntervalMilliseconds) return;
  _lastLook = nowMilliseconds;
  const std::uint64_t signature = FolderSignature();
  if (signature == _writtenSignature) return;
  _writtenSignature = signature;
  tt_storage_write();
}

void BrowserStorage::Flush() {
  _writtenSignature = FolderSignature();
  tt_storage_write();
}

}  // namespace engine
