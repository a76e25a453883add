#pragma once

#include <sys/types.h>

#include <string>

namespace engine {

// Opens a file the game reads or writes (save, preferences, analytics, log) only when it is a regular
// file, and never waits on the way. A FIFO, a device or a socket at such a path would otherwise hold the
// open (or the first read) for ever, before the first frame and out of reach of a quit request.
//
// The descriptor is opened non-blocking, checked with fstat and then switched back to blocking, which
// changes nothing for a regular file. A FIFO without a reader refuses a non-blocking open for writing
// (ENXIO); that too reads as "not a regular file".
struct RegularFile {
  enum class Status { Opened, Missing, NotRegular, Failed };

  Status status = Status::Failed;
  int fd = -1;    // when Opened; the caller closes it
  int error = 0;  // errno, when Failed or Missing

  bool Opened() const { return status == Status::Opened; }
  // One phrase for the log: "cannot open PATH: REASON" or "PATH is not a regular file".
  std::string Describe(const std::string& path) const;
};

// `flags` as for open(2); O_NONBLOCK and O_CLOEXEC are added.
RegularFile OpenRegularFile(const std::string& path, int flags, mode_t mode = 0644);

}  // namespace engine
