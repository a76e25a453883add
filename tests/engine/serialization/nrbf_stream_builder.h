/*
 * Builds NRBF test streams in memory. Each call appends bytes to one buffer and returns the
 * builder, so a chain of calls reads in stream order; record methods start with their type byte
 * and go through the same few raw writers. Nothing is checked: ids, counts and the values due
 * after a class or array record are up to the caller, which is also how broken streams are made.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/bit_cast.h"
#include "engine/serialization/nrbf_enums.h"
#include "engine/serialization/nrbf_graph.h"

namespace nrbf_test {

using engine::nrbf::BinaryType;
using engine::nrbf::MemberTypeInfo;
using engine::nrbf::PrimitiveType;
using engine::nrbf::RecordType;

// A member's name and declared type for a class record. The name is a view, so its text must live
// until the record has been written.
struct MemberDeclaration {
  std::string_view name;
  MemberTypeInfo type;
};

// Writes MS-NRBF records byte by byte, independently of the writer under test, so tests can state a
// stream exactly as the format lays it out (or damage it on purpose). Class records write their header
// only; the member values follow as further calls, in member order.
class StreamBuilder {
 public:
  // --- raw values ---
  StreamBuilder& Byte(std::uint8_t value) {
    _bytes.push_back(value);
    return *this;
  }
  StreamBuilder& Record(RecordType type) { return Byte(static_cast<std::uint8_t>(type)); }
  // Negative numbers go out as two's complement: -5 becomes FB FF FF FF.
  StreamBuilder& I32(std::int32_t value) { return LittleEndian(static_cast<std::uint32_t>(value), 4); }
  StreamBuilder& Bool(bool value) { return Byte(value ? 1 : 0); }
  // The bits are copied, not the number converted, so 2.5 is written as 00 00 00 00 00 00 04 40.
  StreamBuilder& Double(double value) { return LittleEndian(engine::BitCast<std::uint64_t>(value), 8); }
  StreamBuilder& Single(float value) { return LittleEndian(engine::BitCast<std::uint32_t>(value), 4); }
  StreamBuilder& LittleEndian(std::uint64_t value, int size) {
    // Lowest byte first: 0x8001 with size 2 gives 01 80. The size may be at most 8, since shifting
    // a 64-bit value by 64 or more is undefined.
    for (int i = 0; i < size; ++i) _bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return *this;
  }
  // A LengthPrefixedString: 7-bit groups of the byte length, low first, then the UTF-8 bytes.
  StreamBuilder& String(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    // Each byte that is not the last has its top bit set. For 300 the loop writes AC and leaves 2,
    // so the prefix is AC 02.
    while (length >= 0x80) {
      Byte(static_cast<std::uint8_t>(length | 0x80));
      length >>= 7;
    }
    // The last group is below 0x80, and its clear top bit ends the prefix. An empty text skips the
    // loop and writes a single 00.
    Byte(static_cast<std::uint8_t>(length));
    for (char c : text) Byte(static_cast<std::uint8_t>(c));
    return *this;
  }

  // --- records ---
  StreamBuilder& Header(std::int32_t rootId = 1, std::int32_t majorVersion = 1, std::int32_t minorVersion = 0) {
    // The -1 is the header id, which stands between the root id and the version; the version can
    // be changed to test a refusal.
    return Record(RecordType::SerializedStreamHeader).I32(rootId).I32(-1).I32(majorVersion).I32(minorVersion);
  }
  StreamBuilder& Library(std::int32_t id, std::string_view name) {
    return Record(RecordType::BinaryLibrary).I32(id).String(name);
  }
  StreamBuilder& ClassWithMembersAndTypes(std::int32_t id, std::string_view name,
                                          const std::vector<MemberDeclaration>& members, std::int32_t libraryId) {
    Record(RecordType::ClassWithMembersAndTypes);
    ClassInfo(id, name, members);
    MemberTypes(members);
    // The library id closes the record, after all names and types; the first member value comes
    // right behind it.
    return I32(libraryId);
  }
  StreamBuilder& SystemClassWithMembersAndTypes(std::int32_t id, std::string_view name,
                                                const std::vector<MemberDeclaration>& members) {
    Record(RecordType::SystemClassWithMembersAndTypes);
    ClassInfo(id, name, members);
    // A system class belongs to no declared library, so the record ends with its types.
    return MemberTypes(members);
  }
  StreamBuilder& ClassWithMembers(std::int32_t id, std::string_view name, const std::vector<MemberDeclaration>& members,
                                  std::int32_t libraryId) {
    Record(RecordType::ClassWithMembers);
    // The declared types are ignored here. With none in the stream, values must follow as records
    // that tell their own type, such as TypedInt32 or Null.
    ClassInfo(id, name, members);
    return I32(libraryId);
  }
  StreamBuilder& SystemClassWithMembers(std::int32_t id, std::string_view name,
                                        const std::vector<MemberDeclaration>& members) {
    Record(RecordType::SystemClassWithMembers);
    return ClassInfo(id, name, members);
  }
  StreamBuilder& ClassWithId(std::int32_t id, std::int32_t metadataId) {
    // Names and types come from the object metadataId, so just the values are left to write.
    return Record(RecordType::ClassWithId).I32(id).I32(metadataId);
  }
  StreamBuilder& ObjectString(std::int32_t id, std::string_view text) {
    return Record(RecordType::BinaryObjectString).I32(id).String(text);
  }
  StreamBuilder& Reference(std::int32_t id) { return Record(RecordType::MemberReference).I32(id); }
  StreamBuilder& Null() { return Record(RecordType::ObjectNull); }
  // The count is one byte, so a run ends at 255; longer ones need NullMultiple.
  StreamBuilder& NullMultiple256(std::uint8_t count) { return Record(RecordType::ObjectNullMultiple256).Byte(count); }
  StreamBuilder& NullMultiple(std::int32_t count) { return Record(RecordType::ObjectNullMultiple).I32(count); }
  StreamBuilder& TypedInt32(std::int32_t value) {
    // For places declared as Object, where the type must travel with the value. A member declared
    // as Int32 takes a bare I32 instead.
    return Record(RecordType::MemberPrimitiveTyped).Byte(static_cast<std::uint8_t>(PrimitiveType::Int32)).I32(value);
  }
  StreamBuilder& TypedSingle(float value) {
    return Record(RecordType::MemberPrimitiveTyped).Byte(static_cast<std::uint8_t>(PrimitiveType::Single)).Single(value);
  }
  StreamBuilder& TypedDouble(double value) {
    return Record(RecordType::MemberPrimitiveTyped).Byte(static_cast<std::uint8_t>(PrimitiveType::Double)).Double(value);
  }
  StreamBuilder& TypedBool(bool value) {
    return Record(RecordType::MemberPrimitiveTyped).Byte(static_cast<std::uint8_t>(PrimitiveType::Boolean)).Bool(value);
  }
  // A single-dimension BinaryArray of class instances.
  StreamBuilder& ClassArray(std::int32_t id, std::int32_t length, std::string_view className, std::int32_t libraryId) {
    // Array type 0 with rank 1 has one length and no lower bounds. The element type is followed by
    // its class name and library id, in the same form as for a class member.
    return Record(RecordType::BinaryArray)
        .I32(id)
        .Byte(0)
        .I32(1)
        .I32(length)
        .Byte(static_cast<std::uint8_t>(BinaryType::Class))
        .String(className)
        .I32(libraryId);
  }
  StreamBuilder& ArraySingleObject(std::int32_t id, std::int32_t length) {
    // The length is just stated; the elements follow as further calls, and a null run counts as
    // many elements as it covers.
    return Record(RecordType::ArraySingleObject).I32(id).I32(length);
  }
  StreamBuilder& ArraySingleString(std::int32_t id, std::int32_t length) {
    return Record(RecordType::ArraySingleString).I32(id).I32(length);
  }
  StreamBuilder& ArraySinglePrimitive(std::int32_t id, std::int32_t length, PrimitiveType type) {
    // The one type byte serves the whole array, so its elements follow as bare values.
    return Record(RecordType::ArraySinglePrimitive).I32(id).I32(length).Byte(static_cast<std::uint8_t>(type));
  }
  StreamBuilder& End() { return Record(RecordType::MessageEnd); }

  StreamBuilder& Append(const std::vector<std::uint8_t>& bytes) {
    // The bytes must not be this builder's own, since a vector may not insert a range of itself.
    _bytes.insert(_bytes.end(), bytes.begin(), bytes.end());
    return *this;
  }

  // A reference to the live buffer: later calls change it, and it ends with the builder.
  const std::vector<std::uint8_t>& Bytes() const { return _bytes; }
  std::size_t Size() const { return _bytes.size(); }

 private:
  StreamBuilder& ClassInfo(std::int32_t id, std::string_view name, const std::vector<MemberDeclaration>& members) {
    I32(id).String(name).I32(static_cast<std::int32_t>(members.size()));
    for (const MemberDeclaration& member : members) String(member.name);
    return *this;
  }
  StreamBuilder& MemberTypes(const std::vector<MemberDeclaration>& members) {
    // Two passes, because the format puts the type bytes of all members first and their details
    // after. Two Int32 members give Primitive, Primitive, Int32, Int32, not two pairs.
    for (const MemberDeclaration& member : members) Byte(static_cast<std::uint8_t>(member.type.binaryType));
    for (const MemberDeclaration& member : members) {
      switch (member.type.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
          Byte(static_cast<std::uint8_t>(member.type.primitiveType));
          break;
        case BinaryType::SystemClass:
          String(member.type.className);
          break;
        case BinaryType::Class:
          String(member.type.className).I32(member.type.libraryId);
          break;
        // Types such as String, Object and ObjectArray need no detail. A value outside the enum
        // also ends up here, so a test can write a bad type byte without further bytes.
        default:
          break;
      }
    }
    return *this;
  }

  std::vector<std::uint8_t> _bytes;
};

// A member declared this way expects a bare I32 as its value, with no record type in front.
inline MemberTypeInfo Int32Member() { return MemberTypeInfo::Primitive(PrimitiveType::Int32); }
inline MemberTypeInfo DoubleMember() { return MemberTypeInfo::Primitive(PrimitiveType::Double); }
inline MemberTypeInfo BooleanMember() { return MemberTypeInfo::Primitive(PrimitiveType::Boolean); }

}  // namespace nrbf_test
