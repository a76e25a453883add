// tokentown-save: looks inside a save file, or writes a new game's.
//
//   tokentown-save dump FILE   prints the saved state as JSON (the models' field names)
//   tokentown-save new FILE    writes the save file of a new game
//   tokentown-save new FILE --tutorial-finished
//                              the same with the tutorial already played, so the game starts free to
//                              roam (how the end-to-end scenarios begin)
//
// Exit status: 0 done, 1 usage error, 2 the file cannot be read as a save (one line on stderr says why)
// or cannot be written.

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/models/game_state_model.h"
#include "data/proxies/districts/type_names.h"
#include "data/save_system/game_state_serializer.h"
#include "data/save_system/posix_file_store.h"

namespace {

using Data::DataProxy::Districts::DistrictTypeName;
using Data::DataProxy::Districts::TownTypeName;
using Data::Models::GameStateModel;
using nlohmann::ordered_json;

// A command line that cannot be run ends with this status, before a file is opened.
constexpr int ExitUsage = 1;
// Shared by Dump for each way a read can fail and by WriteNewGame for a failed write. A script
// that must tell the cases apart needs the line on stderr.
constexpr int ExitUnreadable = 2;

// The caller picks the stream: a request for help goes to stdout with status 0, a wrong command
// line to stderr with ExitUsage.
void PrintUsage(std::FILE* out) {
  std::fputs(
      "usage: tokentown-save dump FILE   print the saved game state as JSON\n"
      "       tokentown-save new FILE    write the save file of a new game\n"
      "       tokentown-save new FILE --tutorial-finished\n"
      "                                  the same, with the tutorial already played\n",
      out);
}

// There is no default case, so a stored number outside the three steps falls through to the empty
// name, which EnumJson takes as the sign to print the number. A step added to the enum needs a
// case here, or it is dumped as a number too.
constexpr std::string_view TutorialStepName(Data::Types::TutorialStep step) {
  switch (step) {
    case Data::Types::TutorialStep::StartedTutorial:
      return "StartedTutorial";
    case Data::Types::TutorialStep::EarnedDollarsInSlotMachine:
      return "EarnedDollarsInSlotMachine";
    case Data::Types::TutorialStep::FinishedTutorial:
      return "FinishedTutorial";
  }
  return "";
}

// An enum value by its name; a value the game never defined has none and is shown as stored.
template <typename Enum>
ordered_json EnumJson(Enum value, std::string_view (*nameOf)(Enum)) {
  const std::string_view name = nameOf(value);
  // The number goes out as a JSON number, not as text, which lets the reader in
  // state_from_json.cpp tell it from a name and take it back unchanged.
  if (name.empty()) return static_cast<std::int32_t>(value);
  return std::string(name);
}

// JSON has no NaN or infinity; they are shown as text rather than silently as null.
ordered_json Number(double value) {
  if (std::isfinite(value)) return value;
  // NaN has to be caught before the sign is looked at: NaN > 0 is false, so the next line would
  // print it as "-Infinity".
  if (std::isnan(value)) return "NaN";
  return value > 0 ? "Infinity" : "-Infinity";
}

ordered_json BigNumberJson(const BigNumber& value) {
  // The two parts are written as held rather than multiplied out, so a large magnitude cannot
  // overflow a double on the way. Only the coefficient can be NaN or infinite, hence only it goes
  // through Number.
  return ordered_json{{"coefficient", Number(value.coefficient)}, {"magnitude", value.magnitude}};
}

ordered_json NullableSingleJson(const std::optional<float>& value) {
  // An absent value keeps its key and prints null. Reader::NullableSingle accepts null but reports
  // a missing key, so the key must not be dropped.
  if (!value) return nullptr;
  // The float widens to double, so 0.1f prints as 0.10000000149011612. Narrowing that back to
  // float gives the same value.
  return Number(*value);
}

// The keys here and their nesting are what ReadStateFromJson looks up, "_dollars" with its
// underscore included. A key renamed or added on one side has to change on the other.
ordered_json ToJson(const GameStateModel& state) {
  // Made an array explicitly, because a default ordered_json is null: a state without districts
  // must print [] and not null, which the reader refuses as no list.
  ordered_json districts = ordered_json::array();
  for (const auto& district : state.districtModels) {
    ordered_json buildings = ordered_json::array();
    for (const auto& building : district->buildingModels) {
      buildings.push_back(ordered_json{{"isPurchased", building->isPurchased},
                                       {"dollars", BigNumberJson(building->dollars)},
                                       {"tokens", building->tokens}});
    }
    districts.push_back(ordered_json{{"districtType", EnumJson(district->districtType, DistrictTypeName)},
                                     {"buildingModels", std::move(buildings)},
                                     {"nextRegionPurchaseDollars", BigNumberJson(district->nextRegionPurchaseDollars)},
                                     {"incomeUpgradeLevel", district->incomeUpgradeLevel}});
  }
  const auto& character = state.characterModel;
  // A braced list of pairs that each start with a string becomes a JSON object, and ordered_json
  // keeps the pairs in the order written here.
  return ordered_json{
      {"stateVersion", state.stateVersion},
      {"lastSeenAt", state.lastSeenAt},
      {"_dollars", BigNumberJson(state.Dollars())},
      {"townType", EnumJson(state.townType, TownTypeName)},
      {"townNumber", state.townNumber},
      {"characterModel",
       ordered_json{{"X", NullableSingleJson(character.X)},
                    {"Z", NullableSingleJson(character.Z)},
                    {"movementSpeedLevel", character.movementSpeedLevel},
                    {"collectSpeedLevel", character.collectSpeedLevel},
                    {"tokenCapacityLevel", character.tokenCapacityLevel}}},
      {"districtModels", std::move(districts)},
      {"tutorialModel", ordered_json{{"tutorialStep", EnumJson(state.tutorialModel.tutorialStep, TutorialStepName)}}},
      {"slotMachineModel", ordered_json{{"spinPrice", state.slotMachineModel.spinPrice}}},
  };
}

// Each failing branch leaves its reason in `why` and falls through to the one message at the end;
// success returns from the middle.
int Dump(const std::string& path) {
  SaveSystem::PosixFileStore files;
  SaveSystem::FileReadResult file = files.Read(path);
  std::string why;
  if (file.status == SaveSystem::FileReadResult::Status::Missing) {
    why = "no such file";
  } else if (file.status == SaveSystem::FileReadResult::Status::Failed) {
    why = file.error;
  } else if (file.bytes.empty()) {
    why = "the file is empty";
  } else {
    SaveSystem::GameStateSerializer serializer;
    SaveSystem::DeserializedGameState read = serializer.Deserialize(file.bytes);
    if (read.model) {
      // Printed with an indent of two spaces, and only once the whole file has been read, so
      // stdout stays empty when the save is unreadable.
      std::puts(ToJson(*read.model).dump(2).c_str());
      return 0;
    }
    why = read.error;
  }
  std::fprintf(stderr, "tokentown-save: %s: unreadable save: %s\n", path.c_str(), why.c_str());
  return ExitUnreadable;
}

int WriteNewGame(const std::string& path, bool tutorialFinished) {
  SaveSystem::GameStateSerializer serializer;
  std::vector<std::uint8_t> bytes;
  const auto model = GameStateModel::CreateEmptyGameStateModel();
  // The step has to be set before Serialize, which turns the model into the bytes that are
  // written.
  if (tutorialFinished) model->tutorialModel.tutorialStep = Data::Types::TutorialStep::FinishedTutorial;
  serializer.Serialize(*model, bytes);
  SaveSystem::PosixFileStore files;
  // An empty string means the file was written; otherwise the text is the reason and goes to
  // stderr.
  const std::string error = files.Replace(path, bytes, SaveSystem::Durability::Durable);
  if (!error.empty()) {
    std::fprintf(stderr, "tokentown-save: %s\n", error.c_str());
    return ExitUnreadable;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    PrintUsage(stdout);
    return 0;
  }
  // The flag counts only as the third argument of "new". With "dump" it leaves this false, and the
  // four-entry argv then ends in the usage text.
  const bool tutorialFinished = argc == 4 && std::string_view(argv[1]) == "new" &&
                                std::string_view(argv[3]) == "--tutorial-finished";
  if (argc != 3 && !tutorialFinished) {
    PrintUsage(stderr);
    return ExitUsage;
  }
  // From here argc is 3 or 4, so argv[1] and argv[2] both exist.
  const std::string_view command = argv[1];
  if (command == "dump") return Dump(argv[2]);
  if (command == "new") return WriteNewGame(argv[2], tutorialFinished);
  std::fprintf(stderr, "tokentown-save: unknown command '%s'\n", argv[1]);
  PrintUsage(stderr);
  return ExitUsage;
}
