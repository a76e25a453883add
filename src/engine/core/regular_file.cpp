/*
 * Judges the opened descriptor rather than the path, so the check and the later use concern the
 * same file. Unless it succeeds, nothing stays open and fd keeps its -1.
 */
#include "engine/core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::string RegularFile::Describe(const std::string& path) const {
  switch (status) {
    case Status::Opened:
      return path + " is open";
    case Status::NotRegular:
      return path + " is not a regular file";
    case Status::Missing:
    case Status::Failed:
      break;
  }
  return "cannot open " + path + ": " + std::strerror(error);
}

RegularFile OpenRegularFile(const std::string& path, int flags, mode_t mode) {
  RegularFile file;
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) {
    file.error = errno;
    if (file.error == ENOENT) {
      file.status = RegularFile::Status::Missing;
    } else if (file.error == ENXIO || file.error == ENODEV || file.error == EISDIR) {
      file.status = RegularFile::Status::NotRegular;
    }
    return file;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    // Saved before close, which may overwrite errno.
    file.error = errno;
    ::close(fd);
    return file;
  }
  // A directory opened for reading gets past open and is caught here; for writing, open itself
  // refuses it with EISDIR.
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    file.status = RegularFile::Status::NotRegular;
    return file;
  }
  const int statusFlags = ::fcntl(fd, F_GETFL);
  // Clears O_NONBLOCK alone; other status flags, such as O_APPEND, stay set.
  if (statusFlags >= 0) ::fcntl(fd, F_SETFL, statusFlags & ~O_NONBLOCK);
  file.status = RegularFile::Status::Opened;
  file.fd = fd;
  return file;
}

}  // namespace engine
