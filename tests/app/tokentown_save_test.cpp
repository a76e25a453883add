// tokentown-save is run as the program it is: its exit status, what it prints and where.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/models/game_state_model.h"
#include "data/save_system/game_state_serializer.h"
#include "support/temp_dir.h"

// posix_spawn takes the environment as an argument, and POSIX leaves it to the program to declare
// this variable.
extern char** environ;

namespace {

using Data::Models::BuildingModel;
using Data::Models::DistrictModel;
using Data::Models::GameStateModel;
using nlohmann::json;

// The exit code stays -1 unless the tool was started and ended by itself, so a failed start or a
// death by signal cannot pass for the 0, 1 or 2 that the tests expect.
struct ToolRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// A file that cannot be opened reads as an empty string, because the stream fails without
// throwing. Binary mode keeps the bytes as they are.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held; an empty vector leaves a file of zero bytes.
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// googletest builds a new fixture for each test, so each starts with two directories of its own:
// one for the saves it works on, one for the captured output. Keeping them apart means that a
// capture never lies among the saves.
class TokenTownSaveTest : public ::testing::Test {
 protected:
  // Runs the tool with these arguments; its output goes to files of its own, read back whole.
  ToolRun RunTool(const std::vector<std::string>& arguments) {
    const std::string outPath = output.File("stdout");
    const std::string errPath = output.File("stderr");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The redirections happen in the child, so the test's own output is untouched. Every run
    // within a test reuses the same two files, and without O_TRUNC a short output would keep the
    // tail of a longer one before it.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // argv needs mutable characters, hence the copy of the constant arguments. The list must be
    // complete before its pointers are taken: a later insertion could move the strings and leave
    // argv dangling.
    std::vector<std::string> words = {TOKENTOWN_SAVE_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    // The null pointer marks the end of argv for the started program.
    argv.push_back(nullptr);

    ToolRun run;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, TOKENTOWN_SAVE_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself rather than -1. ADD_FAILURE is used because the
    // ASSERT macros return without a value, which a function returning ToolRun cannot do.
    if (spawned != 0) {
      ADD_FAILURE() << "cannot run " << TOKENTOWN_SAVE_PATH;
      return run;
    }
    // The output is read only after the tool has ended, when it is complete. As it goes to files
    // and not to pipes, the tool cannot block on a full pipe while this waits.
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.out = ReadText(outPath);
    run.err = ReadText(errPath);
    return run;
  }

  // A newline at the end and only one newline in all make exactly one line. The assertion comes
  // first because back() on an empty string is undefined; it leaves this helper only, and the
  // calling test goes on.
  static void ExpectOneLine(const std::string& text) {
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  }

  support::TempDir files;
  support::TempDir output;
};

TEST_F(TokenTownSaveTest, WritesANewGameAndPrintsItWithTheModelsFieldNames) {
  const std::string save = files.File("save.dat");
  const ToolRun created = RunTool({"new", save});
  EXPECT_EQ(created.exitCode, 0) << created.err;
  EXPECT_EQ(created.err, "");

  const ToolRun dumped = RunTool({"dump", save});
  ASSERT_EQ(dumped.exitCode, 0) << dumped.err;
  EXPECT_EQ(dumped.err, "");
  const json state = json::parse(dumped.out);
  EXPECT_EQ(state["stateVersion"], 1);
  EXPECT_TRUE(state["lastSeenAt"].is_number_integer());
  // Whole objects are compared, so an added or missing field fails as well as a wrong value. The
  // extra parentheses keep the commas within the braces from splitting the macro's arguments.
  EXPECT_EQ(state["_dollars"], (json{{"coefficient", 0.0}, {"magnitude", 0}}));
  EXPECT_EQ(state["townType"], "Town1");
  EXPECT_EQ(state["townNumber"], 1);
  EXPECT_EQ(state["characterModel"], (json{{"X", nullptr},
                                           {"Z", nullptr},
                                           {"movementSpeedLevel", 1},
                                           {"collectSpeedLevel", 1},
                                           {"tokenCapacityLevel", 1}}));
  ASSERT_EQ(state["districtModels"].size(), 1u);
  const json& district = state["districtModels"][0];
  EXPECT_EQ(district["districtType"], "District1");
  EXPECT_EQ(district["nextRegionPurchaseDollars"], (json{{"coefficient", 0.0}, {"magnitude", 0}}));
  EXPECT_EQ(district["incomeUpgradeLevel"], 1);
  ASSERT_EQ(district["buildingModels"].size(), 3u);
  // Only the first building of a new game is already purchased.
  for (std::size_t b = 0; b < 3; ++b) {
    EXPECT_EQ(district["buildingModels"][b],
              (json{{"isPurchased", b == 0}, {"dollars", {{"coefficient", 0.0}, {"magnitude", 0}}}, {"tokens", 0}}))
        << b;
  }
  EXPECT_EQ(state["tutorialModel"], (json{{"tutorialStep", "StartedTutorial"}}));
  EXPECT_EQ(state["slotMachineModel"], (json{{"spinPrice", 1}}));
}

TEST_F(TokenTownSaveTest, ANewGameWithTheTutorialFinishedDiffersOnlyInItsStep) {
  const std::string fresh = files.File("fresh.dat");
  const std::string played = files.File("played.dat");
  ASSERT_EQ(RunTool({"new", fresh}).exitCode, 0);
  const ToolRun created = RunTool({"new", played, "--tutorial-finished"});
  ASSERT_EQ(created.exitCode, 0) << created.err;
  json a = json::parse(RunTool({"dump", fresh}).out);
  json b = json::parse(RunTool({"dump", played}).out);
  EXPECT_EQ(b["tutorialModel"]["tutorialStep"], "FinishedTutorial");
  // The step has just been checked and is meant to differ. The time stamp goes too, since the
  // files come from separate runs and need not share one. Everything left must be equal.
  for (json* state : {&a, &b}) {
    state->erase("tutorialModel");
    state->erase("lastSeenAt");
  }
  EXPECT_EQ(a, b);
  // The option belongs to `new` alone.
  EXPECT_EQ(RunTool({"dump", played, "--tutorial-finished"}).exitCode, 1);
  // A shortened option is refused, not taken as an abbreviation.
  EXPECT_EQ(RunTool({"new", fresh, "--tutorial"}).exitCode, 1);
}

TEST_F(TokenTownSaveTest, PrintsTheValuesAGameSaved) {
  // The save is built and serialised in the test itself, then read by the tool. The values checked
  // below differ from those of a new game, so a dump that printed defaults would fail.
  auto state = GameStateModel::CreateEmptyGameStateModel();
  state->lastSeenAt = 1'700'000'123;
  state->SetDollars(BigNumber(12.5, 2));
  state->townType = Data::Types::TownType::Town2;
  state->townNumber = 3;
  // 1.5 and -2.25 are exact in binary, so the floats equal the double literals they are compared
  // with below. A value such as 0.1f would not.
  state->characterModel.X = 1.5f;
  state->characterModel.Z = -2.25f;
  state->characterModel.tokenCapacityLevel = 4;
  auto district = std::make_unique<DistrictModel>();
  district->districtType = Data::Types::DistrictType::District2;
  auto building = std::make_unique<BuildingModel>();
  building->isPurchased = true;
  building->tokens = 17;
  district->buildingModels.push_back(std::move(building));
  // Each model is filled before it is moved into its list, because the unique_ptr is null
  // afterwards.
  state->districtModels.push_back(std::move(district));
  state->tutorialModel.tutorialStep = Data::Types::TutorialStep::FinishedTutorial;
  state->slotMachineModel.spinPrice = 25;
  std::vector<std::uint8_t> bytes;
  SaveSystem::GameStateSerializer().Serialize(*state, bytes);
  WriteBytes(files.File("save.dat"), bytes);

  const ToolRun dumped = RunTool({"dump", files.File("save.dat")});
  ASSERT_EQ(dumped.exitCode, 0) << dumped.err;
  const json printed = json::parse(dumped.out);
  EXPECT_EQ(printed["lastSeenAt"], 1'700'000'123);
  EXPECT_EQ(printed["_dollars"], (json{{"coefficient", 12.5}, {"magnitude", 2}}));
  EXPECT_EQ(printed["townType"], "Town2");
  EXPECT_EQ(printed["townNumber"], 3);
  EXPECT_EQ(printed["characterModel"]["X"], 1.5);
  EXPECT_EQ(printed["characterModel"]["Z"], -2.25);
  EXPECT_EQ(printed["characterModel"]["tokenCapacityLevel"], 4);
  // The empty model already holds one district, so the one added here is printed at index 1.
  ASSERT_EQ(printed["districtModels"].size(), 2u);
  EXPECT_EQ(printed["districtModels"][1]["districtType"], "District2");
  EXPECT_EQ(printed["districtModels"][1]["buildingModels"][0]["isPurchased"], true);
  EXPECT_EQ(printed["districtModels"][1]["buildingModels"][0]["tokens"], 17);
  EXPECT_EQ(printed["tutorialModel"]["tutorialStep"], "FinishedTutorial");
  EXPECT_EQ(printed["slotMachineModel"]["spinPrice"], 25);
}

TEST_F(TokenTownSaveTest, AFileThatIsNoSaveExitsWithTwoAndOneLine) {
  std::vector<std::uint8_t> whole;
  SaveSystem::GameStateSerializer().Serialize(*GameStateModel::CreateEmptyGameStateModel(), whole);
  // The serialised state must be longer than 200 bytes: a shorter one would put the end of this
  // range outside the vector, and one of exactly 200 would not be cut at all.
  WriteBytes(files.File("cut.dat"), std::vector<std::uint8_t>(whole.begin(), whole.begin() + 200));
  WriteBytes(files.File("empty.dat"), {});
  WriteBytes(files.File("text.dat"), {'h', 'e', 'l', 'l', 'o', '\n'});
  std::filesystem::create_directory(files.File("folder.dat"));
  // A cut save, an empty file, foreign text, a directory and a path never created must all end the
  // same way: status 2, nothing on stdout and one line on stderr that names the path.
  for (const char* name : {"cut.dat", "empty.dat", "text.dat", "folder.dat", "missing.dat"}) {
    const std::string path = files.File(name);
    const ToolRun dumped = RunTool({"dump", path});
    EXPECT_EQ(dumped.exitCode, 2) << name;
    EXPECT_EQ(dumped.out, "") << name;
    ExpectOneLine(dumped.err);
    EXPECT_NE(dumped.err.find(path + ": unreadable save: "), std::string::npos) << dumped.err;
  }
}

TEST_F(TokenTownSaveTest, ANewGameThatCannotBeWrittenExitsWithTwoAndOneLine) {
  // A regular file stands where the path needs a directory, so the system refuses with "Not a
  // directory". Unlike a permission bit, this also stops a test run as root.
  WriteBytes(files.File("file"), {1, 2, 3});
  const ToolRun created = RunTool({"new", files.File("file") + "/save.dat"});
  EXPECT_EQ(created.exitCode, 2);
  ExpectOneLine(created.err);
  EXPECT_NE(created.err.find("Not a directory"), std::string::npos) << created.err;
  // The file in the way must keep its three bytes.
  EXPECT_EQ(ReadText(files.File("file")), std::string("\x01\x02\x03"));
}

TEST_F(TokenTownSaveTest, AUsageErrorExitsWithOneAndShowsTheUsage) {
  const std::string save = files.File("save.dat");
  // No command, a command without its path, an unknown command, and a word too many after dump or
  // --help.
  const std::vector<std::vector<std::string>> wrong = {
      {}, {"dump"}, {"new"}, {"load", save}, {"dump", save, "extra"}, {"--help", "me"}};
  for (const auto& arguments : wrong) {
    const ToolRun run = RunTool(arguments);
    EXPECT_EQ(run.exitCode, 1) << arguments.size();
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("usage: tokentown-save"), std::string::npos) << run.err;
  }
  // Two of the wrong calls name this path, and neither may create it.
  EXPECT_FALSE(std::filesystem::exists(save)) << "a usage error touches no file";

  // Help that was asked for goes to stdout with status 0; after a usage error the same text goes
  // to stderr.
  const ToolRun help = RunTool({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("usage: tokentown-save"), std::string::npos) << help.out;
}

}  // namespace
