/*
 * Turns a bot game's report into JSON text and back, and puts finished text on disk. The writer
 * and the reader share nothing but their key names, so a key renamed in one must be renamed in the
 * other. ReportFromJson insists on the keys a summary is built from and fills in defaults for
 * others; a parse or type error gives no report instead of an exception. WriteTextFile goes
 * through a temporary file, so a failed write leaves the earlier file in place.
 */
#include "infrastructure/autoplay/report_json.h"

#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace Infrastructure::Autoplay {

namespace {

using Json = nlohmann::ordered_json;

}  // namespace

// Numbers must be finite to survive the round trip: the library writes NaN and infinity as null,
// which ReportFromJson then refuses as a wrong type.
std::string ReportToJson(const AutoplayReport& report, bool includeWall) {
  Json json;
  json["seed"] = report.seed;
  json["gameSeconds"] = report.gameSeconds;
  json["frames"] = report.frames;
  json["endedBy"] = report.endedBy;
  json["townsEntered"] = report.townsEntered;
  json["savesWritten"] = report.savesWritten;
  json["actions"] = report.actions;
  // The reference is done with before the next key goes into json: ordered_json keeps its members
  // in a vector, so a later insertion may move them and leave an earlier reference dangling.
  Json& milestones = json["milestones"] = Json::array();
  for (const auto& milestone : report.milestones) {
    milestones.push_back({{"name", milestone.name}, {"gameSeconds", milestone.gameSeconds}});
  }
  // Columns rather than objects: a day of samples stays a readable size.
  Json& samples = json["samples"] = {{"gameSeconds", Json::array()}, {"dollars", Json::array()}, {"tokens", Json::array()}};
  // One entry goes into each column per sample, so index i is the same moment in all three.
  for (const auto& sample : report.samples) {
    samples["gameSeconds"].push_back(sample.gameSeconds);
    samples["dollars"].push_back(sample.dollars);
    samples["tokens"].push_back(sample.tokens);
  }
  Json& spins = json["spins"] = Json::object();
  // Win types that never came up are written too, with their zero tallies, because the reader
  // looks up each one with at().
  for (int type = 0; type < AutoplayReport::WinTypeCount; ++type) {
    const auto& tally = report.spins[static_cast<std::size_t>(type)];
    spins[AutoplayReport::WinTypeName(type)] = {
        {"spins", tally.spins}, {"tokens", tally.tokens}, {"dollars", tally.dollars}};
  }
  Json& purchases = json["purchases"] = Json::array();
  for (const auto& purchase : report.purchases) {
    purchases.push_back({{"gameSeconds", purchase.gameSeconds},
                         {"kind", purchase.kind},
                         {"what", purchase.what},
                         {"price", purchase.price}});
  }
  if (includeWall) {
    json["wall"] = {{"seconds", report.wall.seconds},
                    {"speedUp", report.wall.speedUp},
                    {"peakRssKilobytes", report.wall.peakRssKilobytes},
                    {"heapStartBytes", report.wall.heapStartBytes},
                    {"heapEndBytes", report.wall.heapEndBytes}};
  }
  // Strings have to be valid UTF-8, or dump throws.
  return json.dump(1) + "\n";
}

std::optional<AutoplayReport> ReportFromJson(const std::string& text) {
  // With exceptions turned off, bad text gives a discarded value; empty text, as from a report
  // that was never written, ends here too.
  const Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  try {
    AutoplayReport report;
    report.seed = json.at("seed").get<std::uint64_t>();
    report.gameSeconds = json.at("gameSeconds").get<double>();
    // A missing key takes the default, but a key of the wrong type still throws and ends in the
    // catch below.
    report.frames = json.value("frames", std::int64_t{0});
    report.endedBy = json.value("endedBy", std::string());
    report.townsEntered = json.value("townsEntered", 0);
    report.savesWritten = json.value("savesWritten", std::uint64_t{0});
    report.actions = json.value("actions", std::int64_t{0});
    for (const Json& milestone : json.at("milestones")) {
      report.milestones.push_back({milestone.at("name").get<std::string>(), milestone.at("gameSeconds").get<double>()});
    }
    const Json& samples = json.at("samples");
    const Json& times = samples.at("gameSeconds");
    const Json& dollars = samples.at("dollars");
    const Json& tokens = samples.at("tokens");
    // Checked before the loop because indexing a const array past its end is undefined, not an
    // exception.
    if (dollars.size() != times.size() || tokens.size() != times.size()) return std::nullopt;
    for (std::size_t i = 0; i < times.size(); ++i) {
      report.samples.push_back({times[i].get<double>(), dollars[i].get<double>(), tokens[i].get<int>()});
    }
    for (int type = 0; type < AutoplayReport::WinTypeCount; ++type) {
      const Json& tally = json.at("spins").at(AutoplayReport::WinTypeName(type));
      report.spins[static_cast<std::size_t>(type)] = {tally.at("spins").get<int>(), tally.at("tokens").get<double>(),
                                                      tally.at("dollars").get<double>()};
    }
    for (const Json& purchase : json.at("purchases")) {
      report.purchases.push_back({purchase.at("gameSeconds").get<double>(), purchase.at("kind").get<std::string>(),
                                  purchase.at("what").get<std::string>(), purchase.at("price").get<std::string>()});
    }
    // Absent when the report was written with includeWall false; the report then keeps its default
    // wall values. The test has to come first, as operator[] on a const object needs the key to
    // exist.
    if (json.contains("wall")) {
      const Json& wall = json["wall"];
      report.wall = {wall.value("seconds", 0.0), wall.value("speedUp", 0.0), wall.value("peakRssKilobytes", 0L),
                     wall.value("heapStartBytes", 0L), wall.value("heapEndBytes", 0L)};
    }
    return report;
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

bool WriteTextFile(const std::string& path, const std::string& text) {
  // Beside the target, so the rename stays within one directory.
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushed before the test so that a write error, such as a full disk, shows in the stream's
    // state; a failed open shows there as well. The enclosing block then closes the file before it
    // is renamed.
    out.flush();
    if (!out) {
      engine::Log::Error("Cannot write " + temporary + "; " + path + " is left as it was");
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    engine::Log::Error("Cannot move " + temporary + " to " + path);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace Infrastructure::Autoplay
