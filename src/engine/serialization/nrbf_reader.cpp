/*
 * Turns the bytes of one stream into a graph in a single forward pass. Reader::Read makes a Parser
 * for the call, and Parse reads the header and then dispatches records until MessageEnd. Classes
 * and arrays read their values through ReadSlot, which goes back into ReadObjectRecord when a
 * record stands in a value's place. Finished nodes enter the graph through AddNode. Ids of
 * references and libraries are collected on the way and checked after MessageEnd, because their
 * definitions may come later. Malformed input raises a ParseError, which Read turns into an error
 * text.
 */
#include "engine/serialization/nrbf_reader.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine::nrbf {

namespace {

// Has its own type so that Read can tell malformed input from other runtime errors.
struct ParseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A member or element as read: a value, or a run of nulls that covers this slot and the ones after it.
struct Slot {
  Value value;
  // 0 means that value holds what was read; otherwise the number of null slots including this one,
  // so a lone ObjectNull gives 1.
  std::int64_t nullRun = 0;
};

// Upper bound on the ranks of a BinaryArray (the runtime's own limit).
constexpr std::int32_t MaxRank = 32;

// A cursor over the bytes plus the tables needed to check ids. It serves one stream only, since
// Parse moves the graph out at the end.
class Parser {
 public:
  Parser(std::span<const std::uint8_t> bytes, const ReaderLimits& limits)
      : _data(bytes.data()), _size(bytes.size()), _limits(limits) {}

  Graph Parse() {
    if (_size == 0) Fail("the stream is empty");
    if (U8() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
      Fail("the stream does not start with a serialization header");
    }
    _graph.rootId = I32();
    I32();  // header id: only meaningful to remoting
    const std::int32_t major = I32();
    const std::int32_t minor = I32();
    // Checked before any record is read, since the record layouts below are those of version 1.0.
    if (major != 1 || minor != 0) Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));

    for (;;) {
      // A stream without MessageEnd fails here when the bytes run out, so the loop cannot spin on
      // exhausted input.
      const std::uint8_t type = U8();
      if (type == static_cast<std::uint8_t>(RecordType::MessageEnd)) break;
      if (type == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
        ReadLibrary();
        continue;
      }
      // Nulls, references and typed primitives mean something only in a member or element slot, so
      // they are refused here.
      if (!IsObjectRecord(type)) Fail("record type " + std::to_string(type) + " cannot stand at the top level");
      ReadObjectRecord(static_cast<RecordType>(type), 0);
    }

    if (_graph.Find(_graph.rootId) == nullptr) Fail("the root object " + std::to_string(_graph.rootId) + " is missing");
    // Checked only now because a reference may point forward to a record that comes later in the
    // stream.
    for (std::int32_t id : _referencedIds) {
      if (_graph.Find(id) == nullptr) Fail("a member refers to object " + std::to_string(id) + ", which is missing");
    }
    for (std::int32_t id : _usedLibraryIds) {
      if (_libraryIds.count(id) == 0) Fail("library " + std::to_string(id) + " is used but never defined");
    }
    return std::move(_graph);
  }

 private:
  // The offset is where the cursor stands, which is usually just after the field that was refused.
  // Being noreturn, it lets callers end a branch without returning a value.
  [[noreturn]] void Fail(const std::string& why) const {
    throw ParseError("offset " + std::to_string(_pos) + ": " + why);
  }

  static bool IsObjectRecord(std::uint8_t type) {
    switch (static_cast<RecordType>(type)) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::BinaryObjectString:
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
        return true;
      default:
        return false;
    }
  }

  // --- bytes ---------------------------------------------------------------------------------------

  std::size_t Remaining() const { return _size - _pos; }

  // Must run before the cursor moves: it keeps _pos at or below _size, and Remaining would wrap
  // around to a huge number otherwise.
  void Need(std::size_t count) const {
    if (Remaining() < count) Fail("the stream ends early");
  }

  std::uint64_t LittleEndian(int bytes) {
    Need(static_cast<std::size_t>(bytes));
    std::uint64_t value = 0;
    // The first byte is the lowest: 01 02 gives 0x01 | 0x02 << 8 = 513. The byte is widened to 64
    // bits first so that shifts up to 56 keep their bits.
    for (int i = 0; i < bytes; ++i) value |= std::uint64_t{_data[_pos + static_cast<std::size_t>(i)]} << (8 * i);
    _pos += static_cast<std::size_t>(bytes);
    return value;
  }

  std::uint8_t U8() { return static_cast<std::uint8_t>(LittleEndian(1)); }
  std::int32_t I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(LittleEndian(4))); }

  // A count that must not be negative; counts are checked against what is left before anything is sized.
  std::int32_t Count(const char* what) {
    const std::int32_t count = I32();
    // Callers cast the count to size_t, where -1 would become an enormous size.
    if (count < 0) Fail(std::string("negative ") + what);
    return count;
  }

  // The length comes first, 7 bits per byte with the lowest group first, and a set high bit means
  // another byte follows. For AC 02 that is 0x2C | 2 << 7 = 300 bytes of text.
  std::string LengthPrefixedString() {
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
      const std::uint8_t byte = U8();
      if (i == 4) {
        // The fifth byte carries the top bits of a 31-bit length and ends the prefix.
        if (byte > 0x07) Fail("bad string length prefix");
        length |= std::uint32_t{byte} << 28;
        break;
      }
      length |= std::uint32_t{byte & 0x7Fu} << (7 * i);
      if ((byte & 0x80) == 0) break;
    }
    // Checked before the string is built, so a false length is refused without allocating for it.
    Need(length);
    std::string text(reinterpret_cast<const char*>(_data + _pos), length);
    _pos += length;
    return text;
  }

  // --- primitives ----------------------------------------------------------------------------------

  PrimitiveType PrimitiveTypeByte() {
    const std::uint8_t type = U8();
    // Also refuses the Null and String tags, so types that come through here have a layout
    // ReadPrimitive knows.
    if (!IsValuePrimitive(type)) Fail("bad primitive type " + std::to_string(type));
    return static_cast<PrimitiveType>(type);
  }

  BinaryType BinaryTypeByte() {
    const std::uint8_t type = U8();
    // One comparison is enough because the enum runs from 0 to 7 without gaps.
    if (type > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) Fail("bad binary type " + std::to_string(type));
    return static_cast<BinaryType>(type);
  }

  Primitive ReadPrimitive(PrimitiveType type) {
    if (type == PrimitiveType::Char) return Primitive::FromBits(type, ReadUtf8CodeUnit());
    if (type == PrimitiveType::Decimal) {
      // The text goes into the graph's table and the primitive keeps its index, so the first
      // decimal of a stream has bits 0. The push must come before the size is taken.
      _graph.decimalTexts.push_back(LengthPrefixedString());
      return Primitive::FromBits(type, _graph.decimalTexts.size() - 1);
    }
    const int size = FixedSizeOf(type);
    if (size == 0) Fail("bad primitive type " + std::to_string(static_cast<int>(type)));
    std::uint64_t bits = LittleEndian(size);
    // Any nonzero byte becomes 1, so two true values compare equal by their bits.
    if (type == PrimitiveType::Boolean) bits = bits != 0 ? 1 : 0;
    return Primitive::FromBits(type, bits);
  }

  // A Char travels as the UTF-8 form of one UTF-16 code unit.
  std::uint64_t ReadUtf8CodeUnit() {
    const std::uint8_t lead = U8();
    int continuation = 0;
    std::uint32_t unit = 0;
    if (lead < 0x80) {
      return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      continuation = 1;
      unit = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      continuation = 2;
      unit = lead & 0x0Fu;
    } else {
      Fail("bad UTF-8 character");
    }
    for (int i = 0; i < continuation; ++i) {
      const std::uint8_t byte = U8();
      if ((byte & 0xC0) != 0x80) Fail("bad UTF-8 character");
      // Each continuation byte adds 6 bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      unit = (unit << 6) | (byte & 0x3Fu);
    }
    // A three-byte form of a value below 0x800 is overlong. Surrogates pass, since a single UTF-16
    // code unit may be half of a pair.
    if (continuation == 2 && unit < 0x800) Fail("bad UTF-8 character");
    return unit;
  }

  // --- type information ----------------------------------------------------------------------------

  void ReadAdditionalInfo(MemberTypeInfo& info) {
    // Which bytes follow depends on the binary type; the types that reach the default have none,
    // and reading any for them would shift the rest of the stream.
    switch (info.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        info.primitiveType = PrimitiveTypeByte();
        break;
      case BinaryType::SystemClass:
        info.className = LengthPrefixedString();
        break;
      case BinaryType::Class:
        info.className = LengthPrefixedString();
        info.libraryId = I32();
        _usedLibraryIds.push_back(info.libraryId);
        break;
      default:
        break;
    }
  }

  // --- records -------------------------------------------------------------------------------------

  void ReadLibrary() {
    Library library;
    library.id = I32();
    library.name = LengthPrefixedString();
    // Library ids are tracked apart from object ids, so only a clash with another library counts.
    if (!_libraryIds.insert(library.id).second) Fail("library id " + std::to_string(library.id) + " is used twice");
    _graph.libraries.push_back(std::move(library));
  }

  // Call this before sizing anything by count. _valuesUsed never exceeds maxValues, so the
  // subtraction cannot wrap, whereas adding count first could overflow.
  void ClaimValues(std::size_t count) {
    if (count > _limits.maxValues - _valuesUsed) Fail("the stream holds more values than allowed");
    _valuesUsed += count;
  }

  void AddNode(Node node) {
    // The id is taken first because the node is moved into the graph before the message needs it.
    const std::int32_t id = IdOf(node);
    if (!_graph.Add(std::move(node))) Fail("object id " + std::to_string(id) + " is used twice");
  }

  // Reads an object, array or string record whose type byte has just been read; returns its id.
  std::int32_t ReadObjectRecord(RecordType type, int depth) {
    // Top-level records have depth 0 and each record inside a slot adds one, so a limit of 64
    // accepts depths 0 to 64. This bounds the recursion through ReadSlot and with it the call
    // stack.
    if (depth > _limits.maxDepth) Fail("records are nested too deeply");
    switch (type) {
      case RecordType::ClassWithId:
        return ReadClassWithId(depth);
      case RecordType::SystemClassWithMembers:
        return ReadClass(true, false, depth);
      case RecordType::ClassWithMembers:
        return ReadClass(false, false, depth);
      case RecordType::SystemClassWithMembersAndTypes:
        return ReadClass(true, true, depth);
      case RecordType::ClassWithMembersAndTypes:
        return ReadClass(false, true, depth);
      case RecordType::BinaryObjectString: {
        StringObject string;
        string.id = I32();
        string.value = LengthPrefixedString();
        const std::int32_t id = string.id;
        AddNode(std::move(string));
        return id;
      }
      case RecordType::BinaryArray:
        return ReadBinaryArray(depth);
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
        return ReadSingleArray(type, depth);
      default:
        Fail("record type " + std::to_string(static_cast<int>(type)) + " is not an object");
    }
  }

  // Reads a full class record: id, name, member names, then types and library id where the record
  // kind has them, then the values. The order of the reads is the order on the wire and cannot be
  // changed.
  std::int32_t ReadClass(bool isSystemClass, bool hasMemberTypes, int depth) {
    auto layout = std::make_shared<ClassLayout>();
    layout->isSystemClass = isSystemClass;
    layout->hasMemberTypes = hasMemberTypes;
    const std::int32_t id = I32();
    layout->name = LengthPrefixedString();
    const std::int32_t memberCount = Count("member count");
    // Every member name takes at least one byte.
    if (static_cast<std::size_t>(memberCount) > Remaining()) Fail("member count past the end of the stream");
    // Claimed before the reserve below, so the value limit also bounds this allocation.
    ClaimValues(static_cast<std::size_t>(memberCount));
    layout->memberNames.reserve(static_cast<std::size_t>(memberCount));
    for (std::int32_t i = 0; i < memberCount; ++i) layout->memberNames.push_back(LengthPrefixedString());
    if (hasMemberTypes) {
      Need(static_cast<std::size_t>(memberCount));
      layout->memberTypes.resize(static_cast<std::size_t>(memberCount));
      // All type bytes come first and the additional information follows as a second list, so the
      // two loops cannot be merged. For an Int32, a String and a Class member, three type bytes
      // are followed by details for the first and third only.
      for (MemberTypeInfo& info : layout->memberTypes) info.binaryType = BinaryTypeByte();
      for (MemberTypeInfo& info : layout->memberTypes) ReadAdditionalInfo(info);
    }
    if (!isSystemClass) {
      layout->libraryId = I32();
      _usedLibraryIds.push_back(layout->libraryId);
    }
    return ReadMembers(id, std::move(layout), depth);
  }

  // Reuses the layout of an earlier object, so the record holds just two ids and the values.
  std::int32_t ReadClassWithId(int depth) {
    const std::int32_t id = I32();
    const std::int32_t metadataId = I32();
    auto it = _layoutsByObjectId.find(metadataId);
    // An id entered by an array has a null layout, and naming it fails just like an unknown id.
    if (it == _layoutsByObjectId.end() || !it->second) {
      Fail("ClassWithId names object " + std::to_string(metadataId) + ", which has no class record before it");
    }
    // Every instance is charged for its members, since a short record can repeat a layout with
    // many of them.
    ClaimValues(it->second->memberNames.size());
    // The layout is passed as its own shared_ptr, so it stays valid while nested records add to
    // the map.
    return ReadMembers(id, it->second, depth);
  }

  std::int32_t ReadMembers(std::int32_t id, std::shared_ptr<const ClassLayout> layout, int depth) {
    // Known before the members: a member may be an object of the same class written as ClassWithId.
    if (!_layoutsByObjectId.try_emplace(id, layout).second) Fail("object id " + std::to_string(id) + " is used twice");
    const std::size_t count = layout->memberNames.size();
    std::vector<Value> members(count);
    for (std::size_t i = 0; i < count;) {
      // Without declared types each member must be a full record, which ReadSlot takes from a null
      // type.
      const MemberTypeInfo* type = layout->hasMemberTypes ? &layout->memberTypes[i] : nullptr;
      Slot slot = ReadSlot(type, depth);
      if (slot.nullRun > 0) {
        const auto run = static_cast<std::size_t>(slot.nullRun);
        // With 5 members and i at 2, three are left, so a run of 4 fails. The comparison also
        // keeps i + run within count.
        if (run > count - i) Fail("a null run covers more members than are left");
        // A primitive member is a bare value in its own place; no record can stand for it.
        for (std::size_t covered = i + 1; layout->hasMemberTypes && covered < i + run; ++covered) {
          // The check starts after member i, because that one was read as a record and so is not
          // declared primitive.
          if (layout->memberTypes[covered].binaryType == BinaryType::Primitive) Fail("a null run covers a primitive member");
        }
        i += run;  // the members are Null already
      } else {
        members[i++] = std::move(slot.value);
      }
    }
    // Added after its members, so objects embedded in it stand before it in the graph's node
    // order.
    AddNode(Object{id, std::move(layout), std::move(members)});
    return id;
  }

  // One member or element: a bare primitive when the declared type says so, else one record (after any
  // libraries that precede it).
  Slot ReadSlot(const MemberTypeInfo* type, int depth) {
    // A declared primitive has no record byte in front, so its first byte must not be read as a
    // record type.
    if (type != nullptr && type->binaryType == BinaryType::Primitive) return Slot{ReadPrimitive(type->primitiveType), 0};
    for (;;) {
      const std::uint8_t record = U8();
      switch (static_cast<RecordType>(record)) {
        case RecordType::BinaryLibrary:
          ReadLibrary();
          // Continues the outer loop, not the switch: the library fills no slot, and the next byte
          // starts another record.
          continue;
        case RecordType::MemberPrimitiveTyped:
          // Here the type is not declared beforehand, so the stream carries its tag before the
          // value.
          return Slot{ReadPrimitive(PrimitiveTypeByte()), 0};
        case RecordType::MemberReference: {
          const std::int32_t id = I32();
          // Only noted here; Parse checks that the object exists once all records are in.
          _referencedIds.push_back(id);
          return Slot{Reference{id}, 0};
        }
        case RecordType::ObjectNull:
          return Slot{Null{}, 1};
        case RecordType::ObjectNullMultiple256: {
          const std::uint8_t count = U8();
          // A run of 0 must be refused, because nullRun 0 tells the callers that the slot holds a
          // value.
          if (count == 0) Fail("empty null run");
          return Slot{Null{}, count};
        }
        case RecordType::ObjectNullMultiple: {
          const std::int32_t count = I32();
          if (count <= 0) Fail("empty null run");
          return Slot{Null{}, count};
        }
        default:
          if (!IsObjectRecord(record)) Fail("record type " + std::to_string(record) + " cannot stand for a value");
          // The nested record is read to its end and added to the graph first; the slot keeps only
          // its id.
          return Slot{Embedded{ReadObjectRecord(static_cast<RecordType>(record), depth + 1)}, 0};
      }
    }
  }

  std::int32_t ReadBinaryArray(int depth) {
    Array array;
    array.record = ArrayRecord::BinaryArray;
    array.id = I32();
    const std::uint8_t arrayType = U8();
    if (arrayType > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) Fail("bad array type " + std::to_string(arrayType));
    array.arrayType = static_cast<BinaryArrayType>(arrayType);
    const std::int32_t rank = Count("array rank");
    if (rank < 1 || rank > MaxRank) Fail("bad array rank " + std::to_string(rank));
    // Capped at 2^31 as well as by maxValues, so that the product below stays in range even under
    // a very large configured limit.
    const std::int64_t limit = static_cast<std::int64_t>(std::min<std::size_t>(_limits.maxValues, std::size_t{1} << 31));
    std::int64_t elementCount = 1;
    for (std::int32_t i = 0; i < rank; ++i) {
      const std::int32_t length = Count("array length");
      array.lengths.push_back(length);
      // Bounded at every step so the product cannot overflow.
      elementCount *= length;
      // The product is at most 2^31 before each step and a length is below 2^31, so the next one
      // stays under 2^62 and fits. Lengths 3 and 4 give 12 elements; a zero length makes the array
      // empty.
      if (elementCount > limit) Fail("the stream holds more values than allowed");
    }
    const bool hasLowerBounds = array.arrayType == BinaryArrayType::SingleOffset ||
                                array.arrayType == BinaryArrayType::JaggedOffset ||
                                array.arrayType == BinaryArrayType::RectangularOffset;
    if (hasLowerBounds) {
      // Lower bounds are kept for the reader of the graph and change neither the element count nor
      // the order.
      for (std::int32_t i = 0; i < rank; ++i) array.lowerBounds.push_back(I32());
    }
    array.elementType.binaryType = BinaryTypeByte();
    ReadAdditionalInfo(array.elementType);
    return ReadElements(std::move(array), static_cast<std::size_t>(elementCount), depth);
  }

  // The shorthand records carry only an id and a length, plus a type byte for primitives, so rank,
  // array type and element type are filled in from the record kind.
  std::int32_t ReadSingleArray(RecordType type, int depth) {
    Array array;
    array.arrayType = BinaryArrayType::Single;
    array.id = I32();
    const std::int32_t length = Count("array length");
    array.lengths.push_back(length);
    if (type == RecordType::ArraySinglePrimitive) {
      array.record = ArrayRecord::SinglePrimitive;
      array.elementType = MemberTypeInfo::Primitive(PrimitiveTypeByte());
    } else if (type == RecordType::ArraySingleObject) {
      array.record = ArrayRecord::SingleObject;
      array.elementType = MemberTypeInfo::Of(BinaryType::Object);
    } else {
      array.record = ArrayRecord::SingleString;
      array.elementType = MemberTypeInfo::Of(BinaryType::String);
    }
    return ReadElements(std::move(array), static_cast<std::size_t>(length), depth);
  }

  // Shared end of both array forms: reads exactly count elements in stream order and adds the
  // array to the graph.
  std::int32_t ReadElements(Array array, std::size_t count, int depth) {
    const bool bare = array.elementType.binaryType == BinaryType::Primitive;
    if (bare) {
      // Primitive elements carry no null runs: each takes at least its own size in bytes.
      const int size = FixedSizeOf(array.elementType.primitiveType);
      // With 39 bytes left, 39 / 4 = 9, so a claim of 10 Int32 values fails. Dividing avoids the
      // overflow that count times size could have. Char and Decimal have no fixed size and count
      // as at least one byte.
      if (count > Remaining() / static_cast<std::size_t>(size > 0 ? size : 1)) Fail("array length past the end of the stream");
    }
    ClaimValues(count);
    // Grown as the elements arrive rather than sized up front: a stream that claims a long array and
    // then ends costs no more than its bytes.
    array.elements.reserve(std::min(count, Remaining()));
    // Copied because the array is moved away before the id is returned.
    const std::int32_t id = array.id;
    // Known before the elements, so a nested record cannot take the same id unnoticed.
    if (!_layoutsByObjectId.try_emplace(id, nullptr).second) Fail("object id " + std::to_string(id) + " is used twice");
    while (array.elements.size() < count) {
      Slot slot = ReadSlot(&array.elementType, depth);
      if (slot.nullRun > 0) {
        if (static_cast<std::size_t>(slot.nullRun) > count - array.elements.size()) {
          Fail("a null run covers more elements than are left");
        }
        // The new elements are default-built, and Null is the first alternative of Value, so they
        // are nulls.
        array.elements.resize(array.elements.size() + static_cast<std::size_t>(slot.nullRun));
      } else {
        array.elements.push_back(std::move(slot.value));
      }
    }
    AddNode(std::move(array));
    return id;
  }

  // Points into the caller's bytes, which must outlive the parser. Text is copied out, so the
  // finished graph does not depend on them.
  const std::uint8_t* _data;
  std::size_t _size;
  std::size_t _pos = 0;
  ReaderLimits _limits;
  std::size_t _valuesUsed = 0;
  Graph _graph;
  // Class layouts by the id of an object that carried them; arrays are entered with no layout so that
  // ids stay unique across both.
  std::unordered_map<std::int32_t, std::shared_ptr<const ClassLayout>> _layoutsByObjectId;
  std::unordered_set<std::int32_t> _libraryIds;
  // May hold the same id many times; repeats only cost another lookup at the end.
  std::vector<std::int32_t> _referencedIds;
  std::vector<std::int32_t> _usedLibraryIds;
};

}  // namespace

// Uses a new Parser for each call, so calls share nothing but the limits. The graph is set only
// after Parse has returned, so a failed read leaves it empty and gives no partial result.
// Exceptions other than the two caught here reach the caller.
ReadResult Reader::Read(std::span<const std::uint8_t> bytes) const {
  ReadResult result;
  try {
    Parser parser(bytes, _limits);
    result.graph = parser.Parse();
  } catch (const ParseError& error) {
    result.error = error.what();
  } catch (const std::bad_alloc&) {
    result.error = "out of memory";
  }
  return result;
}

}  // namespace engine::nrbf
