#include "booster_prefab.h"

#include <string>

namespace scene_gen {

namespace {

// The pickup's object rests this high; the ground is at its local -RestingHeight.
constexpr float RestingHeight = 0.6f;
constexpr const char* GlyphColor = "#b03a2e";

Json Glowing(Json part, float emission) {
  part["components"][0]["material"] = Json{{"emission", emission}};
  return part;
}

// "x2" drawn in bars on one face of the coin, at depth z. The world is left-handed (+x is on the right of
// someone looking toward +z), so the face toward +z is seen with +x on the left: its glyphs are mirrored
// to read the right way round from that side too.
void AddX2(Json& model, const std::string& side, float z) {
  const float mirror = z > 0.f ? -1.f : 1.f;
  const float bar = 0.075f;
  auto add = [&](const std::string& name, float x, float y, float width, float height, float roll = 0.f) {
    AddChild(model, Part(side + name, "Box", {mirror * x, y, z}, {width, height, 0.02f}, GlyphColor, {0.f, 0.f, mirror * roll}));
  };
  // A small x beside the two, sitting on the two's baseline.
  add("XUp", -0.2f, -0.09f, 0.24f, bar, 45.f);
  add("XDown", -0.2f, -0.09f, 0.24f, bar, -45.f);
  // The two: top, upper right, middle, lower left, bottom.
  const float x = 0.15f, half = 0.1f;
  add("TwoTop", x, 0.18f, 0.27f, bar);
  add("TwoUpperRight", x + half, 0.09f, bar, 0.22f);
  add("TwoMiddle", x, 0.f, 0.27f, bar);
  add("TwoLowerLeft", x - half, -0.09f, bar, 0.22f);
  add("TwoBottom", x, -0.18f, 0.27f, bar);
}

}  // namespace

Json X2TokensBoosterPrefab() {
  Json booster = Object("X2TokensBooster", {0.f, RestingHeight, 0.f});
  AddComponent(booster, TriggerBox({1.6f, 2.f, 1.6f}, {0.f, 0.4f, 0.f}));
  AddComponent(booster, Json{{"type", "X2TokensBoosterView"}});

  Json glow = Glowing(Part("Glow", "Cylinder", {0.f, 0.02f - RestingHeight, 0.f}, {1.5f, 0.02f, 1.5f}, "#fff3b0"), 0.7f);
  glow["components"][0]["castShadows"] = false;
  AddChild(booster, std::move(glow));

  // Standing on its edge, face to +Z: it reads from the camera behind and above while it spins.
  Json model = Object("Model", {0.f, 0.5f, 0.f});
  AddChild(model, Glowing(Part("Rim", "Cylinder", {}, {1.25f, 0.16f, 1.25f}, "#e08e00", {90.f, 0.f, 0.f}), 0.35f));
  AddChild(model, Glowing(Part("Coin", "Cylinder", {}, {1.05f, 0.2f, 1.05f}, "#ffc83d", {90.f, 0.f, 0.f}), 0.55f));
  AddX2(model, "Front", 0.11f);
  AddX2(model, "Back", -0.11f);
  AddChild(booster, std::move(model));

  AddComponent(booster, Json{{"type", "Animator"},
                             {"clips", Json::array({Json{{"kind", "Spin"}, {"target", Reference("Model")}, {"angle", 120.f}, {"axis", Vec({0.f, 1.f, 0.f})}},
                                                    Json{{"kind", "Bob"}, {"target", Reference("Model")}, {"amplitude", 0.15f}, {"frequency", 0.7f}}})}});
  return booster;
}

}  // namespace scene_gen
