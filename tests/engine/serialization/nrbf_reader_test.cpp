/*
 * Feeds hand-built NRBF byte streams to the reader and checks the graph or the error that comes
 * back. StreamBuilder lays out the records, Reader turns the bytes into a ReadResult, and the
 * helpers follow a member value to its number or object. The valid streams cover record order,
 * primitives, null runs and string lengths; the others cover malformed, oversized and truncated
 * input, where the reader must return an error instead of a graph.
 */
#include "engine/serialization/nrbf_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/serialization/nrbf_stream_builder.h"

namespace {

using namespace engine::nrbf;
using nrbf_test::BooleanMember;
using nrbf_test::Int32Member;
using nrbf_test::MemberDeclaration;
using nrbf_test::StreamBuilder;

// Reads a boxed or plain Int32 out of a value. A missing value or wrong type is recorded as a
// failure and gives 0, so the test goes on and reports its other checks instead of dereferencing
// null.
std::int32_t Int32Of(const Value* value) {
  EXPECT_NE(value, nullptr);
  if (value == nullptr) return 0;
  const auto* primitive = std::get_if<Primitive>(value);
  EXPECT_NE(primitive, nullptr);
  return primitive ? primitive->AsInt32() : 0;
}

// Finds the object a value stands for, whether it is a reference or embedded in the member's own
// place, since Resolve takes both. On failure it returns an empty static object, which keeps the
// returned reference valid after the call.
const Object& ObjectAt(const Graph& graph, const Value* value) {
  static const Object none;
  const Node* node = value ? graph.Resolve(*value) : nullptr;
  const auto* object = node ? std::get_if<Object>(node) : nullptr;
  EXPECT_NE(object, nullptr);
  return object ? *object : none;
}

// The names are string views, which is fine here because literals live as long as the program.
const std::vector<MemberDeclaration> PointMembers = {{"x", Int32Member()}, {"y", Int32Member()}};

TEST(NrbfReader, ResolvesReferencesWhateverOrderTheRecordsComeIn) {
  StreamBuilder stream;
  // The header names object 1 as the root although object 20 is written first. The values after
  // each class record follow its member order, and each nested object is completed before the next
  // member of its parent. The Boolean member is declared primitive, so it is a bare byte, while
  // the untyped class needs records that carry their own type.
  stream.Header(1)
      .Library(7, "Shapes, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null")
      // A referenced object may stand before the object that refers to it...
      .ClassWithMembersAndTypes(20, "Point", PointMembers, 7)
      .I32(3)
      .I32(4)
      .ClassWithMembersAndTypes(1, "Root",
                                {{"first", MemberTypeInfo::Class("Point", 7)},
                                 {"second", MemberTypeInfo::Class("Point", 7)},
                                 {"label", MemberTypeInfo::Of(BinaryType::String)},
                                 {"third", MemberTypeInfo::Class("Point", 7)},
                                 {"boxed", MemberTypeInfo::Of(BinaryType::Object)},
                                 {"flag", BooleanMember()}},
                                7)
      .Reference(20)
      // ...a value may stand in the member's own place, its class given by the id of an earlier object...
      .ClassWithId(-5, 20)
      .I32(5)
      .I32(6)
      .ObjectString(30, "hello")
      // ...or after it, referred to before it appears.
      .Reference(40)
      // A library may come just before the record that first uses it, even between members.
      .Library(8, "Other, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null")
      .ClassWithMembers(50, "Untyped", {{"a", {}}, {"b", {}}}, 8)
      .TypedInt32(9)
      .Null()
      .Bool(true)
      .ClassWithId(40, -5)
      .I32(7)
      .I32(8)
      .End();

  // Object 40 takes its class from -5, which itself took it from 20, so the reader has to follow a
  // chain of ids, negative ones included.
  ReadResult result = Reader().Read(stream.Bytes());
  ASSERT_TRUE(result) << result.error;
  const Graph& graph = *result.graph;
  const Object* root = graph.FindObject(graph.rootId);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->layout->name, "Root");

  const Object& first = ObjectAt(graph, root->Member("first"));
  EXPECT_EQ(Int32Of(first.Member("x")), 3);
  EXPECT_EQ(Int32Of(first.Member("y")), 4);
  const Object& second = ObjectAt(graph, root->Member("second"));
  // Written in place, this member holds the object itself and not a reference to its id.
  EXPECT_TRUE(std::holds_alternative<Embedded>(*root->Member("second")));
  EXPECT_EQ(second.layout, first.layout) << "ClassWithId shares the class of the object it names";
  EXPECT_EQ(Int32Of(second.Member("y")), 6);
  const Object& third = ObjectAt(graph, root->Member("third"));
  EXPECT_EQ(Int32Of(third.Member("x")), 7);

  const StringObject* label = graph.FindString(30);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->value, "hello");

  const Object& boxed = ObjectAt(graph, root->Member("boxed"));
  // ClassWithMembers states names only, so the layout has no member types to read values by.
  EXPECT_FALSE(boxed.layout->hasMemberTypes);
  EXPECT_EQ(boxed.layout->libraryId, 8);
  EXPECT_EQ(Int32Of(boxed.Member("a")), 9);
  EXPECT_TRUE(std::holds_alternative<Null>(*boxed.Member("b")));
  EXPECT_TRUE(std::get<Primitive>(*root->Member("flag")).AsBoolean());

  // Libraries keep the order of the stream: 7 first, then 8, although 8 appeared between two
  // members.
  ASSERT_EQ(graph.libraries.size(), 2u);
  EXPECT_EQ(graph.libraries[1].name, "Other, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null");
}

TEST(NrbfReader, ReadsEveryPrimitiveType) {
  StreamBuilder stream;
  // 15 elements: the 13 fixed-size values of the table, then a char and a decimal.
  stream.Header(1).ArraySingleObject(1, 15);
  // Each value is given as its raw bits in the type's own width. Negative ones must come back
  // unextended: Int16 0x8001 stays 0x8001 in Bits() and does not gain high ones.
  const std::vector<std::pair<PrimitiveType, std::uint64_t>> fixed = {
      {PrimitiveType::Boolean, 1},     {PrimitiveType::Byte, 0xAB},      {PrimitiveType::Double, 0x400921FB54442D18},
      {PrimitiveType::Int16, 0x8001},  {PrimitiveType::Int32, 0xFFFFFFFE}, {PrimitiveType::Int64, 0x0102030405060708},
      {PrimitiveType::SByte, 0x80},    {PrimitiveType::Single, 0x3FC00000}, {PrimitiveType::TimeSpan, 12345},
      {PrimitiveType::DateTime, 678},  {PrimitiveType::UInt16, 0xFFFF},   {PrimitiveType::UInt32, 0xFFFFFFFF},
      {PrimitiveType::UInt64, ~0ull}};
  for (const auto& [type, bits] : fixed) {
    stream.Record(RecordType::MemberPrimitiveTyped).Byte(static_cast<std::uint8_t>(type)).LittleEndian(bits, FixedSizeOf(type));
  }
  // A char is the UTF-8 form of one UTF-16 code unit; a decimal travels as its text.
  stream.Record(RecordType::MemberPrimitiveTyped).Byte(static_cast<std::uint8_t>(PrimitiveType::Char)).Byte(0xE2).Byte(0x82).Byte(0xAC);
  stream.Record(RecordType::MemberPrimitiveTyped).Byte(static_cast<std::uint8_t>(PrimitiveType::Decimal)).String("-12.50");
  // Elements of a primitive array are bare values with no record type in front, unlike those of
  // the object array above.
  stream.ArraySinglePrimitive(2, 3, PrimitiveType::Int32).I32(-1).I32(0).I32(2147483647).End();

  // The root is the object array; the primitive array is a second top-level record.
  ReadResult result = Reader().Read(stream.Bytes());
  ASSERT_TRUE(result) << result.error;
  const Array* array = result.graph->FindArray(1);
  ASSERT_NE(array, nullptr);
  ASSERT_EQ(array->elements.size(), 15u);
  for (std::size_t i = 0; i < fixed.size(); ++i) {
    const auto& primitive = std::get<Primitive>(array->elements[i]);
    EXPECT_EQ(primitive.Type(), fixed[i].first);
    EXPECT_EQ(primitive.Bits(), fixed[i].second) << "element " << i;
  }
  // Element 7 is the Single of the table; the bits 0x3FC00000 are 1.5.
  EXPECT_EQ(std::get<Primitive>(array->elements[7]).AsSingle(), 1.5f);
  // E2 82 AC carries the bit groups 0010, 000010 and 101100, which join to 0x20AC.
  EXPECT_EQ(std::get<Primitive>(array->elements[13]).Bits(), 0x20ACu);
  EXPECT_EQ(result.graph->DecimalText(std::get<Primitive>(array->elements[14])), "-12.50");

  const Array* ints = result.graph->FindArray(2);
  ASSERT_NE(ints, nullptr);
  EXPECT_EQ(ints->record, ArrayRecord::SinglePrimitive);
  EXPECT_EQ(std::get<Primitive>(ints->elements[0]).AsInt32(), -1);
  EXPECT_EQ(std::get<Primitive>(ints->elements[2]).AsInt32(), 2147483647);
}

TEST(NrbfReader, ExpandsNullRunsOfEveryKindInArraysAndMembers) {
  StreamBuilder stream;
  // The one run of three fills a, b and c, so d must get the 4 that follows. In the array, the
  // nulls take 0 to 2, the 1 lands at 3, the runs of 255 and 340 take 4 to 258 and 259 to 598, and
  // the 2 lands at 599.
  stream.Header(1)
      .Library(3, "Lib")
      .ClassWithMembersAndTypes(1, "Holder",
                                {{"items", MemberTypeInfo::Of(BinaryType::ObjectArray)},
                                 {"a", MemberTypeInfo::Of(BinaryType::Object)},
                                 {"b", MemberTypeInfo::Of(BinaryType::Object)},
                                 {"c", MemberTypeInfo::Of(BinaryType::Object)},
                                 {"d", MemberTypeInfo::Of(BinaryType::Object)}},
                                3)
      .Reference(2)
      .NullMultiple256(3)  // a, b and c
      .TypedInt32(4)
      .ArraySingleObject(2, 600)
      .Null()
      .NullMultiple256(2)
      .TypedInt32(1)
      .NullMultiple256(255)
      .NullMultiple(340)
      .TypedInt32(2)
      .End();

  ReadResult result = Reader().Read(stream.Bytes());
  ASSERT_TRUE(result) << result.error;
  const Object* holder = result.graph->FindObject(1);
  ASSERT_NE(holder, nullptr);
  for (const char* name : {"a", "b", "c"}) EXPECT_TRUE(std::holds_alternative<Null>(*holder->Member(name))) << name;
  EXPECT_EQ(Int32Of(holder->Member("d")), 4);

  const Array* items = result.graph->FindArray(2);
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->elements.size(), 600u);
  EXPECT_EQ(std::get<Primitive>(items->elements[3]).AsInt32(), 1);
  EXPECT_EQ(std::get<Primitive>(items->elements[599]).AsInt32(), 2);
  int nulls = 0;
  for (const Value& element : items->elements) nulls += std::holds_alternative<Null>(element) ? 1 : 0;
  // 1 + 2 + 255 + 340 nulls; the other two elements are the numbers.
  EXPECT_EQ(nulls, 598);
}

TEST(NrbfReader, ReadsLengthPrefixesOfSeveralBytes) {
  // A prefix byte carries 7 bits of the length, so the second byte starts at 128 and the third at
  // 16384. 200 is written C8 01, and 20000 is A0 9C 01.
  const std::string medium(200, 'm');    // two-byte prefix
  const std::string large(20000, 'l');   // three-byte prefix
  StreamBuilder stream;
  stream.Header(1).ArraySingleString(1, 2).ObjectString(2, medium).ObjectString(3, large).End();
  ReadResult result = Reader().Read(stream.Bytes());
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(result.graph->FindString(2)->value, medium);
  EXPECT_EQ(result.graph->FindString(3)->value, large);
}

// Starts a stream whose root is 1 and whose library 2 is already declared, so a class case fails
// for its own fault and not for an undefined library.
StreamBuilder Begin() {
  StreamBuilder stream;
  stream.Header(1).Library(2, "Lib");
  return stream;
}

TEST(NrbfReader, RefusesMalformedStreams) {
  struct Case {
    const char* name;
    // Held by value: the chained calls below end in a reference to a temporary builder, which is
    // copied here before it dies at the end of the statement.
    StreamBuilder stream;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", StreamBuilder()});
  cases.push_back({"no header", StreamBuilder().Library(2, "Lib").End()});
  cases.push_back({"version 2.0", StreamBuilder().Header(1, 2, 0).ObjectString(1, "x").End()});
  cases.push_back({"no message end", StreamBuilder().Header(1).ObjectString(1, "x")});
  // The header asks for root 5, but the stream defines only object 1.
  cases.push_back({"root missing", StreamBuilder().Header(5).ObjectString(1, "x").End()});
  cases.push_back({"unknown record", StreamBuilder().Header(1).Byte(99).End()});
  cases.push_back({"method call", StreamBuilder().Header(1).Byte(21).End()});
  // A reference is a value for a member or an element, so it cannot stand alone between top-level
  // records.
  cases.push_back({"member record at top level", StreamBuilder().Header(1).Reference(1).End()});
  cases.push_back({"duplicate object id", StreamBuilder().Header(1).ObjectString(1, "a").ObjectString(1, "b").End()});
  // The parent is still being read when its string claims id 1, so an id has to count as taken
  // from the start of its record, not from its end.
  cases.push_back({"nested record reusing its parent's id",
                   Begin().ClassWithMembersAndTypes(1, "A", {{"s", MemberTypeInfo::Of(BinaryType::String)}}, 2).ObjectString(1, "x").End()});
  cases.push_back({"duplicate library id", Begin().Library(2, "Again").ObjectString(1, "x").End()});
  cases.push_back({"dangling reference", StreamBuilder().Header(1).ArraySingleObject(1, 1).Reference(9).End()});
  cases.push_back({"ClassWithId without a class", StreamBuilder().Header(1).ClassWithId(1, 7).End()});
  // Id 3 exists, but an array has no class layout to borrow.
  cases.push_back({"ClassWithId naming an array",
                   StreamBuilder().Header(1).ArraySingleObject(3, 0).ClassWithId(1, 3).End()});
  cases.push_back({"undefined library", StreamBuilder().Header(1).ClassWithMembersAndTypes(1, "A", PointMembers, 4).I32(1).I32(2).End()});
  // Written field by field, because the builder's class records take the count from the member
  // list and cannot state a false one.
  cases.push_back({"negative member count", Begin().Record(RecordType::ClassWithMembersAndTypes).I32(1).String("A").I32(-1).End()});
  // The count claims over a billion members with a single byte left to read.
  cases.push_back({"member count past the end", Begin().Record(RecordType::ClassWithMembersAndTypes).I32(1).String("A").I32(1 << 30).End()});
  cases.push_back({"bad binary type", Begin().ClassWithMembersAndTypes(1, "A", {{"x", MemberTypeInfo::Of(static_cast<BinaryType>(9))}}, 2).End()});
  cases.push_back({"bad primitive type", Begin().ClassWithMembersAndTypes(1, "A", {{"x", MemberTypeInfo::Primitive(static_cast<PrimitiveType>(4))}}, 2).I32(0).End()});
  // String is a named PrimitiveType, yet a member may not be declared as a primitive of that type.
  cases.push_back({"string as primitive", Begin().ClassWithMembersAndTypes(1, "A", {{"x", MemberTypeInfo::Primitive(PrimitiveType::String)}}, 2).End()});
  cases.push_back({"negative array length", StreamBuilder().Header(1).ArraySingleObject(1, -1).End()});
  // 1000 values of 8 bytes need 8000 bytes; only five follow.
  cases.push_back({"primitive array past the end", StreamBuilder().Header(1).ArraySinglePrimitive(1, 1000, PrimitiveType::Int64).I32(0).End()});
  cases.push_back({"null run past the array", StreamBuilder().Header(1).ArraySingleObject(1, 3).NullMultiple256(4).End()});
  cases.push_back({"null run past the members",
                   Begin().ClassWithMembersAndTypes(1, "A", {{"x", MemberTypeInfo::Of(BinaryType::Object)}}, 2).NullMultiple256(2).End()});
  // The run would cover o and then i, but i is a bare Int32 with no way to be null.
  cases.push_back({"null run over a primitive member",
                   Begin().ClassWithMembersAndTypes(1, "A", {{"o", MemberTypeInfo::Of(BinaryType::Object)}, {"i", Int32Member()}}, 2).NullMultiple256(2).End()});
  // A run of zero would fill nothing, so it is refused rather than skipped.
  cases.push_back({"empty null run", StreamBuilder().Header(1).ArraySingleObject(1, 3).NullMultiple(0).End()});
  // After the id and the array type comes the rank, and 0 dimensions is not an array.
  cases.push_back({"bad array rank", StreamBuilder().Header(1).Record(RecordType::BinaryArray).I32(1).Byte(2).I32(0).End()});
  // The rank, length and element type after it are well formed, which leaves the array type 6 as
  // the fault.
  cases.push_back({"bad array type", StreamBuilder().Header(1).Record(RecordType::BinaryArray).I32(1).Byte(6).I32(1).I32(0).Byte(2).End()});
  // Five groups of 7 bits, all ones, make 35 bits. Four groups give 28, so the fifth byte may add
  // at most 3 more, up to 0x07.
  cases.push_back({"string length beyond 31 bits",
                   StreamBuilder().Header(1).Record(RecordType::BinaryObjectString).I32(1).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0x7F).End()});
  cases.push_back({"string past the end", StreamBuilder().Header(1).Record(RecordType::BinaryObjectString).I32(1).Byte(50).Byte('a').End()});
  // A four-byte UTF-8 form stands for a code point above 0xFFFF, which takes two UTF-16 units,
  // while a char holds one.
  cases.push_back({"char outside one UTF-16 unit",
                   StreamBuilder().Header(1).ArraySingleObject(1, 1).Record(RecordType::MemberPrimitiveTyped).Byte(3).Byte(0xF0).Byte(0x9F).Byte(0x98).Byte(0x80).End()});
  // C3 promises one continuation byte between 80 and BF, and 41 is not one.
  cases.push_back({"broken UTF-8 char",
                   StreamBuilder().Header(1).ArraySingleObject(1, 1).Record(RecordType::MemberPrimitiveTyped).Byte(3).Byte(0xC3).Byte(0x41).End()});

  // Each case must fail and also say why; the name tells which one broke, and the loop goes on to
  // the rest.
  for (const Case& c : cases) {
    ReadResult result = Reader().Read(c.stream.Bytes());
    EXPECT_FALSE(result) << c.name;
    EXPECT_FALSE(result.error.empty()) << c.name;
  }
}

TEST(NrbfReader, BoundsWhatAStreamCanMakeItAllocate) {
  // Five bytes of null run standing for two billion elements.
  StreamBuilder nullBomb;
  // Length and run agree, so nothing but the limit on values can stop this stream.
  nullBomb.Header(1).ArraySingleObject(1, 0x7FFFFFFF).NullMultiple(0x7FFFFFFF).End();
  ReadResult bomb = Reader().Read(nullBomb.Bytes());
  EXPECT_FALSE(bomb);
  // The message is checked so that a failure for some other reason does not pass as the limit
  // working.
  EXPECT_NE(bomb.error.find("more values than allowed"), std::string::npos) << bomb.error;

  // The same class stated once and repeated by id, each repetition claiming a thousand members.
  StreamBuilder repeated;
  std::vector<MemberDeclaration> many;
  std::vector<std::string> names;
  for (int i = 0; i < 1000; ++i) names.push_back("m" + std::to_string(i));
  // The declarations hold views into names, so names is filled completely first: growing it could
  // move the strings and leave the views dangling.
  for (const std::string& name : names) many.push_back({name, MemberTypeInfo::Of(BinaryType::Object)});
  repeated.Header(1).Library(2, "Lib").ArraySingleObject(1, 2000).ClassWithMembersAndTypes(3, "Wide", many, 2).NullMultiple(1000);
  // Each repetition costs 14 bytes, 9 for ClassWithId and 5 for the run, yet stands for 1000
  // values. In all 2000 objects claim two million, far over the limit of 100000 set below.
  for (int i = 0; i < 1999; ++i) repeated.ClassWithId(10 + i, 3).NullMultiple(1000);
  repeated.End();
  ReaderLimits limits;
  limits.maxValues = 100000;
  EXPECT_FALSE(Reader(limits).Read(repeated.Bytes()));

  // Arrays inside arrays, deeper than any honest stream nests.
  StreamBuilder deep;
  deep.Header(1);
  // Each array has one element, the next array, so 200 are open at once before the innermost gets
  // its null.
  for (int i = 0; i < 200; ++i) deep.ArraySingleObject(i + 1, 1);
  deep.Null();
  deep.End();
  ReadResult tooDeep = Reader().Read(deep.Bytes());
  EXPECT_FALSE(tooDeep);
  EXPECT_NE(tooDeep.error.find("nested too deeply"), std::string::npos) << tooDeep.error;
}

TEST(NrbfReader, RefusesEveryTruncationOfAValidStream) {
  StreamBuilder stream;
  // Mixes an embedded object, a forward reference, a string, a null run and a double, so cuts fall
  // inside many kinds of field. The array adds up: 1 + 298 + 1 = 300.
  stream.Header(1)
      .Library(2, "Lib")
      .ClassWithMembersAndTypes(1, "Root", {{"p", MemberTypeInfo::Class("Point", 2)}, {"items", MemberTypeInfo::Of(BinaryType::ObjectArray)}}, 2)
      .ClassWithMembersAndTypes(-1, "Point", PointMembers, 2)
      .I32(1)
      .I32(2)
      .Reference(3)
      .ArraySingleObject(3, 300)
      .ObjectString(4, "text")
      .NullMultiple(298)
      .TypedDouble(2.5)
      .End();
  // Without this, a stream that is wrong from the start would let every cut below pass for no
  // reason.
  ASSERT_TRUE(Reader().Read(stream.Bytes()));
  // Runs from the empty stream to one that lacks just the final MessageEnd byte; the full size is
  // left out because it is valid.
  for (std::size_t size = 0; size < stream.Size(); ++size) {
    // Each cut gets a vector of its own, so the missing bytes do not still lie behind its end.
    std::vector<std::uint8_t> cut(stream.Bytes().begin(), stream.Bytes().begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_FALSE(Reader().Read(cut)) << "cut at " << size;
  }
}

}  // namespace
