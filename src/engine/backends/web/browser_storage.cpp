#include "engine/backends/web/browser_storage.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <emscripten.h>

#include "engine/core/log.h"

namespace engine {

namespace {

// How often the folder is listed for changes. A save reaches the browser's storage this long after
// it was written at most, and at once when the page is hidden.
constexpr double LookIntervalMilliseconds = 250.0;

// The page's side: mount, first read, write-through with one write at a time (a change made while one
// runs starts the next when it ends), and one log line for a refusal of each kind.
EM_JS(void, tt_storage_mount, (const char* mountPoint, const char* copyPath), {
  const path = UTF8ToString(mountPoint);
  const storage = Module.tokentownStorage = {loaded : false, busy : false, again : false, warned : {}};
  storage.copyPath = copyPath ? UTF8ToString(copyPath) : "";
  storage.refused = function(what, error) {
    if (storage.warned[what]) return;
    storage.warned[what] = true;
    console.warn("[warning] The browser's storage refused to " + what + " (" + error +
                 "): progress made now may not be kept after the page closes");
  };
  // A write-through that fails is tried once more on a new connection: the browser closes the old one
  // when the site's storage is cleared while the game runs, and the new one gets every file again.
  storage.reopen = function() {
    const db = IDBFS.dbs[path];
    if (!db) return false;
    try {
      db.close();
    } catch (error) {
    }
    delete IDBFS.dbs[path];
    return true;
  };
  storage.written = function() {
    if (window.tokentown) window.tokentown.syncCount += 1;
    storage.dropAdoptedCopy();
  };
  storage.write = function() {
    if (!storage.loaded) return;
    if (storage.busy) {
      storage.again = true;
      return;
    }
    storage.busy = true;
    const done = function() {
      if (window.tokentown) window.tokentown.writesEnded += 1;
      storage.busy = false;
      if (storage.again) {
        storage.again = false;
        storage.write();
      }
    };
    FS.syncfs(false, function(error) {
      if (!error) {
        storage.written();
        return done();
      }
      if (!storage.reopen()) {
        storage.refused("keep the game's files", error);
        return done();
      }
      FS.syncfs(false, function(again) {
        if (again) {
          storage.refused("keep the game's files", again);
        } else {
          if (!storage.warned.cleared) {
            storage.warned.cleared = true;
            console.warn("[warning] The browser's storage for this site was cleared while the game ran (" + error +
                         "): the game's files are written to it again");
          }
          storage.written();
        }
        done();
      });
    });
  };
  // The copy of one file (the save) kept in localStorage as the page is hidden or closed: that write is
  // synchronous, so it is done before the page unloads, where IndexedDB's may never end. At the next
  // start the game takes it when it is the newer (TakeCloseCopy), and it is dropped once the folder has
  // reached IndexedDB again.
  storage.copyKey = function() { return "tokentown:" + storage.copyPath; };
  storage.keepCopy = function() {
    if (!storage.copyPath) return;
    let bytes;
    try {
      bytes = FS.readFile(storage.copyPath);
    } catch (error) {
      return;  // no save yet
    }
    try {
      let text = "";
      for (let i = 0; i < bytes.length; i += 0x8000) {
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      }
      localStorage.setItem(storage.copyKey(), btoa(text));
    } catch (error) {
      storage.refused("keep a copy of the save as the page closes", error);
    }
  };
  storage.takeCopy = function(into) {
    if (!storage.copyPath) return false;
    try {
      const text = localStorage.getItem(storage.copyKey());
      if (text === null) return false;
      storage.adoptedCopy = text;
      const binary = atob(text);
      const bytes = new Uint8Array(binary.length);
      for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
      FS.writeFile(into, bytes);
      return true;
    } catch (error) {
      storage.refused("read the copy of the save kept as the page closed", error);
      return false;
    }
  };
  storage.dropAdoptedCopy = function() {
    if (storage.adoptedCopy === undefined) return;
    try {
      // Only the copy read at start: one kept since (the page hidden meanwhile) is newer than the folder.
      if (localStorage.getItem(storage.copyKey()) === storage.adoptedCopy) localStorage.removeItem(storage.copyKey());
    } catch (error) {
    }
    storage.adoptedCopy = undefined;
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

EM_JS(void, tt_storage_keep_copy, (), {
  if (Module.tokentownStorage) Module.tokentownStorage.keepCopy();
});

EM_JS(int, tt_storage_take_copy, (const char* into), {
  return Module.tokentownStorage && Module.tokentownStorage.takeCopy(UTF8ToString(into)) ? 1 : 0;
});

// Where the copy is put to be compared with the folder's file: outside the kept folder.
constexpr const char* TakenCopyPath = "/tmp/tokentown-close-copy";

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
  // FNV-1a over the value's bytes.
  for (int i = 0; i < 8; ++i) {
    hash ^= (value >> (i * 8)) & 0xffu;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

void BrowserStorage::Start(CloseCopy closeCopy) {
  _closeCopy = closeCopy;
  _copyPath = closeCopy.fileName != nullptr ? std::string(MountPoint) + "/" + closeCopy.fileName : std::string();
  tt_storage_mount(MountPoint, _copyPath.empty() ? nullptr : _copyPath.c_str());
}

void BrowserStorage::TakeCloseCopy() {
  if (_copyPath.empty() || _closeCopy.isNewer == nullptr || tt_storage_take_copy(TakenCopyPath) == 0) return;
  const std::vector<std::uint8_t> copy = ReadWholeFile(TakenCopyPath);
  std::remove(TakenCopyPath);
  const std::vector<std::uint8_t> stored = ReadWholeFile(_copyPath);
  if (copy == stored || !_closeCopy.isNewer(copy, stored)) return;
  // Written whole before anything reads it: the game has not started yet.
  std::ofstream file(_copyPath, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(copy.data()), static_cast<std::streamsize>(copy.size()));
  file.close();
  if (!file) {
    Log::Warning("The copy of " + std::string(_closeCopy.fileName) + " kept when the page last closed could not be put back");
    return;
  }
  Log::Info("The copy of " + std::string(_closeCopy.fileName) +
            " kept when the page last closed is newer than the one in the browser's storage: the game goes on from it");
}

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
  tt_storage_keep_copy();
  _writtenSignature = FolderSignature();
  tt_storage_write();
}

}  // namespace engine
