/*
 * Checks that component fields and object references in scene and prefab files end up on the right
 * objects. The Wired component has a field for each kind of value that ReadWired reads, and the
 * fixture registers the two together under the type name used in the JSON. Each test writes its
 * files, loads the scene and compares the fields with objects found by path. Paths in a prefab are
 * relative to that prefab's instance, while paths in a scene, overrides included, start at the
 * scene's roots.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "scene_file_fixture.h"
#include "support/log_expectations.h"

namespace {

using ::testing::HasSubstr;
using engine::GameObject;
using engine::LogLevel;

enum class Mood { Calm, Busy };

// A component with a field of every kind the scene reader offers.
class Wired : public engine::ComponentOf<Wired> {
 public:
  // Remembers whether the reference was already filled when Awake ran. Looking at target after the
  // load could not tell, because it would be set by then either way.
  void Awake() override { targetSeenInAwake = target != nullptr; }

  GameObject* target = nullptr;
  Wired* peer = nullptr;
  engine::Transform* anchor = nullptr;
  std::vector<GameObject*> list;
  std::vector<Wired*> peers;
  float speed = 0.f;
  int count = 0;
  bool flag = false;
  std::string label;
  glm::vec3 offset{0.f};
  engine::Color color;
  Mood mood = Mood::Calm;
  bool targetSeenInAwake = false;
};

// Fills one component from its JSON entry. Reference fields are handed over by address for the
// reader to fill, while plain values are returned, with the field's current value passed as the
// fallback. An absent field therefore keeps its default, for example speed stays 0.
void ReadWired(const engine::SceneReader& reader, Wired& wired) {
  reader.GetObject("target", wired.target);
  reader.GetComponent("peer", wired.peer);
  reader.GetTransform("anchor", wired.anchor);
  reader.GetObjects("list", wired.list);
  reader.GetComponents("peers", wired.peers);
  wired.speed = reader.GetFloat("speed", wired.speed);
  wired.count = reader.GetInt("count", wired.count);
  wired.flag = reader.GetBool("flag", wired.flag);
  wired.label = reader.GetString("label", wired.label);
  wired.offset = reader.GetVec3("offset", wired.offset);
  wired.color = reader.GetColor("color", wired.color);
  // The file stores the enumerator's name, and this table maps it to the value.
  wired.mood = reader.GetEnum("mood", {{"Calm", Mood::Calm}, {"Busy", Mood::Busy}}, wired.mood);
}

class SceneReferencesTest : public SceneFileFixture {
 protected:
  SceneReferencesTest() { engine::ComponentRegistry::Global().Register<Wired>("Wired", ReadWired); }
};

TEST_F(SceneReferencesTest, FieldsAndReferencesAreFilledBeforeAwake) {
  // A comes first and refers to B and B/Deep, which are declared after it, so references can only
  // be resolved once all the objects exist. A also has to have them before its Awake.
  WriteScene("Refs", R"({"objects": [
    {"name": "A", "components": [{"type": "Wired", "target": {"ref": "B/Deep"}, "peer": {"ref": "B"},
       "anchor": {"ref": "B/Deep"}, "list": [{"ref": "B"}, null, {"ref": "A"}], "peers": [{"ref": "B"}],
       "speed": 2.5, "count": 7, "flag": true, "label": "hi", "offset": [1, 2, 3], "color": "#ff800080",
       "mood": "Busy"}]},
    {"name": "B", "components": [{"type": "Wired"}], "children": [{"name": "Deep"}]}
  ]})");
  ASSERT_TRUE(Load("Refs"));
  Wired* a = FindInActiveScene("A")->GetComponent<Wired>();
  Wired* b = FindInActiveScene("B")->GetComponent<Wired>();
  GameObject* deep = FindInActiveScene("B/Deep");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->target, deep);
  EXPECT_TRUE(a->targetSeenInAwake);
  EXPECT_EQ(a->peer, b);
  EXPECT_EQ(a->anchor, &deep->GetTransform());
  // The null entry keeps its place in the list, so the indices match those in the file.
  EXPECT_EQ(a->list, (std::vector<GameObject*>{&b->GetGameObject(), nullptr, &a->GetGameObject()}));
  EXPECT_EQ(a->peers, std::vector<Wired*>{b});
  EXPECT_FLOAT_EQ(a->speed, 2.5f);
  EXPECT_EQ(a->count, 7);
  EXPECT_TRUE(a->flag);
  EXPECT_EQ(a->label, "hi");
  EXPECT_EQ(a->offset, glm::vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(a->color.r, 1.f);
  // The colour "#ff800080" is read as red, green, blue, alpha: ff is 255 and gives 1, and each 80
  // is 128 and gives 128/255, about 0.502.
  EXPECT_NEAR(a->color.g, 128.f / 255.f, 1e-6f);
  EXPECT_NEAR(a->color.a, 128.f / 255.f, 1e-6f);
  EXPECT_EQ(a->mood, Mood::Busy);
  EXPECT_EQ(b->speed, 0.f) << "absent fields keep the component's defaults";
}

TEST_F(SceneReferencesTest, DisabledComponentsArriveDisabledAndUnknownFieldsAreWarnings) {
  support::ExpectLog(engine::LogLevel::Warning, "Scene Fields: ");
  WriteScene("Fields", R"({"objects": [{"name": "A", "components": [{"type": "Wired", "enabled": false, "sped": 3}]}]})");
  ASSERT_TRUE(Load("Fields"));
  Wired* a = FindInActiveScene("A")->GetComponent<Wired>();
  EXPECT_FALSE(a->Enabled());
  EXPECT_FALSE(a->targetSeenInAwake);
  // The warning names the place in the file: first object, first component, field sped, a misspelt
  // speed that ReadWired does not ask for. The load still succeeds.
  EXPECT_TRUE(Logs().HasContaining(LogLevel::Warning, "/objects/0/components/0/sped (A Wired.sped): unknown field"));
}

TEST_F(SceneReferencesTest, PrefabInstancesTakeOverridesAndKeepTheirReferencesInside) {
  // Both references are relative to the prefab: "Arm" is a child of its root and "." is the root
  // itself.
  WritePrefab("parts/Machine", R"({"name": "Machine", "components": [{"type": "Wired", "target": {"ref": "Arm"},
      "peer": {"ref": "."}, "speed": 1}],
    "children": [{"name": "Arm", "position": [0, 1, 0], "components": [{"type": "Wired", "count": 1}]},
                 {"name": "Light", "active": true}]})");
  // M0 changes only its name and position, which makes it the control for M1. M1 adds a component
  // and a child of its own, then overrides the prefab's contents by path: the empty path is the
  // instance's root, and "Arm" and "Light" are children below it. The override's reference to
  // Street/M0/Arm is deliberately in the other instance.
  WriteScene("Town", R"({"objects": [
    {"name": "Street", "children": [
      {"prefab": "parts/Machine", "name": "M0", "position": [5, 0, 0]},
      {"prefab": "parts/Machine", "name": "M1", "position": [10, 0, 0],
       "components": [{"type": "Wired", "label": "extra"}],
       "children": [{"name": "Sign"}],
       "overrides": [
         {"path": "", "components": {"Wired": {"speed": 4, "target": {"ref": "Street/M0/Arm"}}}},
         {"path": "Arm", "position": [0, 2, 0], "components": {"Wired": {"count": 9}},
          "addChildren": [{"name": "Hand"}], "addComponents": [{"type": "Wired", "label": "added"}]},
         {"path": "Light", "active": false}
       ]}
    ]}
  ]})");
  ASSERT_TRUE(Load("Town"));
  GameObject* m0 = FindInActiveScene("Street/M0");
  GameObject* m1 = FindInActiveScene("Street/M1");
  ASSERT_NE(m0, nullptr);
  ASSERT_NE(m1, nullptr);
  Wired* m0Wired = m0->GetComponent<Wired>();
  EXPECT_EQ(m0Wired->target, FindInActiveScene("Street/M0/Arm")) << "a prefab's reference points into its own instance";
  EXPECT_EQ(m0Wired->peer, m0Wired);
  EXPECT_FLOAT_EQ(m0Wired->speed, 1.f);
  EXPECT_EQ(m0->GetTransform().LocalPosition(), glm::vec3(5, 0, 0));

  // The prefab's component comes first and the one added by the instance second, and the checks
  // below rely on that order.
  const std::vector<Wired*> m1Wired = m1->GetComponents<Wired>();
  ASSERT_EQ(m1Wired.size(), 2u);
  EXPECT_FLOAT_EQ(m1Wired[0]->speed, 4.f);
  EXPECT_EQ(m1Wired[0]->target, FindInActiveScene("Street/M0/Arm")) << "overrides are written with scene paths";
  // The override names only speed and target, so peer keeps the prefab's reference to its own
  // instance.
  EXPECT_EQ(m1Wired[0]->peer, m1Wired[0]);
  EXPECT_EQ(m1Wired[1]->label, "extra");
  GameObject* arm = FindInActiveScene("Street/M1/Arm");
  // The override replaces the prefab's (0, 1, 0) and is not added to it.
  EXPECT_EQ(arm->GetTransform().LocalPosition(), glm::vec3(0, 2, 0));
  // The same order holds here: first the prefab's component, whose count goes from 1 to 9, then
  // the added one.
  const std::vector<Wired*> armWired = arm->GetComponents<Wired>();
  ASSERT_EQ(armWired.size(), 2u);
  EXPECT_EQ(armWired[0]->count, 9);
  EXPECT_EQ(armWired[1]->label, "added");
  EXPECT_NE(FindInActiveScene("Street/M1/Arm/Hand"), nullptr);
  EXPECT_NE(FindInActiveScene("Street/M1/Sign"), nullptr);
  EXPECT_FALSE(FindInActiveScene("Street/M1/Light")->ActiveSelf());
  EXPECT_TRUE(FindInActiveScene("Street/M0/Light")->ActiveSelf()) << "an override changes only its own instance";
}

TEST_F(SceneReferencesTest, NestedPrefabsResolveAgainstTheirOwnInstance) {
  WritePrefab("Inner", R"({"name": "Inner", "components": [{"type": "Wired", "target": {"ref": "Core"}}],
                          "children": [{"name": "Core"}]})");
  // The nested instance gives no name and so keeps Inner, which the reference path depends on.
  // "Slot/Inner/Core" is relative to Outer, while Inner's own "Core" is relative to Inner, and
  // both must reach the same object.
  WritePrefab("Outer", R"({"name": "Outer", "components": [{"type": "Wired", "target": {"ref": "Slot/Inner/Core"}}],
                          "children": [{"name": "Slot", "children": [{"prefab": "Inner"}]}]})");
  // The instance is renamed to O, so a reference that relied on the prefab's name at the root
  // would no longer be found.
  WriteScene("Nest", R"({"objects": [{"prefab": "Outer", "name": "O"}]})");
  ASSERT_TRUE(Load("Nest"));
  GameObject* core = FindInActiveScene("O/Slot/Inner/Core");
  ASSERT_NE(core, nullptr);
  EXPECT_EQ(FindInActiveScene("O")->GetComponent<Wired>()->target, core);
  EXPECT_EQ(FindInActiveScene("O/Slot/Inner")->GetComponent<Wired>()->target, core);
}

}  // namespace
