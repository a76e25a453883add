#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Reads the current GL framebuffer (the back buffer, before the swap) as RGBA rows from the top down.
// `pixels` is resized to width × height × 4.
void ReadFramebuffer(int width, int height, std::vector<std::uint8_t>& pixels);

// Writes top-down RGBA pixels as a PNG: into a temporary file beside `path`, renamed into place, so a
// reader never sees half a file. False (and a log line saying why) when it cannot.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels);

}  // namespace engine
