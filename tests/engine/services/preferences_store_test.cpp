/*
 * Tests a store of int, float and string values by key, which lives in memory and reaches its JSON
 * file only through Save. Many tests write with one store and read with a second one on the same
 * path, so that the file is checked and not the memory. Others damage or block the paths involved:
 * the file itself, the .tmp file a save goes through, and the .unreadable name under which a
 * damaged file is kept. A sink in the fixture records the log, so that warnings and errors can be
 * counted.
 */
#include "engine/services/preferences_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "support/browser_skip.h"
#include "support/log_expectations.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& contents) {
  // The stream is a temporary and closes at the end of the statement, so a store built next sees
  // the whole contents.
  std::ofstream(path, std::ios::binary) << contents;
}

class PreferencesStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _file = _directory / "preferences.json";
    _sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
      // Stored as a string of its own, so the record does not depend on the memory behind the
      // view.
      _lines.push_back({level, std::string(line)});
    });
  }

  void TearDown() override {
    // The sink writes to a member of this fixture, so it has to go before the members do.
    engine::Log::RemoveSink(_sink);
  }

  // Counts lines of exactly this level, not those above it.
  int CountLines(engine::LogLevel level) const {
    int count = 0;
    for (const auto& line : _lines) count += line.first == level ? 1 : 0;
    return count;
  }

  support::TempDir _temp;
  // Initialised from _temp, so it must stay below it.
  fs::path _directory = _temp.Path();
  fs::path _file;
  std::uint64_t _sink = 0;
  std::vector<std::pair<engine::LogLevel, std::string>> _lines;
};

TEST_F(PreferencesStoreTest, MissingFileIsAnEmptyStoreWithoutComplaint) {
  engine::PreferencesStore store(_file.string());
  EXPECT_FALSE(store.HasKey("Sounds"));
  EXPECT_EQ(store.GetInt("Sounds", 1), 1);
  EXPECT_EQ(store.GetFloat("Volume", 0.5f), 0.5f);
  EXPECT_EQ(store.GetString("Name", "none"), "none");
  EXPECT_TRUE(_lines.empty());
  // Building a store and reading from it must not create the file.
  EXPECT_FALSE(fs::exists(_file));
}

TEST_F(PreferencesStoreTest, SavedValuesReadBackInANewStore) {
  {
    engine::PreferencesStore store(_file.string());
    store.SetInt("Low", INT_MIN);
    // INT_MAX has no exact float form, so a value that passed through float on its way would come
    // back changed.
    store.SetInt("High", INT_MAX);
    store.SetFloat("Volume", 0.1f);
    store.SetString("Name", "Zoë \"the\" builder\n");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.SaveCount(), 1);
  }
  engine::PreferencesStore reloaded(_file.string());
  EXPECT_EQ(reloaded.GetInt("Low"), INT_MIN);
  EXPECT_EQ(reloaded.GetInt("High"), INT_MAX);
  // Compared exactly: the decimal text in the file needs enough digits to give back the same
  // float.
  EXPECT_EQ(reloaded.GetFloat("Volume"), 0.1f);
  EXPECT_EQ(reloaded.GetString("Name"), "Zoë \"the\" builder\n");
  EXPECT_TRUE(_lines.empty());
  EXPECT_TRUE(nlohmann::json::parse(ReadFile(_file)).is_object());
}

TEST_F(PreferencesStoreTest, KeyOfAnotherTypeReadsAsDefault) {
  engine::PreferencesStore store(_file.string());
  store.SetFloat("Key", 2.5f);
  EXPECT_TRUE(store.HasKey("Key"));
  // Types are not converted: 2.5 read as an int gives the default 7, not 2. Setting an int then
  // replaces the float under that key, so GetFloat falls back to its own default.
  EXPECT_EQ(store.GetInt("Key", 7), 7);
  EXPECT_EQ(store.GetString("Key", "x"), "x");
  store.SetInt("Key", 3);
  EXPECT_EQ(store.GetInt("Key"), 3);
  EXPECT_EQ(store.GetFloat("Key", -1.0f), -1.0f);
}

TEST_F(PreferencesStoreTest, ChangesReachTheFileOnlyOnSave) {
  engine::PreferencesStore store(_file.string());
  store.SetInt("Sounds", 0);
  EXPECT_FALSE(fs::exists(_file));
  ASSERT_TRUE(store.Save());
  store.SetInt("Sounds", 1);
  store.DeleteKey("Missing");
  // The later changes were not saved, so a new store still reads 0. The default 5 differs from
  // both values written, so a lost key would show too.
  EXPECT_EQ(engine::PreferencesStore(_file.string()).GetInt("Sounds", 5), 0);
}

TEST_F(PreferencesStoreTest, DeletedKeysAreGoneAfterSave) {
  engine::PreferencesStore store(_file.string());
  store.SetInt("Sounds", 0);
  store.SetInt("Vibrations", 0);
  store.DeleteKey("Sounds");
  EXPECT_FALSE(store.HasKey("Sounds"));
  ASSERT_TRUE(store.Save());
  engine::PreferencesStore reloaded(_file.string());
  EXPECT_FALSE(reloaded.HasKey("Sounds"));
  EXPECT_TRUE(reloaded.HasKey("Vibrations"));
  reloaded.DeleteAll();
  EXPECT_FALSE(reloaded.HasKey("Vibrations"));
}

// Adds the contents of a damaged file as the parameter, so each value listed below runs as its own
// test with a fresh folder.
class DamagedPreferencesTest : public PreferencesStoreTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedPreferencesTest, ReadsAsEmptyAndKeepsTheFileAside) {
  support::ExpectLog(engine::LogLevel::Warning, "Preferences file '");
  const std::string damaged = GetParam();
  WriteFile(_file, damaged);

  engine::PreferencesStore store(_file.string());
  EXPECT_FALSE(store.HasKey("Sounds"));
  EXPECT_EQ(store.GetInt("Sounds", 1), 1);
  // An ASSERT, because the next line indexes the recorded lines.
  ASSERT_EQ(CountLines(engine::LogLevel::Warning), 1);
  EXPECT_NE(_lines[0].second.find("preferences.json.unreadable"), std::string::npos) << _lines[0].second;

  const fs::path kept = _file.string() + ".unreadable";
  EXPECT_EQ(ReadFile(kept), damaged);

  // The next save writes a fresh file and leaves the damaged one where it was kept.
  store.SetInt("Sounds", 0);
  ASSERT_TRUE(store.Save());
  // The default 1 differs from the saved 0, so this passes only if the value came from the new
  // file.
  EXPECT_EQ(engine::PreferencesStore(_file.string()).GetInt("Sounds", 1), 0);
  EXPECT_EQ(ReadFile(kept), damaged);
}

// One bad value condemns the whole file. The cases cover text that does not parse, JSON that is
// not an object, and values of a type or size the store cannot hold: 4294967296 is 2^32,
// -2147483649 is one below the smallest 32-bit int, and 1e300 is far beyond the largest float,
// about 3.4e38.
INSTANTIATE_TEST_SUITE_P(Files, DamagedPreferencesTest,
                         ::testing::Values("", "{\"Sounds\": 1", "\x01\x02garbage", "[1, 2]", "42",
                                           "{\"Sounds\": true}", "{\"Sounds\": null}", "{\"Sounds\": [1]}",
                                           "{\"Sounds\": 4294967296}", "{\"Sounds\": -2147483649}",
                                           "{\"Volume\": 1e300}"));

TEST_F(PreferencesStoreTest, FolderInPlaceOfTheFileReadsAsEmpty) {
  support::ExpectLog(engine::LogLevel::Warning, "Preferences file '");
  support::ExpectLog(engine::LogLevel::Error, "Cannot save preferences to '");
  fs::create_directory(_file);
  engine::PreferencesStore store(_file.string());
  EXPECT_FALSE(store.HasKey("Sounds"));
  EXPECT_EQ(CountLines(engine::LogLevel::Warning), 1);
  // Nothing can be written over a folder: the save fails, says so, and the folder stays.
  store.SetInt("Sounds", 0);
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(CountLines(engine::LogLevel::Error), 1);
  EXPECT_TRUE(fs::is_directory(_file));
  // A failed save must not leave its temporary file behind either.
  EXPECT_FALSE(fs::exists(_file.string() + ".tmp"));
}

TEST_F(PreferencesStoreTest, AFifoInPlaceOfTheFileIsSetAsideWithoutWaiting) {
  TT_SKIP_IN_BROWSER("no FIFOs");
  support::ExpectLog(engine::LogLevel::Warning, "is damaged (it is not a regular file)");
  // Opening a FIFO for reading normally blocks until a writer comes, so the store has to find out
  // the kind of file before it reads. The second FIFO puts the same obstacle in the way of saving.
  ASSERT_EQ(::mkfifo(_file.c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo((_file.string() + ".tmp").c_str(), 0644), 0);
  engine::PreferencesStore store(_file.string());
  EXPECT_FALSE(store.HasKey("Sounds"));
  // Asks for the type without opening the file, since opening could block here as well.
  EXPECT_EQ(fs::status(_file.string() + ".unreadable").type(), fs::file_type::fifo);
  // A FIFO left where the temporary file goes is replaced, not written into.
  store.SetInt("Sounds", 0);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(engine::PreferencesStore(_file.string()).GetInt("Sounds", 1), 0);
}

TEST_F(PreferencesStoreTest, FailedSaveIsReportedAndKeepsValuesInMemory) {
  support::ExpectLog(engine::LogLevel::Error, "Cannot save preferences to '");
  // A regular file where the folder should be: nothing can be created below it, not even by root.
  WriteFile(_directory / "blocked", "not a folder");
  engine::PreferencesStore store((_directory / "blocked" / "preferences.json").string());
  store.SetInt("Sounds", 0);
  EXPECT_FALSE(store.Save());
  // The counter goes up for successful saves only.
  EXPECT_EQ(store.SaveCount(), 0);
  EXPECT_EQ(CountLines(engine::LogLevel::Error), 1);
  EXPECT_NE(_lines.back().second.find("blocked"), std::string::npos);
  // The value stays readable after the failure, so the running game keeps its setting.
  EXPECT_EQ(store.GetInt("Sounds", 1), 0);
}

TEST_F(PreferencesStoreTest, FailedSaveLeavesThePreviousFileWhole) {
  support::ExpectLog(engine::LogLevel::Error, "Cannot save preferences to '");
  {
    engine::PreferencesStore store(_file.string());
    store.SetInt("Sounds", 0);
    ASSERT_TRUE(store.Save());
  }
  const std::string before = ReadFile(_file);
  // The temporary file cannot be made, so the write stops before it could touch the real file.
  fs::create_directory(_file.string() + ".tmp");
  // Loading still works, as only the temporary name is blocked. The change from 0 to 1 would make
  // the file differ from the earlier copy if the save touched it.
  engine::PreferencesStore store(_file.string());
  store.SetInt("Sounds", 1);
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(ReadFile(_file), before);
}

TEST_F(PreferencesStoreTest, SaveReplacesTheFileAndLeavesNoTemporary) {
  WriteFile(_file.string() + ".tmp", "left over from a crash");
  engine::PreferencesStore store(_file.string());
  store.SetInt("Sounds", 0);
  ASSERT_TRUE(store.Save());
  // The second save replaces a file that already exists; the first had only the leftover temporary
  // in its way.
  store.SetInt("Sounds", 1);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(engine::PreferencesStore(_file.string()).GetInt("Sounds", 5), 1);
  EXPECT_FALSE(fs::exists(_file.string() + ".tmp"));
  std::vector<fs::path> entries(fs::directory_iterator(_directory), fs::directory_iterator{});
  // The listing must hold this one file, which also rules out an .unreadable copy.
  EXPECT_EQ(entries, std::vector<fs::path>{_file});
}

TEST_F(PreferencesStoreTest, SaveCreatesMissingFolders) {
  // Neither config nor the folder inside it exists, so Save has to create more than one level.
  const fs::path nested = _directory / "config" / "tokentown" / "preferences.json";
  engine::PreferencesStore store(nested.string());
  store.SetInt("Vibrations", 0);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(engine::PreferencesStore(nested.string()).GetInt("Vibrations", 1), 0);
}

}  // namespace
