#include "engine/core/file_tail.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace engine {

std::uintmax_t KeepNewestPart(const std::string& path, std::uintmax_t maxBytes, std::uintmax_t keepBytes) {
  std::error_code error;
  // Looked at without opening: a FIFO there must not hold the game.
  if (!std::filesystem::is_regular_file(path, error)) return 0;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return 0;
  if (size <= maxBytes) return size;
  keepBytes = std::min(keepBytes, size);
  std::string tail(static_cast<std::size_t>(keepBytes), '\0');
  {
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(size - keepBytes));
    if (!in.read(tail.data(), static_cast<std::streamsize>(tail.size()))) return size;
  }
  // A line cut in two at the start is no use to a reader.
  const std::size_t firstLineEnd = tail.find('\n');
  const std::size_t from = firstLineEnd == std::string::npos ? 0 : firstLineEnd + 1;
  const std::string cut = path + ".cut";
  {
    std::ofstream out(cut, std::ios::binary | std::ios::trunc);
    out.write(tail.data() + from, static_cast<std::streamsize>(tail.size() - from));
    out.close();
    if (!out) {
      std::filesystem::remove(cut, error);
      return size;
    }
  }
  std::filesystem::rename(cut, path, error);
  if (error) {
    std::filesystem::remove(cut, error);
    return size;
  }
  return tail.size() - from;
}

}  // namespace engine
