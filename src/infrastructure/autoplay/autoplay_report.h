#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Infrastructure::Autoplay {

// What one bot game did, as docs/autoplay.md describes its JSON. Times are seconds of game time from the
// first playable frame. Everything but `wall` follows from the seed and the build alone.
struct AutoplayReport {
  struct Milestone {
    std::string name;  // "tutorial done", "building Town1/District1/Building name", "district ...", "town 2"
    double gameSeconds = 0.0;
  };
  // The counters as the screen showed them; negative where the screen showed none.
  struct Sample {
    double gameSeconds = 0.0;
    double dollars = -1.0;
    int tokens = -1;
  };
  struct Purchase {
    double gameSeconds = 0.0;
    std::string kind;  // "building", "district", "town", "character upgrade", "district upgrade"
    std::string what;
    std::string price;  // as the game wrote it
  };
  enum WinType { Good, BigWin, Jackpot, WinTypeCount };
  struct SpinTally {
    int spins = 0;
    double tokens = 0.0;
    double dollars = 0.0;
  };
  struct Wall {
    double seconds = 0.0;
    double speedUp = 0.0;  // game seconds per wall second
    long peakRssKilobytes = 0;
    long heapStartBytes = 0;
    long heapEndBytes = 0;
  };

  std::uint64_t seed = 0;
  double gameSeconds = 0.0;
  std::int64_t frames = 0;
  std::string endedBy;  // "until", "limit", "quit", "failure"
  int townsEntered = 0;
  std::uint64_t savesWritten = 0;
  std::int64_t actions = 0;
  std::vector<Milestone> milestones;
  std::vector<Sample> samples;
  std::vector<Purchase> purchases;
  std::array<SpinTally, WinTypeCount> spins{};
  Wall wall;

  static const char* WinTypeName(int winType);
};

}  // namespace Infrastructure::Autoplay
