/*
 * Turns an analytics key into the text that gets reported, using the key's number as the index
 * into a fixed table.
 */
#include "services/analytics/analytic_key.h"

#include <array>

namespace Analytics {

namespace {

// Position is the only link to the enum: price = 15 must be the sixteenth entry. An entry too many
// fails to compile, but a swapped pair compiles and reports wrong names, and a missing one leaves
// the tail empty.
constexpr std::array<std::string_view, AnalyticKeyCount> Names = {
    "app_opened",
    "app_version",
    "main_scene_loaded",
    "tutorial_started",
    "s1_tokens_collected",
    "s2_slot_machine_opened",
    "s3_first_spin",
    "s4_second_spin",
    "s5_change_tokens",
    "s6_third_spin",
    "s7_slot_machine_closed",
    "s8_bulding_purchase",
    "buy_house",
    "town_name",
    "district_name",
    "price",
    "house_name",
    "buy_district",
    "character_upgrades",
    "upgrage_type",
    "speed",
    "collect_speed",
    "capacity",
    "level_number",
    "district_upgrades",
    "district_income",
    "settings_opened",
    "vibration",
    "sound",
    "status",
    "on",
    "off",
    "booster_spawned",
    "booster_type",
    "x2_tokens",
    "booster_activated",
    "slot_machine_activated",
    "amount",
    "spin",
    "token_spend",
    "reward",
    "buy_city",
    "city_number",
};

}  // namespace

std::string_view ToString(AnalyticKey key) {
  const auto index = static_cast<std::int32_t>(key);
  // The enum's underlying type is signed, so both ends are checked before indexing: -1 and 43 both
  // give an empty name.
  if (index < 0 || index >= AnalyticKeyCount) return {};
  return Names[static_cast<std::size_t>(index)];
}

}  // namespace Analytics
