/*
 * Reads the window's back buffer into RGBA bytes and writes such bytes out as a PNG.
 * ReadFramebuffer needs a current GL context and leaves rows top-down with no padding, the layout
 * WritePng expects. WritePng uses no GL and reports failure with a log line and false.
 */
#include "engine/backends/window/screenshot.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/backends/window/gl.h"
#include <stb_image_write.h>

#include "engine/core/log.h"

namespace engine {

void ReadFramebuffer(int width, int height, std::vector<std::uint8_t>& pixels) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  pixels.assign(rowBytes * static_cast<std::size_t>(height), 0);
  if (width <= 0 || height <= 0) return;
  // Framebuffer 0 is the window's own; its back buffer is only sure to hold the frame until the
  // buffers are swapped, so read before that.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows run bottom-up; images run top-down.
  std::vector<std::uint8_t> row(rowBytes);
  // Swaps rows from the outside in. With height 5, rows 0 and 4 then 1 and 3 trade places, and row
  // 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* top = pixels.data() + static_cast<std::size_t>(y) * rowBytes;
    std::uint8_t* bottom = pixels.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes;
    std::memcpy(row.data(), top, rowBytes);
    std::memcpy(top, bottom, rowBytes);
    std::memcpy(bottom, row.data(), rowBytes);
  }
  // The window has no use for alpha; a PNG viewer would show it.
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels) {
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    Log::Error("Screenshot " + path + " not written: the frame is empty");
    return false;
  }
  // Written under a temporary name and renamed once complete, so a failed write leaves no partial
  // image at path.
  const std::string temporary = path + ".tmp";
  if (stbi_write_png(temporary.c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
    Log::Error("Screenshot " + path + " not written: cannot write " + temporary);
    std::remove(temporary.c_str());
    return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    Log::Error("Screenshot " + path + " not written: " + error.message());
    std::remove(temporary.c_str());
    return false;
  }
  Log::Info("Screenshot written to " + path);
  return true;
}

}  // namespace engine
