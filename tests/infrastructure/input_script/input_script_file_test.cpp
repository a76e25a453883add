/*
 * Checks the loading of a script from disk, with real files in a temporary directory. A file that
 * cannot be used gives no actions and a single-line error that names its path, whether the cause
 * is its content, its size or the file system. A good file gives its actions with the lines they
 * came from.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "infrastructure/input_script/input_script_file.h"
#include "support/temp_dir.h"

namespace {

using Infrastructure::InputScript::InputAction;
using Infrastructure::InputScript::LoadInputScriptFile;
using Infrastructure::InputScript::MaxScriptBytes;

// The stream is a temporary, so the text is flushed and the file closed before the loader opens
// it. Binary mode keeps the bytes as given.
void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(InputScriptFileTest, AFileThatIsNoScriptGivesOneLineNamingTheFileAndWhatIsWrong) {
  support::TempDir dir;
  Write(dir.File("bad.script"), "wait 1\nwalk-to District1/Building0/Area\nrun 3\n");
  // One byte over the limit. The content is all comment signs, so only the size can be the reason
  // for refusal.
  Write(dir.File("huge.script"), std::string(MaxScriptBytes + 1, '#'));
  struct Case {
    std::string path;
    std::string error;
  };
  const Case cases[] = {
      {dir.File("bad.script"), "input script " + dir.File("bad.script") + " line 3: unknown action 'run'"},
      {dir.File("missing.script"),
       "input script " + dir.File("missing.script") + ": cannot be read (No such file or directory)"},
      {dir.Path(), "input script " + dir.Path() + ": cannot be read (Is a directory)"},
      {dir.File("huge.script"), "input script " + dir.File("huge.script") + ": larger than 1024 KiB, not a script"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto loaded = LoadInputScriptFile(c.path);
    EXPECT_FALSE(loaded.Ok());
    EXPECT_EQ(loaded.error, c.error);
    EXPECT_EQ(loaded.error.find('\n'), std::string::npos);
    EXPECT_TRUE(loaded.actions.empty());
  }
}

TEST(InputScriptFileTest, AScriptFileGivesItsActions) {
  support::TempDir dir;
  Write(dir.File("walk.script"), "wait 1\nwalk-to District1/Building0/Area\n");
  const auto loaded = LoadInputScriptFile(dir.File("walk.script"));
  ASSERT_TRUE(loaded.Ok()) << loaded.error;
  // Asserted before actions[1] is read, which would be out of range on a shorter list.
  ASSERT_EQ(loaded.actions.size(), 2u);
  EXPECT_EQ(loaded.actions[1].path, "District1/Building0/Area");
  EXPECT_EQ(loaded.actions[1].line, 2);
}

}  // namespace
