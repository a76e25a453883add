/*
 * Checks that a file grown past a cap is cut down to its newest lines, first through the cutting
 * function on small texts and then through the log, which must keep its own file bounded both when
 * it is opened and while it is written.
 */
#include "engine/core/file_tail.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "support/temp_dir.h"

namespace {

// Read and written in binary so that line ends are not translated and sizes match the strings.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  // The unnamed stream is destroyed at the end of the statement, which closes the file before
  // anyone reads it.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// With "one\ntwo\nthree\n" (14 bytes, cap 10, keep 8) the last 8 bytes are "o\nthree\n"; the
// broken first line goes and "three\n" remains. In the third case the tail "bbb\nccc\n" begins on
// a whole line, yet that line is dropped as well.
TEST(KeepNewestPart, CutsALongFileToItsNewestWholeLines) {
  struct Case {
    const char* what;
    std::string text;
    std::uintmax_t max;
    std::uintmax_t keep;
    std::string expected;
  };
  const Case cases[] = {
      {"within the cap: untouched", "one\ntwo\n", 8, 4, "one\ntwo\n"},
      {"cut at the first whole line of the kept part", "one\ntwo\nthree\n", 10, 8, "three\n"},
      {"a kept part that starts on a line's start", "aaa\nbbb\nccc\n", 11, 8, "ccc\n"},
      {"one long line without an end is kept as its tail", "abcdefghij", 5, 4, "ghij"},
  };
  for (const Case& c : cases) {
    support::TempDir dir;
    const std::string path = dir.File("log.txt");
    WriteFile(path, c.text);
    // The result is the size of the file afterwards, whether or not it was cut.
    EXPECT_EQ(engine::KeepNewestPart(path, c.max, c.keep), c.expected.size()) << c.what;
    EXPECT_EQ(ReadFile(path), c.expected) << c.what;
    EXPECT_FALSE(std::filesystem::exists(path + ".cut")) << c.what;
  }
  support::TempDir dir;
  EXPECT_EQ(engine::KeepNewestPart(dir.File("missing"), 1, 1), 0u);
  EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
}

TEST(LogFile, KeepsItsNewestPartAtStartAndWhileWriting) {
  support::TempDir dir;
  const std::string path = dir.File("tokentown.log");
  // An earlier run's long log: cut when the file is set.
  WriteFile(path, "[info] oldest\n" + std::string(engine::Log::MaxFileBytes, 'x') + "\n[info] newest of before\n");
  engine::Log::SetStderrEnabled(false);
  ASSERT_TRUE(engine::Log::SetFile(path));
  EXPECT_LE(std::filesystem::file_size(path), engine::Log::KeptFileBytes);
  const std::string line(100, 'y');
  // Writes twice the cap, so the file has to be cut along the way.
  for (std::uintmax_t written = 0; written < 2 * engine::Log::MaxFileBytes; written += line.size()) engine::Log::Info(line);
  engine::Log::Info("the last line");
  engine::Log::SetFile("");
  engine::Log::SetStderrEnabled(true);
  const std::string text = ReadFile(path);
  EXPECT_LE(text.size(), engine::Log::MaxFileBytes);
  // Searching backwards from position 0 can only match at the very start.
  EXPECT_EQ(text.rfind("[info] ", 0), 0u) << "starts at a whole line";
  EXPECT_NE(text.find("the last line"), std::string::npos);
  EXPECT_EQ(text.find("oldest"), std::string::npos);
}

}  // namespace
