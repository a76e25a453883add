#pragma once

#include <cstdint>
#include <string_view>

namespace Analytics {

// Every event name and parameter name the game reports. The text sent is the value's name, so the names
// (typos included: "upgrage_type", "s8_bulding_purchase") are the protocol and must not be corrected.
enum class AnalyticKey : std::int32_t {
  app_opened = 0,
  app_version = 1,
  main_scene_loaded = 2,
  tutorial_started = 3,
  s1_tokens_collected = 4,
  s2_slot_machine_opened = 5,
  s3_first_spin = 6,
  s4_second_spin = 7,
  s5_change_tokens = 8,
  s6_third_spin = 9,
  s7_slot_machine_closed = 10,
  s8_bulding_purchase = 11,
  buy_house = 12,
  town_name = 13,
  district_name = 14,
  price = 15,
  house_name = 16,
  buy_district = 17,
  character_upgrades = 18,
  upgrage_type = 19,
  speed = 20,
  collect_speed = 21,
  capacity = 22,
  level_number = 23,
  district_upgrades = 24,
  district_income = 25,
  settings_opened = 26,
  vibration = 27,
  sound = 28,
  status = 29,
  on = 30,
  off = 31,
  booster_spawned = 32,
  booster_type = 33,
  x2_tokens = 34,
  booster_activated = 35,
  slot_machine_activated = 36,
  amount = 37,
  spin = 38,
  token_spend = 39,
  reward = 40,
  buy_city = 41,
  city_number = 42,
};

inline constexpr int AnalyticKeyCount = 43;

// The value's name; "" for a number that is not a key.
std::string_view ToString(AnalyticKey key);

}  // namespace Analytics
