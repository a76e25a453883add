/*
 * Declares two components whose scene fields are listed in a table of names and members, and
 * checks that the one table serves for reading a scene, for moving references in a copied object
 * and for naming a member. The fixture registers both types globally, so scenes written as JSON
 * can create them by type name. The derived type joins its base's table with its own and leaves
 * one field to a reader function given at registration.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/apply_field_table.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/object_remap.h"
#include "scene_file_fixture.h"
#include "support/log_expectations.h"

namespace {

using engine::GameObject;

// A component whose scene fields are all in its table: every reference kind and the plain values.
class Tabled : public engine::ComponentOf<Tabled> {
 public:
  GameObject* target = nullptr;
  Tabled* peer = nullptr;
  engine::Transform* anchor = nullptr;
  std::vector<GameObject*> list;
  std::vector<Tabled*> peers;
  // The plain members start at values that differ from those in the test scenes, so a field that
  // was not read shows up.
  float speed = 4.f;
  int count = 3;
  bool flag = false;
  std::string label = "plain";
  glm::vec2 size{1.f, 2.f};
  glm::vec3 offset{0.f};
  glm::vec4 margins{0.f};
  // Its scene name is "color", not the member's name; the naming test relies on the difference.
  engine::Color tint;

  // Pairs the name used in the scene file with a pointer to the member. A member left out here is
  // neither read from a scene nor moved by the remap below.
  static constexpr auto Fields() {
    return std::tuple{engine::Field("target", &Tabled::target),   engine::Field("peer", &Tabled::peer),
                      engine::Field("anchor", &Tabled::anchor),   engine::Field("list", &Tabled::list),
                      engine::Field("peers", &Tabled::peers),     engine::Field("speed", &Tabled::speed),
                      engine::Field("count", &Tabled::count),     engine::Field("flag", &Tabled::flag),
                      engine::Field("label", &Tabled::label),     engine::Field("size", &Tabled::size),
                      engine::Field("offset", &Tabled::offset),   engine::Field("margins", &Tabled::margins),
                      engine::Field("color", &Tabled::tint)};
  }
  void RemapReferences(const engine::ObjectRemap& remap) override { engine::RemapFields(remap, *this); }
};

// A derived component adds to its base's table; the base's fields still read and remap.
class TabledChild final : public engine::ComponentOf<TabledChild, Tabled> {
 public:
  engine::Transform* extra = nullptr;
  // Not in the table on purpose: it is filled from the key "byHand" by the reader registered in
  // the fixture.
  int readByHand = 0;

  // The base's entries come first, then the one added here. Without the join the derived type
  // would lose its inherited fields.
  static constexpr auto Fields() {
    return std::tuple_cat(Tabled::Fields(), std::tuple{engine::Field("extra", &TabledChild::extra)});
  }
  // Needed although the base has the same body: here the object is a TabledChild, so the longer
  // table is walked. With the base's version alone, extra would still point into the original
  // after a copy.
  void RemapReferences(const engine::ObjectRemap& remap) override { engine::RemapFields(remap, *this); }
};

// The registry is global and outlives a test, so the types are registered before each test and
// taken out again after it.
class FieldTableTest : public SceneFileFixture {
 protected:
  FieldTableTest() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<Tabled>("Tabled");
    // A field the table has no kind for is read by a reader of its own, after the table.
    registry.Register<TabledChild>("TabledChild", [](const engine::SceneReader& reader, TabledChild& child) {
      child.readByHand = reader.GetInt("byHand", 0);
    });
  }
  ~FieldTableTest() override {
    engine::ComponentRegistry::Global().Unregister("Tabled");
    engine::ComponentRegistry::Global().Unregister("TabledChild");
  }
};

TEST_F(FieldTableTest, TheTableReadsEveryKindOfField) {
  // A refers to B and B/Deep, which come later in the text, and to itself in peers, so references
  // can only be settled once the objects exist.
  WriteScene("Table", R"({"objects": [
    {"name": "A", "components": [{"type": "Tabled", "target": {"ref": "B/Deep"}, "peer": {"ref": "B"},
       "anchor": {"ref": "B/Deep"}, "list": [{"ref": "B"}, null], "peers": [{"ref": "B"}, {"ref": "A"}],
       "speed": 2.5, "count": 7, "flag": true, "label": "hi", "size": [3, 4], "offset": [1, 2, 3],
       "margins": [1, 2, 3, 4], "color": "#ff0000"}]},
    {"name": "B", "components": [{"type": "Tabled"}], "children": [{"name": "Deep"}]}
  ]})");
  ASSERT_TRUE(Load("Table"));
  Tabled* a = FindInActiveScene("A")->GetComponent<Tabled>();
  Tabled* b = FindInActiveScene("B")->GetComponent<Tabled>();
  GameObject* deep = FindInActiveScene("B/Deep");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->target, deep);
  // A reference in the file names an object; the member's type decides what is stored. The same
  // form yields the object itself for target, its Tabled component for peer and its transform for
  // anchor.
  EXPECT_EQ(a->peer, b);
  EXPECT_EQ(a->anchor, &deep->GetTransform());
  // The null entry keeps its place in the list instead of being dropped.
  EXPECT_EQ(a->list, (std::vector<GameObject*>{&b->GetGameObject(), nullptr}));
  EXPECT_EQ(a->peers, (std::vector<Tabled*>{b, a}));
  EXPECT_FLOAT_EQ(a->speed, 2.5f);
  EXPECT_EQ(a->count, 7);
  EXPECT_TRUE(a->flag);
  EXPECT_EQ(a->label, "hi");
  EXPECT_EQ(a->size, glm::vec2(3, 4));
  EXPECT_EQ(a->offset, glm::vec3(1, 2, 3));
  EXPECT_EQ(a->margins, glm::vec4(1, 2, 3, 4));
  // The hex pair ff is the full channel, 1.0, and 00 is 0.
  EXPECT_FLOAT_EQ(a->tint.r, 1.f);
  EXPECT_FLOAT_EQ(a->tint.g, 0.f);
  // Absent fields keep the member's initial value.
  EXPECT_EQ(b->target, nullptr);
  EXPECT_FLOAT_EQ(b->speed, 4.f);
  EXPECT_EQ(b->count, 3);
  EXPECT_EQ(b->label, "plain");
  EXPECT_EQ(b->size, glm::vec2(1, 2));
}

// A misspelt key does not stop the load; it is reported with its path in the JSON, followed by the
// object, type and field in brackets.
TEST_F(FieldTableTest, AFieldOutsideTheTableIsStillAWarning) {
  support::ExpectLog(engine::LogLevel::Warning, "Scene Misspelt: ");
  WriteScene("Misspelt", R"({"objects": [{"name": "A", "components": [{"type": "Tabled", "sped": 3}]}]})");
  ASSERT_TRUE(Load("Misspelt"));
  EXPECT_TRUE(Logs().HasContaining(engine::LogLevel::Warning, "/objects/0/components/0/sped (A Tabled.sped): unknown field"));
}

// Text where a whole number belongs is graver than an unknown key: the load as a whole fails and
// the path to the value is in the error.
TEST_F(FieldTableTest, AWrongShapeNamesTheFieldAndItsPlace) {
  support::ExpectLog(engine::LogLevel::Error, "Scene Shape not loaded: ");
  WriteScene("Shape", R"({"objects": [{"name": "A", "components": [{"type": "Tabled", "count": "many"}]}]})");
  EXPECT_FALSE(Load("Shape"));
  EXPECT_TRUE(Logs().HasContaining(engine::LogLevel::Error, "/objects/0/components/0/count"));
}

// One component gets its values three ways: target and count through the base's entries, extra
// through its own, and byHand through the reader.
TEST_F(FieldTableTest, ADerivedTableReadsTheBaseFieldsAndItsReaderTheRest) {
  WriteScene("Child", R"({"objects": [
    {"name": "A", "components": [{"type": "TabledChild", "target": {"ref": "A/Part"}, "extra": {"ref": "A/Part"},
       "count": 9, "byHand": 5}], "children": [{"name": "Part"}]}
  ]})");
  ASSERT_TRUE(Load("Child"));
  auto* child = FindInActiveScene("A")->GetComponent<TabledChild>();
  GameObject* part = FindInActiveScene("A/Part");
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->target, part);
  EXPECT_EQ(child->extra, &part->GetTransform());
  EXPECT_EQ(child->count, 9);
  EXPECT_EQ(child->readByHand, 5);
}

TEST_F(FieldTableTest, InstantiateMovesReferencesInsideTheCopyAndKeepsThoseOutside) {
  GameObject& outside = GameObject::Create("Outside");
  GameObject& original = GameObject::Create("Original");
  GameObject& part = GameObject::Create("Part");
  // Makes Part belong to the copied hierarchy; Outside has no such link, so it is not copied.
  part.GetTransform().SetParent(&original.GetTransform());
  auto& source = original.AddComponent<TabledChild>();
  auto& partComponent = part.AddComponent<Tabled>();
  source.target = &part;
  source.peer = &partComponent;
  // The one single reference that leads out of the hierarchy. The list below mixes both kinds with
  // a null, and peers includes the component itself.
  source.anchor = &outside.GetTransform();
  source.list = {&part, &outside, nullptr};
  source.peers = {&partComponent, &source};
  source.extra = &part.GetTransform();
  source.count = 12;

  // Takes a component and returns its counterpart on the new object, so the copy can be compared
  // member by member.
  auto& copy = GameObject::Instantiate(source);
  GameObject& copiedPart = copy.GetTransform().GetChild(0).GetGameObject();
  auto* copiedPartComponent = copiedPart.GetComponent<Tabled>();
  EXPECT_EQ(copy.target, &copiedPart);
  EXPECT_EQ(copy.peer, copiedPartComponent);
  // Outside has no copy, so the pointer is left as it was; a null in the list stays null too.
  EXPECT_EQ(copy.anchor, &outside.GetTransform());
  EXPECT_EQ(copy.list, (std::vector<GameObject*>{&copiedPart, &outside, nullptr}));
  EXPECT_EQ(copy.peers, (std::vector<Tabled*>{copiedPartComponent, &copy}));
  EXPECT_EQ(copy.extra, &copiedPart.GetTransform());
  EXPECT_EQ(copy.count, 12);
  EXPECT_EQ(source.target, &part) << "the original keeps its own references";
}

// Looks a name up by member pointer, so code can refer to a field without repeating its text.
TEST(FieldTableNames, AMemberIsNamedAsItsTableWritesIt) {
  EXPECT_EQ(engine::FieldName<Tabled>(&Tabled::anchor), "anchor");
  EXPECT_EQ(engine::FieldName<Tabled>(&Tabled::tint), "color");
  EXPECT_EQ(engine::FieldName<TabledChild>(&TabledChild::extra), "extra");
  EXPECT_EQ(engine::FieldName<TabledChild>(&Tabled::peer), "peer") << "a derived table names its base's fields";
  EXPECT_EQ(engine::FieldName<Tabled>(&Tabled::speed), "speed");
}

}  // namespace
