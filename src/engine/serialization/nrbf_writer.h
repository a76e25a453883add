#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/serialization/nrbf_graph.h"

namespace engine::nrbf {

// Writes a graph as one MS-NRBF stream, the way the runtime's binary formatter lays it out:
// - the header (root id, header id -1, version 1.0), then the root object, then every object a
//   Reference names, in the order first named (first in, first out), each after the referring object is
//   complete; Embedded members are written in the member's place; then MessageEnd;
// - a BinaryLibrary just before the first record that uses it, at the boundary of that object;
// - the first object of each class with its full class record, later ones as ClassWithId;
// - null members as ObjectNull each; null array elements as runs (ObjectNull for one,
//   ObjectNullMultiple256 up to 255, ObjectNullMultiple beyond).
// The graph is the caller's own construction: an inconsistent one (an unknown id, a member that does
// not fit its declared type) is a programming error and throws std::invalid_argument.
// The writer keeps its scratch space between calls so a repeated save allocates nothing new.
class Writer {
 public:
  // Replaces the contents of `out` with the stream; keeps its capacity.
  void Write(const Graph& graph, std::vector<std::uint8_t>& out);

 private:
  void WriteNode(const Node& node, int depth);
  void WriteObject(const Object& object, int depth);
  void WriteArray(const Array& array, int depth);
  void WriteValue(const MemberTypeInfo* type, const Value& value, int depth);
  void WriteNullRun(std::int64_t count);
  void WriteClassRecord(const Object& object);
  void WriteTypeInfo(const MemberTypeInfo& type);
  void WritePrimitive(const Primitive& value);
  void EmitLibrariesFor(const Node& node, int depth);
  void EmitLibrary(std::int32_t id);
  void Schedule(std::int32_t id);

  void Put8(std::uint8_t value) { _out->push_back(value); }
  void PutLittleEndian(std::uint64_t value, int bytes);
  void PutI32(std::int32_t value) { PutLittleEndian(static_cast<std::uint32_t>(value), 4); }
  void PutString(const std::string& text);

  // Marks a node of the graph (by its NodeAt index) as queued or written; false when it already was.
  bool Mark(std::int32_t id, std::uint8_t flag);

  const Graph* _graph = nullptr;
  std::vector<std::uint8_t>* _out = nullptr;
  std::vector<std::int32_t> _queue;
  // Per node, the flags below: kept by position rather than in sets, so a write allocates nothing.
  static constexpr std::uint8_t Scheduled = 1;
  static constexpr std::uint8_t Written = 2;
  std::vector<std::uint8_t> _marks;
  std::vector<std::int32_t> _emittedLibraries;
  std::vector<std::pair<const ClassLayout*, std::int32_t>> _writtenClasses;
};

}  // namespace engine::nrbf
