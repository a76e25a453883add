#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/serialization/nrbf_enums.h"
#include "engine/serialization/nrbf_primitive.h"

namespace engine::nrbf {

// A member or element that holds nothing (ObjectNull, or one slot of a null run).
struct Null {
  friend constexpr bool operator==(Null, Null) { return true; }
};

// A member that points at an object of its own record elsewhere in the stream (MemberReference).
struct Reference {
  std::int32_t id = 0;
  friend constexpr bool operator==(Reference, Reference) = default;
};

// A member whose object record stands in the member's own place (how value types and inline strings travel).
struct Embedded {
  std::int32_t id = 0;
  friend constexpr bool operator==(Embedded, Embedded) = default;
};

using Value = std::variant<Null, Primitive, Reference, Embedded>;

// The declared type of a member or of array elements, with its additional type information.
struct MemberTypeInfo {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitiveType = PrimitiveType::Null;  // for Primitive and PrimitiveArray
  std::string className;                              // for SystemClass and Class
  std::int32_t libraryId = 0;                         // for Class

  static MemberTypeInfo Primitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, 0}; }
  static MemberTypeInfo SystemClass(std::string name) {
    return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), 0};
  }
  static MemberTypeInfo Class(std::string name, std::int32_t libraryId) {
    return {BinaryType::Class, PrimitiveType::Null, std::move(name), libraryId};
  }
  static MemberTypeInfo Of(BinaryType type) { return {type, PrimitiveType::Null, {}, 0}; }

  friend bool operator==(const MemberTypeInfo&, const MemberTypeInfo&) = default;
};

// What a class record says about a class: its name, library and members. Objects of one class share it.
struct ClassLayout {
  std::string name;
  bool isSystemClass = false;
  std::int32_t libraryId = 0;  // unused for system classes
  std::vector<std::string> memberNames;
  bool hasMemberTypes = true;  // false for ClassWithMembers / SystemClassWithMembers
  std::vector<MemberTypeInfo> memberTypes;

  // -1 when there is no member of that name.
  int MemberIndex(std::string_view memberName) const;

  friend bool operator==(const ClassLayout&, const ClassLayout&) = default;
};

struct Object {
  std::int32_t id = 0;
  std::shared_ptr<const ClassLayout> layout;
  std::vector<Value> members;  // in the layout's member order

  const Value* Member(std::string_view memberName) const;
};

// How an array travelled: the general BinaryArray record or one of the single-dimension shorthands.
enum class ArrayRecord : std::uint8_t { BinaryArray, SinglePrimitive, SingleObject, SingleString };

struct Array {
  std::int32_t id = 0;
  ArrayRecord record = ArrayRecord::BinaryArray;
  BinaryArrayType arrayType = BinaryArrayType::Single;
  std::vector<std::int32_t> lengths;      // one per rank
  std::vector<std::int32_t> lowerBounds;  // one per rank for the offset array types, else empty
  MemberTypeInfo elementType;
  std::vector<Value> elements;  // row-major, product of the lengths
};

struct StringObject {
  std::int32_t id = 0;
  std::string value;
};

using Node = std::variant<Object, Array, StringObject>;

struct Library {
  std::int32_t id = 0;
  std::string name;
};

std::int32_t IdOf(const Node& node);

// The objects of one stream, by id. The root id names the object the stream is about. Nodes keep their
// addresses while more are added.
class Graph {
 public:
  std::int32_t rootId = 1;
  std::vector<Library> libraries;  // in the order they appear (the writer emits them on first use)
  std::vector<std::string> decimalTexts;

  // Adds a node; returns false (and adds nothing) when its id is taken.
  bool Add(Node node);
  Object& AddObject(std::int32_t id, std::shared_ptr<const ClassLayout> layout, std::vector<Value> members);

  const Node* Find(std::int32_t id) const;
  const Object* FindObject(std::int32_t id) const;
  const Array* FindArray(std::int32_t id) const;
  // For filling in new values in place; the shape (ids, classes, sizes) is the caller's to keep.
  Object* FindObject(std::int32_t id);
  Array* FindArray(std::int32_t id);
  // The node's position in NodeAt order; NoIndex for an unknown id.
  static constexpr std::size_t NoIndex = static_cast<std::size_t>(-1);
  std::size_t IndexOf(std::int32_t id) const;
  const StringObject* FindString(std::int32_t id) const;
  const Library* FindLibrary(std::int32_t id) const;

  // The node a Reference or Embedded value names; nullptr for anything else or an unknown id.
  const Node* Resolve(const Value& value) const;
  const Node* Root() const { return Find(rootId); }

  std::size_t NodeCount() const { return _nodes.size(); }
  const Node& NodeAt(std::size_t index) const { return _nodes[index]; }

  const std::string& DecimalText(const Primitive& decimal) const;

  void Reserve(std::size_t nodes) { _index.reserve(nodes); }

 private:
  std::deque<Node> _nodes;
  std::unordered_map<std::int32_t, std::size_t> _index;
};

}  // namespace engine::nrbf
