/*
 * Loads broken scene and prefab files and checks that each gives one precise error and leaves the
 * running scene alone. Each BadFileCase holds the files to write and the parts its error must
 * contain, and the parameterized test first loads a good scene, then the bad one, then another
 * good one. Target supplies the fields that the cases get wrong and counts destroyed components. A
 * last test covers scene names that are refused for their form.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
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

// Has one field for each kind of value the cases break: a reference to an object, a reference to a
// component and a number.
class Target : public engine::ComponentOf<Target> {
 public:
  void OnDestroy() override { ++destroyed; }
  GameObject* other = nullptr;
  Target* peer = nullptr;
  float size = 1.f;
  // Shared by all instances and by all tests in the process, so the fixture sets it back to 0
  // before each test.
  static inline int destroyed = 0;
};

class Sized : public engine::ComponentOf<Sized> {};

struct BadFileCase {
  // Becomes the last part of the test's name, so each label must be unique and made of letters,
  // digits or underscores.
  const char* label;
  std::optional<std::string> scene;  // nullopt: no file at all
  std::vector<std::string> prefabs;  // "name=text"
  std::vector<std::string> expected;  // parts of the one error line
};

class SceneErrorsTest : public SceneFileFixture, public ::testing::WithParamInterface<BadFileCase> {
 protected:
  SceneErrorsTest() {
    // A missing size keeps the default of 1 and so passes the check below, which is why the good
    // scene can leave it out. Fail reports a value that has the right type but is not acceptable,
    // and that makes the whole load fail.
    engine::ComponentRegistry::Global().Register<Target>("Target", [](const engine::SceneReader& r, Target& t) {
      r.GetObject("other", t.other);
      r.GetComponent("peer", t.peer);
      t.size = r.GetFloat("size", t.size);
      if (t.size <= 0.f) r.Fail("size", "must be positive");
    });
    engine::ComponentRegistry::Global().Register<Sized>("Sized");
    Target::destroyed = 0;
  }
};

TEST_P(SceneErrorsTest, IsLoggedWithFileAndPlaceAndReplacesNothing) {
  support::ExpectLog(engine::LogLevel::Error, "Scene Bad not loaded: ");
  const BadFileCase& badCase = GetParam();
  // The good scene holds a Target too, so unloading it by mistake would raise the destroyed count.
  WriteScene("Good", R"({"objects": [{"name": "Stays", "components": [{"type": "Target"}]}]})");
  ASSERT_TRUE(Load("Good"));
  if (badCase.scene) WriteScene("Bad", *badCase.scene);
  for (const std::string& prefab : badCase.prefabs) {
    // The split is at the first equals sign, so any later one stays in the JSON. P={"name": "P"}
    // is written to prefabs/P.json.
    const std::size_t equals = prefab.find('=');
    WritePrefab(prefab.substr(0, equals), prefab.substr(equals + 1));
  }
  // Drops what the good load logged, so the count of one error below concerns the bad load alone.
  Logs().Clear();

  bool called = false;
  // The callback is for success only; a failure is reported through the operation and the log.
  auto operation = Scenes().LoadSceneAsync("Bad", [&] { called = true; });
  // Loading is spread over frames, so the operation must be stepped before its result can be read;
  // here it has to finish within ten.
  StepFrames(10);

  EXPECT_TRUE(operation->IsDone());
  EXPECT_TRUE(operation->Failed());
  EXPECT_FALSE(called);
  EXPECT_FALSE(Scenes().IsLoading());
  EXPECT_EQ(Scenes().ActiveScene().Name(), "Good");
  EXPECT_NE(FindInActiveScene("Stays"), nullptr);
  EXPECT_EQ(Target::destroyed, 0) << "components of the scene being built never woke, and the old scene stays";
  const std::vector<std::string> errors = Logs().Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("Scene Bad not loaded"));
  for (const std::string& part : badCase.expected) EXPECT_THAT(errors[0], HasSubstr(part));
  // The caller gets the same text as the log, so it can show the reason without searching the log.
  EXPECT_EQ(operation->Error(), errors[0]);

  // The game goes on: a good load after a bad one works.
  WriteScene("Next", R"({"objects": [{"name": "N"}]})");
  EXPECT_TRUE(Load("Next"));
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, SceneErrorsTest,
    ::testing::Values(
        BadFileCase{"MissingFile", std::nullopt, {}, {"scenes/Bad.json", "missing"}},
        BadFileCase{"BadJson", "{\"objects\": [\n  {\"name\": \"A\",,}\n]}", {}, {"scenes/Bad.json line 2 column", "not valid JSON"}},
        BadFileCase{"NumberPastAnyDouble", R"({"objects": [{"name": "A", "position": [1e999, 0, 0]}]})", {},
                    {"scenes/Bad.json: not usable JSON", "number overflow"}},
        BadFileCase{"NotAnObjectList", R"({"objects": {"name": "A"}})", {}, {"scenes/Bad.json /objects", "list of objects"}},
        BadFileCase{"UnknownComponent",
                    R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
                    {},
                    {"scenes/Bad.json /objects/0/children/0/components/0/type (A/B)", "unknown component type \"Nope\""}},
        BadFileCase{"MissingReference",
                    R"({"objects": [{"name": "A", "components": [{"type": "Target", "other": {"ref": "A/Ghost"}}]}]})",
                    {},
                    {"scenes/Bad.json /objects/0/components/0/other (A Target.other)", "names no object", "A/Ghost"}},
        BadFileCase{"ReferenceToWrongType",
                    R"({"objects": [{"name": "A", "components": [{"type": "Target", "peer": {"ref": "B"}}]}, {"name": "B"}]})",
                    {},
                    {"(A Target.peer)", "has no Target"}},
        BadFileCase{"BadReferenceShape",
                    R"({"objects": [{"name": "A", "components": [{"type": "Target", "other": "B"}]}]})",
                    {},
                    {"(A Target.other)", "expected a reference"}},
        BadFileCase{"WrongFieldType",
                    R"({"objects": [{"name": "A", "components": [{"type": "Target", "size": "big"}]}]})",
                    {},
                    {"/objects/0/components/0/size (A Target.size)", "expected a number"}},
        BadFileCase{"ValueTheReaderRefuses",
                    R"({"objects": [{"name": "A", "components": [{"type": "Target", "size": -1}]}]})",
                    {},
                    {"(A Target.size)", "must be positive"}},
        BadFileCase{"BadTransform", R"({"objects": [{"name": "A", "position": [1, 2]}]})", {},
                    {"scenes/Bad.json /objects/0/position (A)", "[x, y, z]"}},
        BadFileCase{"MissingPrefab", R"({"objects": [{"prefab": "Gone"}]})", {}, {"prefabs/Gone.json", "missing"}},
        BadFileCase{"BrokenPrefab", R"({"objects": [{"prefab": "P", "name": "I"}]})",
                    {R"(P={"name": "P", "components": [{"type": "Target", "size": false}]})"},
                    {"prefabs/P.json /components/0/size (I Target.size)"}},
        BadFileCase{"OverrideOfMissingChild", R"({"objects": [{"prefab": "P", "overrides": [{"path": "Nope", "active": false}]}]})",
                    {R"(P={"name": "P"})"},
                    {"scenes/Bad.json /objects/0/overrides/0/path (P)", "no object Nope"}},
        BadFileCase{"OverrideOfMissingComponent",
                    R"({"objects": [{"prefab": "P", "overrides": [{"components": {"Target": {"size": 2}}}]}]})",
                    {R"(P={"name": "P"})"},
                    {"/objects/0/overrides/0/components/Target (P)", "no component Target"}},
        BadFileCase{"OverriddenFieldBlamesTheOverride",
                    R"({"objects": [{"prefab": "P", "overrides": [{"components": {"Target": {"size": "x"}}}]}]})",
                    {R"(P={"name": "P", "components": [{"type": "Target"}]})"},
                    {"scenes/Bad.json /objects/0/overrides/0/components/Target/size (P Target.size)"}},
        BadFileCase{"PrefabContainingItself", R"({"objects": [{"prefab": "Loop"}]})",
                    {R"(Loop={"name": "Loop", "children": [{"prefab": "Loop"}]})"}, {"contain itself"}},
        BadFileCase{"UnsafePrefabName", R"({"objects": [{"prefab": "../secrets"}]})", {},
                    {"/objects/0/prefab", "expected a prefab name"}}),
    [](const ::testing::TestParamInfo<BadFileCase>& param) { return std::string(param.param.label); });

// Uses the plain file fixture, since these names must be refused before any component or file
// matters.
TEST_F(SceneFileFixture, UnsafeSceneNamesAreRefusedWithoutTouchingFiles) {
  support::ExpectLog(engine::LogLevel::Error, "Scene \"../scenes/Bad\" not loaded: not a scene name");
  support::ExpectLog(engine::LogLevel::Error, "Scene \"/etc/passwd\" not loaded: not a scene name");
  support::ExpectLog(engine::LogLevel::Error, "Scene \"a//b\" not loaded: not a scene name");
  support::ExpectLog(engine::LogLevel::Error, "Scene \"\" not loaded: not a scene name");
  // The first name would lead back into the scenes folder, yet it is refused all the same, because
  // the form of the name decides and not where it ends up.
  for (const char* name : {"../scenes/Bad", "/etc/passwd", "a//b", ""}) {
    bool called = false;
    auto operation = Scenes().LoadSceneAsync(name, [&] { called = true; });
    StepFrames(2);
    EXPECT_TRUE(operation->Failed()) << name;
    EXPECT_FALSE(called);
    EXPECT_THAT(operation->Error(), HasSubstr("not a scene name"));
  }
  // Still the scene the runtime had before the loop, so none of the four refusals replaced it.
  EXPECT_EQ(Scenes().ActiveScene().Name(), "Untitled");
}

}  // namespace
