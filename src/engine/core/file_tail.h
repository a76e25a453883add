#pragma once

#include <cstdint>
#include <string>

namespace engine {

// For files that only grow (the log, analytics): when the file at `path` is longer than `maxBytes`, it
// is cut down to its newest `keepBytes`, from the first whole line in them. The cut is written to a new
// file that then replaces the old one, so a failure leaves the old one whole. Never logs (the log
// itself uses it). Returns the file's size afterwards; 0 when it is missing or not a regular file.
std::uintmax_t KeepNewestPart(const std::string& path, std::uintmax_t maxBytes, std::uintmax_t keepBytes);

}  // namespace engine
