#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/serialization/nrbf_graph.h"

namespace engine::nrbf {

// Bounds that keep a hostile or damaged stream from costing more than a stream of its size should.
struct ReaderLimits {
  // Nesting of records inside members or elements (inline objects inside inline objects...).
  int maxDepth = 64;
  // Members and array elements over the whole stream. A null run of a few bytes can stand for two
  // billion elements, so the byte count alone does not bound what a stream asks us to allocate.
  std::size_t maxValues = std::size_t{1} << 20;
};

struct ReadResult {
  std::optional<Graph> graph;
  std::string error;  // why the stream is unreadable; empty when graph is set

  explicit operator bool() const { return graph.has_value(); }
};

// Reads one MS-NRBF stream, from its header to its MessageEnd, into a graph of objects by id. Records
// may come in any order the format allows: references are resolved through ids once the stream is
// complete, class records may be full or ClassWithId, libraries may come anywhere before MessageEnd.
// Anything malformed (a bad record, a count past the data, an unknown id, a duplicate id, a limit
// exceeded) makes the whole stream unreadable; nothing is read past the end of the bytes.
class Reader {
 public:
  explicit Reader(ReaderLimits limits = {}) : _limits(limits) {}

  ReadResult Read(std::span<const std::uint8_t> bytes) const;

 private:
  ReaderLimits _limits;
};

}  // namespace engine::nrbf
