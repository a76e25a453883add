/*
 * Turns an object graph into a byte stream by working through a queue of ids. Write puts the
 * header, schedules the root and then, for each queued object not yet written, emits the libraries
 * its record will name and the record itself. WriteValue adds to the queue when it meets a
 * Reference and recurses when it meets an Embedded, so nested objects land inside their owner
 * while referred ones follow later. The marks, the emitted libraries and the written classes
 * record what the stream already holds; they belong to one graph, so Write resets them before
 * anything else.
 */
#include "engine/serialization/nrbf_writer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine::nrbf {

namespace {

// Embedded members nest in the stream; a graph nested deeper than this is surely a cycle.
constexpr int MaxDepth = 64;

// Callers dereference a pointer right after the null check that ends here, so this must never
// return.
[[noreturn]] void Inconsistent(const std::string& why) { throw std::invalid_argument("nrbf writer: " + why); }

// These kinds carry one lower bound per dimension, which WriteArray puts between the lengths and
// the element type.
bool HasLowerBounds(BinaryArrayType type) {
  return type == BinaryArrayType::SingleOffset || type == BinaryArrayType::JaggedOffset ||
         type == BinaryArrayType::RectangularOffset;
}

}  // namespace

// After a throw, `out` holds the part written so far and must be discarded. The next call starts
// clean, since it resets the pointers and the scratch lists before using them.
void Writer::Write(const Graph& graph, std::vector<std::uint8_t>& out) {
  _graph = &graph;
  _out = &out;
  out.clear();
  _queue.clear();
  _marks.assign(graph.NodeCount(), 0);
  _emittedLibraries.clear();
  _writtenClasses.clear();

  Put8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
  PutI32(graph.rootId);
  PutI32(-1);
  PutI32(1);
  PutI32(0);

  Schedule(graph.rootId);
  // Writing a node may append to _queue, so the loop goes by index and reads the size anew each
  // time; iterators or a reference to the element could dangle when the vector grows.
  for (std::size_t next = 0; next < _queue.size(); ++next) {
    const std::int32_t id = _queue[next];
    // Already written in the place of an embedded member.
    const Node* node = graph.Find(id);
    if (node != nullptr && !Mark(id, Written)) continue;
    if (node == nullptr) Inconsistent("object " + std::to_string(id) + " is referred to but not in the graph");
    // Must come before WriteNode: embedded records sit inside their owner's record, where a
    // library record would be taken for a member value.
    EmitLibrariesFor(*node, 0);
    WriteNode(*node, 0);
  }
  Put8(static_cast<std::uint8_t>(RecordType::MessageEnd));
  _graph = nullptr;
  _out = nullptr;
}

// The two flags are independent: a node may be queued through a Reference and then written as an
// Embedded before its turn, in which case Write skips it.
bool Writer::Mark(std::int32_t id, std::uint8_t flag) {
  const std::size_t index = _graph->IndexOf(id);
  if (index == Graph::NoIndex) return true;  // not in the graph: the write fails where it is looked up
  if ((_marks[index] & flag) != 0) return false;
  _marks[index] |= flag;
  return true;
}

// A second Reference to the same object adds nothing to the queue, so cycles made of references
// end by themselves.
void Writer::Schedule(std::int32_t id) {
  if (Mark(id, Scheduled)) _queue.push_back(id);
}

// The lowest byte goes first: 258 as four bytes is 02 01 00 00, and -1 from PutI32 is FF FF FF FF.
void Writer::PutLittleEndian(std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) _out->push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The prefix counts bytes, not characters. A length of 300 gives AC 02: the low seven bits (2C)
// with the high bit set, then 300 >> 7 = 2.
void Writer::PutString(const std::string& text) {
  if (text.size() > 0x7FFFFFFFu) Inconsistent("string too long");
  auto length = static_cast<std::uint32_t>(text.size());
  // Seven bits per byte, low bits first; the high bit says another byte follows.
  while (length >= 0x80) {
    Put8(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  Put8(static_cast<std::uint8_t>(length));
  _out->insert(_out->end(), text.begin(), text.end());
}

// Safe to call for each use of a library: the id is noted once its record is out, and later calls
// return at once.
void Writer::EmitLibrary(std::int32_t id) {
  if (std::find(_emittedLibraries.begin(), _emittedLibraries.end(), id) != _emittedLibraries.end()) return;
  const Library* library = _graph->FindLibrary(id);
  if (library == nullptr) Inconsistent("library " + std::to_string(id) + " is used but not in the graph");
  Put8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
  PutI32(library->id);
  PutString(library->name);
  _emittedLibraries.push_back(id);
}

// Everything the object's record and its embedded members will name, in the order they will name it:
// the object's own library, then the libraries of its members' declared types, then those of embedded
// members' records.
void Writer::EmitLibrariesFor(const Node& node, int depth) {
  // Depths 0 to 64 pass. Objects that embed each other in a circle fail here, before WriteNode
  // starts the outer record; without the limit this walk would not end, as it does not consult the
  // marks.
  if (depth > MaxDepth) Inconsistent("embedded objects nest too deeply (a cycle?)");
  auto embeddedMembers = [&](const std::vector<Value>& values) {
    for (const Value& value : values) {
      // References are not followed, because a referred object gets its own turn in Write's loop
      // and its libraries are emitted there.
      if (const auto* embedded = std::get_if<Embedded>(&value)) {
        const Node* inner = _graph->Find(embedded->id);
        if (inner == nullptr) Inconsistent("embedded object " + std::to_string(embedded->id) + " is not in the graph");
        EmitLibrariesFor(*inner, depth + 1);
      }
    }
  };
  if (const auto* object = std::get_if<Object>(&node)) {
    if (!object->layout) Inconsistent("object " + std::to_string(object->id) + " has no class");
    if (!object->layout->isSystemClass) EmitLibrary(object->layout->libraryId);
    for (const MemberTypeInfo& type : object->layout->memberTypes) {
      if (type.binaryType == BinaryType::Class) EmitLibrary(type.libraryId);
    }
    embeddedMembers(object->members);
  } else if (const auto* array = std::get_if<Array>(&node)) {
    if (array->elementType.binaryType == BinaryType::Class) EmitLibrary(array->elementType.libraryId);
    embeddedMembers(array->elements);
  }
}

// Expects the caller to have marked the node Written and its libraries to be out. Depth grows by
// embedding alone; each object taken from the queue starts at 0 again.
void Writer::WriteNode(const Node& node, int depth) {
  if (depth > MaxDepth) Inconsistent("embedded objects nest too deeply (a cycle?)");
  if (const auto* object = std::get_if<Object>(&node)) {
    WriteObject(*object, depth);
  } else if (const auto* array = std::get_if<Array>(&node)) {
    WriteArray(*array, depth);
  } else {
    const auto& string = std::get<StringObject>(node);
    Put8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
    PutI32(string.id);
    PutString(string.value);
  }
}

// Values and declared types are paired by position, so the counts are checked before the record
// begins. A class without member types passes a null type, which makes each value carry its own
// record type.
void Writer::WriteObject(const Object& object, int depth) {
  const ClassLayout& layout = *object.layout;
  if (object.members.size() != layout.memberNames.size() ||
      (layout.hasMemberTypes && layout.memberTypes.size() != layout.memberNames.size())) {
    Inconsistent("object " + std::to_string(object.id) + " does not match its class " + layout.name);
  }
  WriteClassRecord(object);
  for (std::size_t i = 0; i < object.members.size(); ++i) {
    WriteValue(layout.hasMemberTypes ? &layout.memberTypes[i] : nullptr, object.members[i], depth);
  }
}

// The first object of a class becomes the one later objects point to: if object 1 wrote the class
// in full, object 5 puts ClassWithId, 5, 1 and then its members.
void Writer::WriteClassRecord(const Object& object) {
  const ClassLayout& layout = *object.layout;
  for (const auto& [written, firstId] : _writtenClasses) {
    // The pointer test is a shortcut; comparing by value lets layouts built separately but equal
    // share one class record.
    if (written == &layout || *written == layout) {
      Put8(static_cast<std::uint8_t>(RecordType::ClassWithId));
      PutI32(object.id);
      PutI32(firstId);
      return;
    }
  }
  // Keeps a pointer to the object's layout, so the graph must stay unchanged until Write returns.
  _writtenClasses.emplace_back(&layout, object.id);

  RecordType type;
  if (layout.isSystemClass) {
    type = layout.hasMemberTypes ? RecordType::SystemClassWithMembersAndTypes : RecordType::SystemClassWithMembers;
  } else {
    type = layout.hasMemberTypes ? RecordType::ClassWithMembersAndTypes : RecordType::ClassWithMembers;
  }
  Put8(static_cast<std::uint8_t>(type));
  PutI32(object.id);
  PutString(layout.name);
  PutI32(static_cast<std::int32_t>(layout.memberNames.size()));
  for (const std::string& name : layout.memberNames) PutString(name);
  if (layout.hasMemberTypes) {
    // Two passes on purpose: the type bytes of the members stand together, followed by their
    // additional infos in the same order.
    for (const MemberTypeInfo& member : layout.memberTypes) Put8(static_cast<std::uint8_t>(member.binaryType));
    for (const MemberTypeInfo& member : layout.memberTypes) WriteTypeInfo(member);
  }
  // A system class has no library id; EmitLibrariesFor likewise emits no library for it.
  if (!layout.isSystemClass) PutI32(layout.libraryId);
}

// Adds what the type byte alone cannot tell: a primitive type, a class name, or a class name with
// its library. The other types add nothing. The libraries named here are those EmitLibrariesFor
// looks up, so a change in one needs the same change in the other.
void Writer::WriteTypeInfo(const MemberTypeInfo& type) {
  switch (type.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      if (!IsValuePrimitive(static_cast<std::uint8_t>(type.primitiveType))) Inconsistent("bad primitive type");
      Put8(static_cast<std::uint8_t>(type.primitiveType));
      break;
    case BinaryType::SystemClass:
      PutString(type.className);
      break;
    case BinaryType::Class:
      PutString(type.className);
      PutI32(type.libraryId);
      break;
    default:
      break;
  }
}

// Writes the bare value; where the reader cannot know the type beforehand, WriteValue puts it in
// front.
void Writer::WritePrimitive(const Primitive& value) {
  switch (value.Type()) {
    // A char goes out as one to three UTF-8 bytes: 0x41 stays 41, and 0x20AC becomes E2 82 AC.
    case PrimitiveType::Char: {
      const std::uint64_t unit = value.Bits();
      if (unit < 0x80) {
        Put8(static_cast<std::uint8_t>(unit));
      } else if (unit < 0x800) {
        Put8(static_cast<std::uint8_t>(0xC0 | (unit >> 6)));
        Put8(static_cast<std::uint8_t>(0x80 | (unit & 0x3F)));
      } else if (unit <= 0xFFFF) {
        Put8(static_cast<std::uint8_t>(0xE0 | (unit >> 12)));
        Put8(static_cast<std::uint8_t>(0x80 | ((unit >> 6) & 0x3F)));
        Put8(static_cast<std::uint8_t>(0x80 | (unit & 0x3F)));
      } else {
        Inconsistent("a char is one UTF-16 code unit");
      }
      break;
    }
    // A decimal travels as length-prefixed text, which the graph supplies, rather than as
    // fixed-size bits.
    case PrimitiveType::Decimal:
      PutString(_graph->DecimalText(value));
      break;
    default: {
      const int size = FixedSizeOf(value.Type());
      if (size == 0) Inconsistent("bad primitive type");
      PutLittleEndian(value.Bits(), size);
      break;
    }
  }
}

// A member declared primitive is written without a leading record type, so its value must have
// exactly the declared type: a different size would shift everything after it. Any other value
// starts with a record type that identifies it.
void Writer::WriteValue(const MemberTypeInfo* type, const Value& value, int depth) {
  if (type != nullptr && type->binaryType == BinaryType::Primitive) {
    const auto* primitive = std::get_if<Primitive>(&value);
    if (primitive == nullptr || primitive->Type() != type->primitiveType) {
      Inconsistent("a primitive member holds something else");
    }
    WritePrimitive(*primitive);
    return;
  }
  if (std::holds_alternative<Null>(value)) {
    Put8(static_cast<std::uint8_t>(RecordType::ObjectNull));
  } else if (const auto* primitive = std::get_if<Primitive>(&value)) {
    Put8(static_cast<std::uint8_t>(RecordType::MemberPrimitiveTyped));
    Put8(static_cast<std::uint8_t>(primitive->Type()));
    WritePrimitive(*primitive);
  } else if (const auto* reference = std::get_if<Reference>(&value)) {
    Put8(static_cast<std::uint8_t>(RecordType::MemberReference));
    PutI32(reference->id);
    Schedule(reference->id);
  } else {
    const std::int32_t id = std::get<Embedded>(value).id;
    const Node* node = _graph->Find(id);
    if (node == nullptr) Inconsistent("embedded object " + std::to_string(id) + " is not in the graph");
    // Marked before its members are written, so a member that leads back to this object becomes a
    // reference instead of a second copy.
    if (!Mark(id, Written)) {
      // An object stands in the stream once; any other place refers to it.
      Put8(static_cast<std::uint8_t>(RecordType::MemberReference));
      PutI32(id);
      return;
    }
    WriteNode(*node, depth + 1);
  }
}

// Expects a count of at least 1. One null takes one byte, 2 to 255 take two, and from 256 on the
// count no longer fits a byte and the run takes five.
void Writer::WriteNullRun(std::int64_t count) {
  if (count == 1) {
    Put8(static_cast<std::uint8_t>(RecordType::ObjectNull));
  } else if (count < 256) {
    Put8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
    Put8(static_cast<std::uint8_t>(count));
  } else {
    Put8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
    PutI32(static_cast<std::int32_t>(count));
  }
}

void Writer::WriteArray(const Array& array, int depth) {
  // Elements lie flat whatever the rank: lengths 2 and 3 need 6 of them. Empty lengths would give
  // a product of 1, so they are refused separately, before lengths[0] is read below.
  std::int64_t expected = 1;
  for (std::int32_t length : array.lengths) expected *= length;
  if (array.lengths.empty() || static_cast<std::int64_t>(array.elements.size()) != expected) {
    Inconsistent("array " + std::to_string(array.id) + " does not hold as many elements as its lengths say");
  }

  switch (array.record) {
    case ArrayRecord::BinaryArray:
      Put8(static_cast<std::uint8_t>(RecordType::BinaryArray));
      PutI32(array.id);
      Put8(static_cast<std::uint8_t>(array.arrayType));
      PutI32(static_cast<std::int32_t>(array.lengths.size()));
      for (std::int32_t length : array.lengths) PutI32(length);
      if (HasLowerBounds(array.arrayType)) {
        if (array.lowerBounds.size() != array.lengths.size()) Inconsistent("array lower bounds do not match its rank");
        for (std::int32_t bound : array.lowerBounds) PutI32(bound);
      }
      Put8(static_cast<std::uint8_t>(array.elementType.binaryType));
      WriteTypeInfo(array.elementType);
      break;
    case ArrayRecord::SinglePrimitive:
      Put8(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
      PutI32(array.id);
      PutI32(array.lengths[0]);
      Put8(static_cast<std::uint8_t>(array.elementType.primitiveType));
      break;
    case ArrayRecord::SingleObject:
    case ArrayRecord::SingleString:
      Put8(static_cast<std::uint8_t>(array.record == ArrayRecord::SingleObject ? RecordType::ArraySingleObject
                                                                                 : RecordType::ArraySingleString));
      PutI32(array.id);
      PutI32(array.lengths[0]);
      break;
  }

  // Elements of a primitive type follow one another without record types. No null record fits
  // among them, so a Null is passed on to WriteValue, which throws.
  const bool bare = array.record == ArrayRecord::SinglePrimitive || array.elementType.binaryType == BinaryType::Primitive;
  std::int64_t pendingNulls = 0;
  // Nulls are counted, not written, until something else comes: null, null, X, null goes out as a
  // run of 2, X, then a single ObjectNull.
  for (const Value& element : array.elements) {
    if (!bare && std::holds_alternative<Null>(element)) {
      ++pendingNulls;
      continue;
    }
    // A pending run goes out just before the next record.
    if (pendingNulls > 0) WriteNullRun(pendingNulls);
    pendingNulls = 0;
    WriteValue(bare ? &array.elementType : nullptr, element, depth);
  }
  // Trailing nulls have no following element to push them out; without this the array would end
  // short of its length.
  if (pendingNulls > 0) WriteNullRun(pendingNulls);
}

}  // namespace engine::nrbf
