/*
 * Checks that Writer turns an object Graph into the exact bytes expected of it and refuses graphs
 * that contradict themselves. SampleGraph and ExpectedSampleStream describe the same content
 * twice, once as objects and once as records spelled out with StreamBuilder, so a change to one
 * needs the matching change in the other. The expected bytes also go through Reader and back,
 * which ties the two directions together. The remaining tests build small graphs of their own for
 * a shared object and for the refusals.
 */
#include "engine/serialization/nrbf_writer.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/serialization/nrbf_reader.h"
#include "engine/serialization/nrbf_stream_builder.h"

namespace {

using namespace engine::nrbf;
using nrbf_test::Int32Member;
using nrbf_test::StreamBuilder;

// Used by both the sample graph and the expected stream. The comparison is byte for byte, so the
// two sides must spell this type name identically.
const char* const NullableSingle = "System.Nullable`1[[System.Single, mscorlib]]";

// Splits the pairs into two parallel lists, so index i in memberNames and in memberTypes describes
// the same member. The result is shared and const because several objects can use one layout, as
// the three points of SampleGraph do.
std::shared_ptr<const ClassLayout> Layout(std::string name, std::int32_t libraryId,
                                          std::vector<std::pair<std::string, MemberTypeInfo>> members) {
  auto layout = std::make_shared<ClassLayout>();
  layout->name = std::move(name);
  layout->libraryId = libraryId;
  for (auto& [memberName, type] : members) {
    layout->memberNames.push_back(memberName);
    layout->memberTypes.push_back(type);
  }
  return layout;
}

// A root with references, an embedded value, a null, a boxed single and an array with null runs; the
// last referenced object lives in a library nothing before it uses.
Graph SampleGraph() {
  Graph graph;
  graph.rootId = 1;
  graph.libraries = {{2, "LibA"}, {3, "LibB"}};
  auto point = Layout("Point", 2, {{"x", Int32Member()}, {"y", Int32Member()}});
  auto root = Layout("Root", 2,
                     {{"a", MemberTypeInfo::Class("Point", 2)},
                      {"b", MemberTypeInfo::Class("Point", 2)},
                      {"c", MemberTypeInfo::Class("Point", 2)},
                      {"n", MemberTypeInfo::Of(BinaryType::Object)},
                      {"f", MemberTypeInfo::SystemClass(NullableSingle)},
                      {"items", MemberTypeInfo::Of(BinaryType::ObjectArray)},
                      {"tag", MemberTypeInfo::Of(BinaryType::String)}});
  auto other = Layout("Other", 3, {{"v", Int32Member()}});

  // The values follow the member order of the Root layout: a and b refer to points 10 and 11, c
  // holds point -1 in place, n is null, f is 2.5, items refers to array 12 and tag holds string 13
  // in place.
  graph.AddObject(1, root,
                  {Reference{10}, Reference{11}, Embedded{-1}, Null{}, Primitive::Single(2.5f), Reference{12}, Embedded{13}});
  graph.AddObject(10, point, {Primitive::Int32(1), Primitive::Int32(2)});
  graph.AddObject(11, point, {Primitive::Int32(3), Primitive::Int32(4)});
  graph.AddObject(-1, point, {Primitive::Int32(5), Primitive::Int32(6)});
  graph.Add(StringObject{13, "tag"});
  // Only element 0 of the array refers to this object, so it is reached last, and LibB with it.
  graph.AddObject(20, other, {Primitive::Int32(9)});

  Array items;
  items.id = 12;
  items.record = ArrayRecord::SingleObject;
  // The length is chosen for its null runs: one null at index 1, five at 3 to 7 and 300 at 9 to
  // 308. A run count stored in one byte stops at 255, so the last run needs the wider record.
  items.lengths = {309};
  items.elementType = MemberTypeInfo::Of(BinaryType::Object);
  // The elements left untouched here have to count as nulls, since the expected stream writes them
  // as null records.
  items.elements.resize(309);
  items.elements[0] = Reference{20};
  items.elements[2] = Primitive::Int32(7);
  items.elements[8] = Reference{10};  // already on its way: referred to, not written twice
  graph.Add(std::move(items));
  return graph;
}

// Spells out the order the writer must keep. The root comes first with its embedded values inside
// it, then the referenced objects in the order they were first referred to: 10, 11, 12 and at last
// 20, which only the array mentions. A library record stands directly before the first class that
// needs it. Points 10 and 11 take their member list from the record of point -1.
std::vector<std::uint8_t> ExpectedSampleStream() {
  StreamBuilder stream;
  stream.Header(1)
      .Library(2, "LibA")
      .ClassWithMembersAndTypes(1, "Root",
                                {{"a", MemberTypeInfo::Class("Point", 2)},
                                 {"b", MemberTypeInfo::Class("Point", 2)},
                                 {"c", MemberTypeInfo::Class("Point", 2)},
                                 {"n", MemberTypeInfo::Of(BinaryType::Object)},
                                 {"f", MemberTypeInfo::SystemClass(NullableSingle)},
                                 {"items", MemberTypeInfo::Of(BinaryType::ObjectArray)},
                                 {"tag", MemberTypeInfo::Of(BinaryType::String)}},
                                2)
      .Reference(10)
      .Reference(11)
      // The embedded point is the first Point written, so it carries the class record.
      .ClassWithMembersAndTypes(-1, "Point", {{"x", Int32Member()}, {"y", Int32Member()}}, 2)
      .I32(5)
      .I32(6)
      .Null()
      .TypedSingle(2.5f)
      .Reference(12)
      .ObjectString(13, "tag")
      .ClassWithId(10, -1)
      .I32(1)
      .I32(2)
      .ClassWithId(11, -1)
      .I32(3)
      .I32(4)
      .ArraySingleObject(12, 309)
      .Reference(20)
      .Null()
      .TypedInt32(7)
      .NullMultiple256(5)
      .Reference(10)
      .NullMultiple(300)
      .Library(3, "LibB")
      .ClassWithMembersAndTypes(20, "Other", {{"v", Int32Member()}}, 3)
      .I32(9)
      .End();
  return stream.Bytes();
}

// One Writer writes two equal graphs. If it remembered ids from the first write, objects of the
// second would wrongly pass for ones already written.
TEST(NrbfWriter, LaysOutRecordsAsTheBinaryFormatterDoes) {
  Writer writer;
  std::vector<std::uint8_t> out;
  writer.Write(SampleGraph(), out);
  EXPECT_EQ(out, ExpectedSampleStream());

  // The scratch space of one write does not leak into the next.
  std::vector<std::uint8_t> again;
  writer.Write(SampleGraph(), again);
  EXPECT_EQ(again, out);
}

// Starts from bytes instead of a hand-made graph, so whatever the reader drops or reorders shows
// up as a difference here.
TEST(NrbfWriter, WritesBackWhatTheReaderReadByteForByte) {
  const std::vector<std::uint8_t> stream = ExpectedSampleStream();
  ReadResult read = Reader().Read(stream);
  // Has to stop the test on failure, because the graph is dereferenced below.
  ASSERT_TRUE(read) << read.error;
  std::vector<std::uint8_t> out;
  Writer().Write(*read.graph, out);
  EXPECT_EQ(out, stream);
}

TEST(NrbfWriter, TurnsAnObjectMetTwiceIntoAReference) {
  // Referred to first and embedded later: it must stand in the stream once.
  Graph graph;
  graph.libraries = {{2, "Lib"}};
  auto pair = Layout("Pair", 2, {{"first", MemberTypeInfo::Of(BinaryType::Object)}, {"second", MemberTypeInfo::Of(BinaryType::Object)}});
  // Both members name object 5. The reference puts it in line to be written later, but the
  // embedding comes first, so the string must appear in place of the second member and not again
  // after the root.
  graph.AddObject(1, pair, {Reference{5}, Embedded{5}});
  graph.Add(StringObject{5, "shared"});
  std::vector<std::uint8_t> out;
  Writer().Write(graph, out);
  StreamBuilder expected;
  expected.Header(1).Library(2, "Lib");
  expected.ClassWithMembersAndTypes(1, "Pair", {{"first", MemberTypeInfo::Of(BinaryType::Object)}, {"second", MemberTypeInfo::Of(BinaryType::Object)}}, 2);
  expected.Reference(5).ObjectString(5, "shared").End();
  EXPECT_EQ(out, expected.Bytes());
  // Here the reference precedes the object it names, and the reader has to accept that order too.
  EXPECT_TRUE(Reader().Read(out));
}

// Each case pairs a label with a graph, and the label tells which one failed to throw.
TEST(NrbfWriter, RefusesAGraphThatDoesNotHoldTogether) {
  auto point = Layout("Point", 2, {{"x", Int32Member()}, {"y", Int32Member()}});
  std::vector<std::pair<const char*, Graph>> cases;
  {
    Graph graph;
    graph.libraries = {{2, "Lib"}};
    // Member y is declared as an Int32, so a reference has no valid encoding in its place.
    graph.AddObject(1, point, {Primitive::Int32(1), Reference{99}});
    cases.emplace_back("a primitive member holding a reference", std::move(graph));
  }
  {
    Graph graph;
    graph.libraries = {{2, "Lib"}};
    graph.AddObject(1, point, {Primitive::Int32(1)});
    cases.emplace_back("too few members", std::move(graph));
  }
  {
    Graph graph;
    // The layout names library 2, but the graph lists no libraries.
    graph.AddObject(1, point, {Primitive::Int32(1), Primitive::Int32(2)});
    cases.emplace_back("a library missing", std::move(graph));
  }
  {
    Graph graph;
    Array array;
    array.id = 1;
    array.record = ArrayRecord::SingleObject;
    array.lengths = {2};
    // The two elements agree with the length; what is wrong is that no object has id 7.
    array.elements = {Reference{7}, Null{}};
    graph.Add(std::move(array));
    cases.emplace_back("a reference to nothing", std::move(graph));
  }
  {
    Graph graph;
    Array array;
    array.id = 1;
    array.record = ArrayRecord::SingleObject;
    array.lengths = {3};
    // One element stands against a length of 3. Missing elements are refused, not filled up with
    // nulls.
    array.elements = {Null{}};
    graph.Add(std::move(array));
    cases.emplace_back("fewer elements than the length", std::move(graph));
  }
  {
    Graph graph;
    graph.rootId = 4;
    cases.emplace_back("no root", std::move(graph));
  }
  for (const auto& [name, graph] : cases) {
    std::vector<std::uint8_t> out;
    EXPECT_THROW(Writer().Write(graph, out), std::invalid_argument) << name;
  }
}

}  // namespace
