// The cost of saving: every change the game makes is followed by a whole save, so serialising the largest
// state must stay small (target: 20 µs), and the file part of a whole save (the whole save, which
// serialises, rewrites the second file beside the save and swaps the two names, less the serialising)
// must cost no more than twice the plain file operations of the same bytes.
//
// The plain write-and-rename of a new file is kept for comparison: on ext4 renaming a new file over an
// existing one (or truncating a written file to nothing) starts the write-out of its data at once, which
// costs about ten times the write itself.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/models/game_state_model.h"
#include "data/save_system/binary_save_system.h"
#include "data/save_system/game_state_serializer.h"
#include "support/temp_dir.h"

namespace {

using Data::Models::BuildingModel;
using Data::Models::DistrictModel;
using Data::Models::GameStateModel;

// The largest state the game reaches: three districts of 3, 5 and 5 buildings, a saved position.
std::unique_ptr<GameStateModel> LargestState() {
  auto state = GameStateModel::CreateEmptyGameStateModel();
  state->SetDollars(BigNumber(123.45, 4));
  state->characterModel.X = 10.5f;
  state->characterModel.Z = -4.25f;
  state->districtModels.clear();
  for (int d = 0; d < 3; ++d) {
    auto district = std::make_unique<DistrictModel>();
    district->districtType = static_cast<Data::Types::DistrictType>(d);
    district->nextRegionPurchaseDollars = BigNumber(2.5, d + 1);
    for (int b = 0; b < (d == 0 ? 3 : 5); ++b) {
      auto building = std::make_unique<BuildingModel>();
      building->isPurchased = true;
      building->dollars = BigNumber(1.5 * b, d + 1);
      building->tokens = 7 * b;
      district->buildingModels.push_back(std::move(building));
    }
    state->districtModels.push_back(std::move(district));
  }
  return state;
}

void BM_SerializeLargestState(benchmark::State& state) {
  auto model = LargestState();
  SaveSystem::GameStateSerializer serializer;
  std::vector<std::uint8_t> bytes;
  for (auto _ : state) {
    serializer.Serialize(*model, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SerializeLargestState);

void BM_DeserializeLargestState(benchmark::State& state) {
  auto model = LargestState();
  SaveSystem::GameStateSerializer serializer;
  std::vector<std::uint8_t> bytes;
  serializer.Serialize(*model, bytes);
  for (auto _ : state) {
    auto read = serializer.Deserialize(bytes);
    benchmark::DoNotOptimize(read.model.get());
  }
}
BENCHMARK(BM_DeserializeLargestState);

// What the game does after every change.
void BM_WholeSave(benchmark::State& state) {
  support::TempDir directory;
  auto model = LargestState();
  SaveSystem::BinarySaveSystem saveSystem(directory.Path());
  for (auto _ : state) {
    if (!saveSystem.SaveGameState(*model)) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_WholeSave);

// The floor: the same bytes, written and renamed into place with nothing else around it.
void BM_PlainWriteAndRename(benchmark::State& state) {
  support::TempDir directory;
  std::vector<std::uint8_t> bytes;
  SaveSystem::GameStateSerializer().Serialize(*LargestState(), bytes);
  const std::string target = directory.Path() + "/save.dat";
  const std::string temporary = target + ".tmp";
  for (auto _ : state) {
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      state.SkipWithError("write failed");
    }
    ::close(fd);
    if (std::rename(temporary.c_str(), target.c_str()) != 0) state.SkipWithError("rename failed");
  }
}
BENCHMARK(BM_PlainWriteAndRename);

// The floor of the save as it is done: the second file rewritten in place, then the names swapped.
void BM_PlainWriteInPlaceAndExchange(benchmark::State& state) {
  support::TempDir directory;
  std::vector<std::uint8_t> bytes;
  SaveSystem::GameStateSerializer().Serialize(*LargestState(), bytes);
  const std::string target = directory.Path() + "/save.dat";
  const std::string spare = target + ".tmp";
  for (const std::string& path : {target, spare}) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      state.SkipWithError("write failed");
    }
    ::close(fd);
  }
  for (auto _ : state) {
    const int fd = ::open(spare.c_str(), O_WRONLY);
    if (fd < 0 || ::pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
      state.SkipWithError("write failed");
    }
    ::close(fd);
    if (::renameat2(AT_FDCWD, spare.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) != 0) {
      state.SkipWithError("exchange failed");
    }
  }
}
BENCHMARK(BM_PlainWriteInPlaceAndExchange);

// The focus-loss save, flushed to the device: for information, it depends on the disk.
void BM_DurableSave(benchmark::State& state) {
  support::TempDir directory;
  auto model = LargestState();
  SaveSystem::BinarySaveSystem saveSystem(directory.Path());
  for (auto _ : state) {
    if (!saveSystem.SaveGameState(*model, SaveSystem::Durability::Durable)) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_DurableSave)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
