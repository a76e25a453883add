/*
 * Builds the buildings of two towns as JSON object trees of boxes, cylinders, cones, spheres and
 * capsules. Each kind of building has a function that creates a root object, hangs parts on it and
 * returns it with its name and a hand-written footprint; small helpers supply gabled roofs, window
 * rows, doors and animator components. Moving pieces sit in a named child object, and an Animator
 * on the root refers to that child by name, so the two strings must agree. Town1Models and
 * Town2Models call these functions and fix the order of the result.
 */
#include "building_models.h"

#include <cmath>
#include <numbers>

namespace scene_gen {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

Json Root(const std::string& name) { return Object(name); }

// Two slanted slabs over a box of width w and depth d whose walls end at height top.
void GabledRoof(Json& model, const std::string& name, float w, float d, float top, float rise, const char* color) {
  // Each slab is the sloping side of a right triangle with legs half and rise. For House, w = 3.6
  // and rise = 1.3 give half = 1.8, an angle of about 35.8 degrees and a sloping side of about
  // 2.22.
  const float half = w * 0.5f;
  const float angle = std::atan2(rise, half);
  // The extra 0.25 is shared by both ends of the slab, because the part is placed by its centre:
  // the slabs overlap a little at the ridge and overhang the walls at the eaves.
  const float slab = half / std::cos(angle) + 0.25f;
  const float degrees = angle * 180.f / Pi;
  // The centre lies halfway along the slope, at half the rise. The left slab rolls by plus the
  // angle and the right by minus, so both climb towards x = 0 and meet at top + rise.
  AddChild(model, Part(name + "Left", "Box", {-half * 0.5f, top + rise * 0.5f, 0.f}, {slab, 0.16f, d + 0.4f}, color, {0.f, 0.f, degrees}));
  AddChild(model, Part(name + "Right", "Box", {half * 0.5f, top + rise * 0.5f, 0.f}, {slab, 0.16f, d + 0.4f}, color, {0.f, 0.f, -degrees}));
}

// Windows on the front wall (z = +d/2) in a row at height y.
void FrontWindows(Json& model, int count, float w, float d, float y, const char* color, float size = 0.6f) {
  for (int i = 0; i < count; ++i) {
    // The wall is cut into count equal bays with a window in the middle of each. For w = 3.6 and
    // count = 2 the windows stand at x = -0.9 and 0.9. A count of zero adds nothing.
    const float x = count == 1 ? 0.f : -w * 0.5f + w * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    // The height in tenths is part of the name, so rows at different heights on one building keep
    // distinct names: y = 1.7 gives Window0_17 and Window1_17. The box reaches 0.01 into the wall
    // and stands 0.07 out of it, so its face never coincides with the wall's.
    AddChild(model, Part("Window" + std::to_string(i) + "_" + std::to_string(static_cast<int>(y * 10)), "Box",
                         {x, y, d * 0.5f + 0.03f}, {size, size, 0.08f}, color));
  }
}

// Centring the box at half its height puts its bottom on the ground. It stands 0.09 out of the
// wall at d/2, which is 0.02 more than the windows do. The caller must pass the depth of a wall
// block centred on z = 0.
void Door(Json& model, float d, const char* color, float width = 0.9f, float height = 1.5f) {
  AddChild(model, Part("Door", "Box", {0.f, height * 0.5f, d * 0.5f + 0.04f}, {width, height, 0.1f}, color));
}

// The component goes on the root while the clip moves only the named child. Everything that should
// turn must therefore be a child of that target, and the target's origin is the point it turns
// about. The rate is stored in the clip's angle field.
Json Spinner(const std::string& target, float degreesPerSecond, V3 axis) {
  return Json{{"type", "Animator"},
              {"clips", Json::array({Json{{"kind", "Spin"}, {"target", Reference(target)}, {"angle", degreesPerSecond}, {"axis", Vec(axis)}}})}};
}

// Makes an Animator with a single Bob clip. A building with several bobbing pieces appends further
// clips to this component's clips array, as Factory does, rather than adding a second Animator.
Json Bobber(const std::string& target, float amplitude, float frequency) {
  return Json{{"type", "Animator"},
              {"clips", Json::array({Json{{"kind", "Bob"}, {"target", Reference(target)}, {"amplitude", amplitude}, {"frequency", frequency}}})}};
}

BuildingModel HotDogStand(const std::string& name, const char* cart, const char* trim, const char* umbrellaA, const char* umbrellaB) {
  Json m = Root(name);
  AddChild(m, Part("Cart", "Box", {0.f, 0.95f, 0.f}, {2.8f, 1.1f, 1.8f}, cart));
  AddChild(m, Part("Counter", "Box", {0.f, 1.55f, 0.2f}, {3.0f, 0.12f, 2.0f}, trim));
  for (int i = 0; i < 2; ++i) {
    const float x = i == 0 ? -0.9f : 0.9f;
    // A quarter turn about x lays the cylinder's axis along z, so the wheel faces the front. Its
    // centre height of 0.4 is half the 0.8 diameter, which rests it on the ground.
    AddChild(m, Part("Wheel" + std::to_string(i), "Cylinder", {x, 0.4f, 0.95f}, {0.8f, 0.15f, 0.8f}, "#333333", {90.f, 0.f, 0.f}));
  }
  AddChild(m, Part("Pole", "Cylinder", {0.f, 2.3f, -0.3f}, {0.1f, 1.6f, 0.1f}, "#dddddd"));
  AddChild(m, Part("Umbrella", "Cone", {0.f, 3.25f, -0.3f}, {3.0f, 0.6f, 3.0f}, umbrellaA));
  // The disc lies at the cone's base, 3.25 - 0.3 = 2.95, and is 0.05 wider than the cone, so it
  // shows as a coloured edge.
  AddChild(m, Part("UmbrellaRim", "Cylinder", {0.f, 2.95f, -0.3f}, {3.05f, 0.08f, 3.05f}, umbrellaB));
  // Capsules are long along y, so a quarter turn about z lays them along the counter. The sausage
  // is 2.2 long against the bun's 1.9 and sticks out 0.15 at either end.
  AddChild(m, Part("Bun", "Capsule", {0.f, 1.85f, 0.3f}, {0.5f, 1.9f, 0.5f}, "#e8b36a", {0.f, 0.f, 90.f}));
  AddChild(m, Part("Sausage", "Capsule", {0.f, 2.0f, 0.3f}, {0.32f, 2.2f, 0.32f}, "#b5452a", {0.f, 0.f, 90.f}));
  AddChild(m, Part("Mustard", "Box", {0.f, 2.17f, 0.3f}, {1.6f, 0.05f, 0.08f}, "#f3d21c"));
  return {name, {3.2f, 3.5f, 2.4f}, m};
}

// The size constants drive the walls, roof, door and windows, but the footprint in the return
// statement is written by hand, here as in most of these functions. After changing w, d or h,
// check it again, since nothing derives it from the parts.
BuildingModel House(const std::string& name, const char* walls, const char* roof, const char* door) {
  Json m = Root(name);
  const float w = 3.6f, d = 3.4f, h = 2.6f;
  AddChild(m, Part("Walls", "Box", {0.f, h * 0.5f, 0.f}, {w, h, d}, walls));
  GabledRoof(m, "Roof", w, d, h, 1.3f, roof);
  AddChild(m, Part("Chimney", "Box", {1.0f, h + 1.2f, -0.6f}, {0.4f, 1.0f, 0.4f}, "#8a4b3b"));
  Door(m, d, door);
  FrontWindows(m, 2, w, d, 1.7f, "#bfe6ff", 0.55f);
  AddChild(m, Part("Step", "Box", {0.f, 0.08f, d * 0.5f + 0.35f}, {1.3f, 0.16f, 0.6f}, "#b8b0a0"));
  return {name, {4.0f, 4.0f, 3.8f}, m};
}

BuildingModel Cafe(const std::string& name, const char* walls, const char* stripeA, const char* stripeB) {
  Json m = Root(name);
  const float w = 4.0f, d = 3.2f, h = 3.0f;
  AddChild(m, Part("Walls", "Box", {0.f, h * 0.5f, 0.f}, {w, h, d}, walls));
  AddChild(m, Part("RoofTop", "Box", {0.f, h + 0.1f, 0.f}, {w + 0.2f, 0.2f, d + 0.2f}, "#5a3b2a"));
  for (int i = 0; i < 6; ++i) {
    // Six strips of w/6 side by side cover the whole front: with w = 4 their centres run from
    // about -1.67 to 1.67.
    const float x = -w * 0.5f + w * (static_cast<float>(i) + 0.5f) / 6.f;
    // The 25 degree tilt lowers the outer edge. The strip is 1 deep, so when tilted it reaches
    // about 0.45 either way in z; the 0.45 offset therefore brings its inner edge up to the wall.
    AddChild(m, Part("Awning" + std::to_string(i), "Box", {x, h - 0.6f, d * 0.5f + 0.45f}, {w / 6.f, 0.08f, 1.0f},
                     i % 2 == 0 ? stripeA : stripeB, {25.f, 0.f, 0.f}));
  }
  AddChild(m, Part("Sign", "Box", {0.f, h + 0.55f, d * 0.5f - 0.2f}, {2.2f, 0.7f, 0.15f}, "#3b2a1e"));
  // Turned to face the front and 0.5 long, the cylinder passes right through the 0.15 thick sign,
  // so it shows on both sides of it.
  AddChild(m, Part("Cup", "Cylinder", {0.f, h + 0.55f, d * 0.5f - 0.1f}, {0.45f, 0.5f, 0.45f}, "#ffffff", {90.f, 0.f, 0.f}));
  Door(m, d, "#6b4226");
  FrontWindows(m, 2, w, d, 1.4f, "#ffe9b0", 0.9f);
  return {name, {4.4f, 3.8f, 3.6f}, m};
}

BuildingModel Pagoda(const std::string& name, int tiers, const char* walls, const char* roof, const char* trim) {
  Json m = Root(name);
  const float w = 3.4f, d = 3.2f;
  float y = 0.f;
  for (int tier = 0; tier < tiers; ++tier) {
    // Tiers scale by 1, 0.84, 0.68 and so on. The factor must stay positive, which holds up to
    // seven tiers; an eighth would give -0.12 and negative sizes. The callers here use one to
    // three.
    const float shrink = 1.f - 0.16f * static_cast<float>(tier);
    const float tierHeight = tier == 0 ? 1.9f : 1.2f;
    const std::string index = std::to_string(tier);
    AddChild(m, Part("Walls" + index, "Box", {0.f, y + tierHeight * 0.5f, 0.f}, {w * shrink, tierHeight, d * shrink}, walls));
    y += tierHeight;
    // At this point y is the top of this tier's walls. The roof slab sits on that level and the
    // trim hangs just below it, overlapping it by 0.01, so y may advance past the slab only after
    // the corner tips are placed as well.
    AddChild(m, Part("Roof" + index, "Box", {0.f, y + 0.12f, 0.f}, {w * shrink + 1.1f, 0.24f, d * shrink + 1.1f}, roof));
    AddChild(m, Part("Trim" + index, "Box", {0.f, y - 0.05f, 0.f}, {w * shrink + 0.3f, 0.12f, d * shrink + 0.3f}, trim));
    for (int corner = 0; corner < 4; ++corner) {
      // Bit 0 of corner picks the x side and bit 1 the z side, so 0 to 3 visit the four corners.
      // On the first tier x is 2.2 either way, just inside the roof edge at 2.25.
      const float cx = (corner & 1 ? 0.5f : -0.5f) * (w * shrink + 1.0f);
      const float cz = (corner & 2 ? 0.5f : -0.5f) * (d * shrink + 1.0f);
      AddChild(m, Part("Tip" + index + "_" + std::to_string(corner), "Cone", {cx, y + 0.35f, cz}, {0.22f, 0.35f, 0.22f}, roof));
    }
    y += 0.24f;
  }
  AddChild(m, Part("Spire", "Cone", {0.f, y + 0.45f, 0.f}, {0.5f, 0.9f, 0.5f}, trim));
  // The full depth d is right here because the ground tier is not shrunk.
  Door(m, d, trim, 1.0f, 1.4f);
  AddChild(m, Part("LanternLeft", "Sphere", {-1.2f, 1.5f, d * 0.5f + 0.3f}, {0.4f, 0.5f, 0.4f}, "#ff4a3a"));
  AddChild(m, Part("LanternRight", "Sphere", {1.2f, 1.5f, d * 0.5f + 0.3f}, {0.4f, 0.5f, 0.4f}, "#ff4a3a"));
  return {name, {4.4f, y + 0.9f, 4.2f}, m};
}

BuildingModel FerrisWheel(const std::string& name) {
  Json m = Root(name);
  const float hub = 4.0f;
  AddChild(m, Part("Base", "Box", {0.f, 0.15f, 0.f}, {5.4f, 0.3f, 2.4f}, "#6d5ba8"));
  for (int side = 0; side < 2; ++side) {
    const float z = side == 0 ? -0.6f : 0.6f;
    // The legs lean inwards: this one stands at x = -1 and its -15 degree roll carries its top to
    // about x = -0.43 near hub height, with LegB mirroring it. Seen from the front, each pair
    // makes an A.
    AddChild(m, Part("LegA" + std::to_string(side), "Box", {-1.0f, hub * 0.5f, z}, {0.25f, hub + 0.4f, 0.25f}, "#dcdcdc", {0.f, 0.f, -15.f}));
    AddChild(m, Part("LegB" + std::to_string(side), "Box", {1.0f, hub * 0.5f, z}, {0.25f, hub + 0.4f, 0.25f}, "#dcdcdc", {0.f, 0.f, 15.f}));
  }
  // The group's origin is the hub, so the parts below are placed relative to the axle and the spin
  // about z carries them round it.
  Json wheel = Object("Wheel", {0.f, hub, 0.f});
  AddChild(wheel, Part("Hub", "Cylinder", {}, {0.6f, 1.4f, 0.6f}, "#f5c542", {90.f, 0.f, 0.f}));
  // The cabin loop indexes this array directly, so it must hold at least as many colours as there
  // are cabins, now eight.
  const char* cabins[] = {"#ff5e5e", "#5ec8ff", "#ffd35e", "#7dff8a", "#ff8ee0", "#9b7dff", "#ff9b42", "#5effd8"};
  for (int i = 0; i < 12; ++i) {
    const float angle = 2.f * Pi * static_cast<float>(i) / 12.f;
    const float x = std::cos(angle) * 2.6f, y = std::sin(angle) * 2.6f;
    // The added 90 degrees turns the bar along the tangent. Twelve bars at radius 2.6 need 2 * 2.6
    // * tan(15) = 1.39 each to close the ring, hence the length of 1.4.
    AddChild(wheel, Part("Rim" + std::to_string(i), "Box", {x, y, 0.f}, {1.4f, 0.18f, 0.18f}, "#f0f0f0",
                         {0.f, 0.f, angle * 180.f / Pi + 90.f}));
    // A spoke as long as the radius, centred at half of it, runs from the hub to the rim.
    AddChild(wheel, Part("Spoke" + std::to_string(i), "Box", {x * 0.5f, y * 0.5f, 0.f}, {2.6f, 0.08f, 0.08f}, "#bbbbbb",
                         {0.f, 0.f, angle * 180.f / Pi}));
  }
  for (int i = 0; i < 8; ++i) {
    const float angle = 2.f * Pi * static_cast<float>(i) / 8.f;
    // Cabins reach 2.7 + 0.3 = 3 from the hub sideways, which is where the footprint's width of 6
    // comes from.
    AddChild(wheel, Part("Cabin" + std::to_string(i), "Box", {std::cos(angle) * 2.7f, std::sin(angle) * 2.7f, 0.f},
                         {0.6f, 0.55f, 0.7f}, cabins[i]));
  }
  // The wheel is moved into the root here, so parts meant for it must be added before this line.
  AddChild(m, std::move(wheel));
  AddComponent(m, Spinner("Wheel", 20.f, {0.f, 0.f, 1.f}));
  return {name, {6.0f, 7.0f, 2.6f}, m};
}

BuildingModel GyroDrop(const std::string& name) {
  Json m = Root(name);
  AddChild(m, Part("Base", "Cylinder", {0.f, 0.2f, 0.f}, {3.6f, 0.4f, 3.6f}, "#4a3f7a"));
  AddChild(m, Part("Tower", "Cylinder", {0.f, 4.2f, 0.f}, {0.8f, 8.0f, 0.8f}, "#e6e6e6"));
  for (int i = 0; i < 4; ++i) {
    // The stripes sit at heights 1.6, 3.4, 5.2 and 7.0 and are 0.05 wider than the tower, so they
    // cover its surface instead of coinciding with it.
    AddChild(m, Part("Stripe" + std::to_string(i), "Cylinder", {0.f, 1.6f + 1.8f * static_cast<float>(i), 0.f}, {0.85f, 0.4f, 0.85f}, "#ff4a6a"));
  }
  AddChild(m, Part("Top", "Cone", {0.f, 8.6f, 0.f}, {1.2f, 1.0f, 1.2f}, "#ffcc33"));
  // Seats and rail share this group so that the bob moves them as one along the tower, which stays
  // on the root.
  Json ring = Object("Ring", {0.f, 3.0f, 0.f});
  AddChild(ring, Part("Seats", "Cylinder", {}, {2.8f, 0.5f, 2.8f}, "#33c1ff"));
  AddChild(ring, Part("Rail", "Cylinder", {0.f, 0.35f, 0.f}, {3.0f, 0.1f, 3.0f}, "#ffcc33"));
  AddChild(m, std::move(ring));
  AddComponent(m, Bobber("Ring", 2.2f, 0.25f));
  return {name, {3.8f, 9.1f, 3.8f}, m};
}

BuildingModel Circus(const std::string& name) {
  Json m = Root(name);
  const char* stripes[] = {"#e8323c", "#ffffff"};
  for (int i = 0; i < 6; ++i) {
    // Six discs 0.5 high stack without gaps from the ground to 3.0, where the tent's cone begins
    // (4.0 minus half of 2.0). Changing the count or the height means moving the tent too.
    AddChild(m, Part("Wall" + std::to_string(i), "Cylinder", {0.f, 0.25f + 0.5f * static_cast<float>(i), 0.f}, {4.4f, 0.5f, 4.4f}, stripes[i % 2]));
  }
  AddChild(m, Part("Tent", "Cone", {0.f, 4.0f, 0.f}, {4.8f, 2.0f, 4.8f}, "#e8323c"));
  AddChild(m, Part("FlagPole", "Cylinder", {0.f, 5.5f, 0.f}, {0.08f, 1.2f, 0.08f}, "#dddddd"));
  AddChild(m, Part("Flag", "Box", {0.3f, 5.9f, 0.f}, {0.6f, 0.35f, 0.04f}, "#ffd700"));
  // A flat box on a round wall: its back lies at z = 2.0, while the drum of radius 2.2 is still at
  // about 2.09 at the box's sides, so no gap opens there.
  AddChild(m, Part("Entrance", "Box", {0.f, 1.0f, 2.15f}, {1.4f, 2.0f, 0.3f}, "#2b1a4a"));
  AddChild(m, Part("Canopy", "Box", {0.f, 2.2f, 2.2f}, {1.8f, 0.12f, 0.4f}, "#ffd700"));
  return {name, {4.8f, 6.1f, 4.8f}, m};
}

BuildingModel Carousel(const std::string& name) {
  Json m = Root(name);
  AddChild(m, Part("Platform", "Cylinder", {0.f, 0.2f, 0.f}, {4.4f, 0.4f, 4.4f}, "#ffe3a3"));
  AddChild(m, Part("Column", "Cylinder", {0.f, 1.6f, 0.f}, {0.6f, 2.8f, 0.6f}, "#ffd700"));
  // The group starts at 0.4, the top of the platform. Its poles are 2.4 long and end at 2.8, the
  // underside of the trim. Platform, column, canopy and trim stay on the root and do not turn.
  Json rotor = Object("Rotor", {0.f, 0.4f, 0.f});
  const char* horses[] = {"#ffffff", "#ff8ec6", "#8ecbff", "#ffe08e", "#b8ff8e", "#d08eff"};
  for (int i = 0; i < 6; ++i) {
    const float angle = 2.f * Pi * static_cast<float>(i) / 6.f;
    const float x = std::cos(angle) * 1.7f, z = std::sin(angle) * 1.7f;
    AddChild(rotor, Part("Pole" + std::to_string(i), "Cylinder", {x, 1.2f, z}, {0.08f, 2.4f, 0.08f}, "#ffd700"));
    // The horse is longest along z, and a yaw of minus the angle points that side along the
    // circle. Horse 0 at (1.7, 0) needs no turn, since the tangent there already runs along z.
    AddChild(rotor, Part("Horse" + std::to_string(i), "Box", {x, 0.9f, z}, {0.3f, 0.5f, 0.8f}, horses[i], {0.f, -angle * 180.f / Pi, 0.f}));
  }
  AddChild(m, std::move(rotor));
  AddChild(m, Part("Canopy", "Cone", {0.f, 3.6f, 0.f}, {4.8f, 1.4f, 4.8f}, "#ff5aa8"));
  AddChild(m, Part("Trim", "Cylinder", {0.f, 2.9f, 0.f}, {4.8f, 0.2f, 4.8f}, "#ffffff"));
  AddComponent(m, Spinner("Rotor", 45.f, {0.f, 1.f, 0.f}));
  return {name, {4.8f, 4.3f, 4.8f}, m};
}

BuildingModel Aquapark(const std::string& name) {
  Json m = Root(name);
  AddChild(m, Part("PoolRim", "Box", {0.f, 0.3f, 0.5f}, {5.2f, 0.6f, 3.6f}, "#f2f2f2"));
  AddChild(m, Part("Water", "Box", {0.f, 0.55f, 0.5f}, {4.6f, 0.1f, 3.0f}, "#37b7f2"));
  AddChild(m, Part("Tower", "Box", {-1.8f, 1.8f, -1.6f}, {1.4f, 3.6f, 1.4f}, "#ffb347"));
  AddChild(m, Part("Platform", "Box", {-1.8f, 3.7f, -1.6f}, {1.8f, 0.2f, 1.8f}, "#ff6f61"));
  for (int i = 0; i < 4; ++i) {
    // Each piece moves on by (0.65, -0.7, 0.45), about 1.06 in all. The capsules are 1.6 long, so
    // neighbours overlap and read as one chute coming down from the tower to the pool.
    AddChild(m, Part("Slide" + std::to_string(i), "Capsule", {-1.0f + 0.65f * static_cast<float>(i), 3.0f - 0.7f * static_cast<float>(i), -0.8f + 0.45f * static_cast<float>(i)},
                     {0.5f, 1.6f, 0.5f}, i % 2 == 0 ? "#ff3b6b" : "#ffd23b", {60.f, 30.f, 0.f}));
  }
  AddChild(m, Part("PalmTrunk", "Cylinder", {2.1f, 1.4f, -1.5f}, {0.25f, 2.8f, 0.25f}, "#8b5a2b"));
  AddChild(m, Part("PalmLeaves", "Sphere", {2.1f, 2.9f, -1.5f}, {1.6f, 0.6f, 1.6f}, "#2fa84f"));
  return {name, {5.4f, 4.0f, 4.6f}, m};
}

BuildingModel IceCream(const std::string& name) {
  Json m = Root(name);
  AddChild(m, Part("Kiosk", "Box", {0.f, 0.9f, 0.f}, {2.6f, 1.8f, 2.0f}, "#ffd1e8"));
  AddChild(m, Part("Counter", "Box", {0.f, 1.85f, 0.1f}, {2.9f, 0.1f, 2.3f}, "#ffffff"));
  // A half turn points the cone downwards. Its tip ends at 2.75 - 0.9 = 1.85, on the counter, and
  // the wide end at 3.65 is covered by the first scoop.
  AddChild(m, Part("Cone", "Cone", {0.f, 2.75f, 0.f}, {1.2f, 1.8f, 1.2f}, "#d9a05b", {180.f, 0.f, 0.f}));
  AddChild(m, Part("ScoopPink", "Sphere", {0.f, 3.75f, 0.f}, {1.3f, 1.1f, 1.3f}, "#ff8fc1"));
  AddChild(m, Part("ScoopMint", "Sphere", {0.f, 4.5f, 0.f}, {1.0f, 0.9f, 1.0f}, "#9ef0c8"));
  AddChild(m, Part("Cherry", "Sphere", {0.f, 5.05f, 0.f}, {0.35f, 0.35f, 0.35f}, "#e02040"));
  return {name, {3.0f, 5.3f, 2.4f}, m};
}

BuildingModel Donuts(const std::string& name) {
  Json m = Root(name);
  const float w = 3.6f, d = 3.0f, h = 2.4f;
  AddChild(m, Part("Shop", "Box", {0.f, h * 0.5f, 0.f}, {w, h, d}, "#fff0d6"));
  AddChild(m, Part("Roof", "Box", {0.f, h + 0.1f, 0.f}, {w + 0.3f, 0.2f, d + 0.3f}, "#ff7bb0"));
  // The ring is laid out flat in the group's x-z plane, and the quarter turn about x stands it
  // upright. It also turns local +y to the front, which is why the icing's 0.18 offset in y faces
  // the street.
  Json donut = Object("Donut", {0.f, h + 1.3f, 0.f}, {90.f, 0.f, 0.f});
  for (int i = 0; i < 10; ++i) {
    const float angle = 2.f * Pi * static_cast<float>(i) / 10.f;
    // Neighbouring balls are about 0.46 apart and 0.7 wide, so the ten merge into a ring.
    AddChild(donut, Part("Dough" + std::to_string(i), "Sphere", {std::cos(angle) * 0.75f, 0.f, std::sin(angle) * 0.75f}, {0.7f, 0.6f, 0.7f}, "#c98a4b"));
    AddChild(donut, Part("Icing" + std::to_string(i), "Sphere", {std::cos(angle) * 0.75f, 0.18f, std::sin(angle) * 0.75f}, {0.62f, 0.35f, 0.62f}, "#ff7bb0"));
  }
  AddChild(m, std::move(donut));
  Door(m, d, "#a0522d");
  FrontWindows(m, 2, w, d, 1.3f, "#ffe9b0", 0.8f);
  return {name, {4.0f, 4.6f, 3.4f}, m};
}

BuildingModel Barrel(const std::string& name) {
  Json m = Root(name);
  AddChild(m, Part("Barrel", "Cylinder", {0.f, 1.8f, 0.f}, {3.4f, 3.6f, 3.4f}, "#9b6a3c"));
  AddChild(m, Part("Belly", "Cylinder", {0.f, 1.8f, 0.f}, {3.6f, 1.6f, 3.6f}, "#a9774a"));
  for (int i = 0; i < 3; ++i) {
    // The bands are 3.65 across, so even the middle one at 1.8 shows outside the 3.6 belly.
    AddChild(m, Part("Band" + std::to_string(i), "Cylinder", {0.f, 0.4f + 1.4f * static_cast<float>(i), 0.f}, {3.65f, 0.18f, 3.65f}, "#4a4a4a"));
  }
  AddChild(m, Part("Lid", "Cylinder", {0.f, 3.65f, 0.f}, {3.2f, 0.1f, 3.2f}, "#7a5230"));
  AddChild(m, Part("Door", "Box", {0.f, 0.8f, 1.72f}, {0.9f, 1.6f, 0.12f}, "#5a3a1a"));
  return {name, {3.8f, 3.8f, 3.8f}, m};
}

BuildingModel Fries(const std::string& name) {
  Json m = Root(name);
  const float w = 3.4f, d = 3.0f, h = 2.2f;
  AddChild(m, Part("Shop", "Box", {0.f, h * 0.5f, 0.f}, {w, h, d}, "#ffe25e"));
  AddChild(m, Part("Box", "Box", {0.f, h + 0.8f, 0.f}, {1.6f, 1.6f, 1.2f}, "#e0242a"));
  for (int i = 0; i < 7; ++i) {
    const float x = -0.6f + 0.2f * static_cast<float>(i);
    // i % 3 varies the height by 0, 0.15 or 0.3, and the roll runs from -15 degrees for the first
    // fry through 0 for the fourth to 15 for the last.
    AddChild(m, Part("Fry" + std::to_string(i), "Box", {x, h + 1.9f + 0.15f * static_cast<float>(i % 3), 0.f},
                     {0.16f, 1.2f, 0.16f}, "#ffd23b", {0.f, 0.f, (static_cast<float>(i) - 3.f) * 5.f}));
  }
  Door(m, d, "#e0242a");
  return {name, {3.8f, 5.0f, 3.4f}, m};
}

BuildingModel Burger(const std::string& name) {
  Json m = Root(name);
  AddChild(m, Part("BunBottom", "Cylinder", {0.f, 0.45f, 0.f}, {3.6f, 0.9f, 3.6f}, "#d9953f"));
  AddChild(m, Part("Patty", "Cylinder", {0.f, 1.15f, 0.f}, {3.8f, 0.5f, 3.8f}, "#6b3a1e"));
  // Turned by 45 degrees, the square's corners reach about 2.4 from the centre and stick out past
  // the patty, whose radius is 1.9.
  AddChild(m, Part("Cheese", "Box", {0.f, 1.45f, 0.f}, {3.4f, 0.12f, 3.4f}, "#ffcf3a", {0.f, 45.f, 0.f}));
  AddChild(m, Part("Lettuce", "Cylinder", {0.f, 1.6f, 0.f}, {3.9f, 0.18f, 3.9f}, "#58c23a"));
  AddChild(m, Part("BunTop", "Sphere", {0.f, 2.1f, 0.f}, {3.7f, 1.8f, 3.7f}, "#e0a24a"));
  AddChild(m, Part("Door", "Box", {0.f, 0.5f, 1.8f}, {0.8f, 0.9f, 0.12f}, "#5a2a10"));
  return {name, {4.0f, 3.0f, 4.0f}, m};
}

BuildingModel Mall(const std::string& name) {
  Json m = Root(name);
  const float w = 4.8f, d = 4.0f, h = 4.2f;
  AddChild(m, Part("Block", "Box", {0.f, h * 0.5f, 0.f}, {w, h, d}, "#c9d6e3"));
  AddChild(m, Part("Glass", "Box", {0.f, 1.6f, d * 0.5f + 0.03f}, {w - 0.6f, 2.6f, 0.08f}, "#6fb7e8"));
  AddChild(m, Part("Sign", "Box", {0.f, h - 0.5f, d * 0.5f + 0.05f}, {2.6f, 0.6f, 0.1f}, "#ff4f81"));
  AddChild(m, Part("Roof", "Box", {0.f, h + 0.1f, 0.f}, {w + 0.2f, 0.2f, d + 0.2f}, "#8796a6"));
  for (int i = 0; i < 2; ++i) {
    AddChild(m, Part("Column" + std::to_string(i), "Cylinder", {i == 0 ? -2.0f : 2.0f, 1.4f, d * 0.5f + 0.35f}, {0.3f, 2.8f, 0.3f}, "#ffffff"));
  }
  return {name, {5.0f, 4.4f, 4.4f}, m};
}

BuildingModel Sawmill(const std::string& name) {
  Json m = Root(name);
  const float w = 4.2f, d = 3.2f, h = 2.4f;
  AddChild(m, Part("Shed", "Box", {0.f, h * 0.5f, -0.2f}, {w, h, d}, "#a0703c"));
  GabledRoof(m, "Roof", w, d, h, 1.0f, "#6b4423");
  // The spin acts on this unrotated group, while the quarter turn that makes the blade face the
  // front stays on the child, so the root's axis z is the blade's own axis.
  Json saw = Object("Saw", {1.3f, 1.0f, d * 0.5f + 0.2f});
  AddChild(saw, Part("Blade", "Cylinder", {}, {1.4f, 0.06f, 1.4f}, "#c0c0c0", {90.f, 0.f, 0.f}));
  AddChild(m, std::move(saw));
  for (int i = 0; i < 3; ++i) {
    // The logs lie along x. They are 0.5 thick and rise in steps of 0.5, so each rests on the one
    // below.
    AddChild(m, Part("Log" + std::to_string(i), "Cylinder", {-1.0f, 0.3f + 0.5f * static_cast<float>(i), d * 0.5f + 0.3f},
                     {0.5f, 2.0f, 0.5f}, "#8b5a2b", {0.f, 0.f, 90.f}));
  }
  AddComponent(m, Spinner("Saw", 360.f, {0.f, 0.f, 1.f}));
  return {name, {4.6f, 3.4f, 3.8f}, m};
}

BuildingModel Firefighters(const std::string& name) {
  Json m = Root(name);
  const float w = 4.4f, d = 3.6f, h = 3.0f;
  AddChild(m, Part("Station", "Box", {0.f, h * 0.5f, 0.f}, {w, h, d}, "#c0392b"));
  AddChild(m, Part("Garage", "Box", {-0.7f, 1.0f, d * 0.5f + 0.03f}, {2.0f, 2.0f, 0.08f}, "#ecf0f1"));
  // The tower starts at the top of the station's walls: its centre is h + 0.9 and its height 1.8.
  // The bell's height has to follow any change to it.
  AddChild(m, Part("Tower", "Box", {1.6f, h + 0.9f, -0.8f}, {1.0f, 1.8f, 1.0f}, "#a93226"));
  AddChild(m, Part("Bell", "Sphere", {1.6f, h + 2.0f, -0.8f}, {0.5f, 0.5f, 0.5f}, "#f1c40f"));
  AddChild(m, Part("Roof", "Box", {0.f, h + 0.1f, 0.f}, {w + 0.2f, 0.2f, d + 0.2f}, "#7b241c"));
  AddChild(m, Part("Truck", "Box", {1.3f, 0.6f, d * 0.5f + 0.8f}, {1.2f, 0.9f, 1.3f}, "#e74c3c"));
  AddChild(m, Part("Siren", "Box", {1.3f, 1.1f, d * 0.5f + 0.8f}, {0.5f, 0.12f, 0.2f}, "#3498db"));
  return {name, {4.8f, 5.0f, 4.0f}, m};
}

BuildingModel Hospital(const std::string& name) {
  Json m = Root(name);
  const float w = 4.6f, d = 3.8f, h = 4.0f;
  AddChild(m, Part("Block", "Box", {0.f, h * 0.5f, 0.f}, {w, h, d}, "#f4f6f7"));
  AddChild(m, Part("CrossV", "Box", {0.f, h - 0.9f, d * 0.5f + 0.05f}, {0.4f, 1.2f, 0.1f}, "#e74c3c"));
  AddChild(m, Part("CrossH", "Box", {0.f, h - 0.9f, d * 0.5f + 0.05f}, {1.2f, 0.4f, 0.1f}, "#e74c3c"));
  FrontWindows(m, 3, w, d, 1.5f, "#7fd3c5", 0.6f);
  AddChild(m, Part("Roof", "Box", {0.f, h + 0.1f, 0.f}, {w + 0.2f, 0.2f, d + 0.2f}, "#b3b6b7"));
  // The door is only 1.2 high because the middle one of the three windows, centred at 1.5 and 0.6
  // tall, begins right above it.
  Door(m, d, "#7fd3c5", 1.2f, 1.2f);
  return {name, {5.0f, 4.2f, 4.2f}, m};
}

BuildingModel Bank(const std::string& name) {
  Json m = Root(name);
  const float w = 4.4f, d = 3.4f, h = 2.8f;
  AddChild(m, Part("Steps", "Box", {0.f, 0.15f, 0.3f}, {w + 0.4f, 0.3f, d + 0.8f}, "#d5d0c4"));
  // The hall is smaller than the steps and set back by 0.3, so its front is at z = 1.1 and the
  // columns at 1.6 stand free before it. The 0.3 added to its height, and to the columns', is the
  // thickness of the steps.
  AddChild(m, Part("Hall", "Box", {0.f, h * 0.5f + 0.3f, -0.3f}, {w - 0.6f, h, d - 0.6f}, "#efe7d3"));
  for (int i = 0; i < 4; ++i) {
    // Four columns spread evenly between 0.5 inside either end: -1.7, -0.57, 0.57 and 1.7 for w =
    // 4.4.
    const float x = -w * 0.5f + 0.5f + (w - 1.f) * static_cast<float>(i) / 3.f;
    AddChild(m, Part("Column" + std::to_string(i), "Cylinder", {x, h * 0.5f + 0.3f, d * 0.5f - 0.1f}, {0.35f, h, 0.35f}, "#ffffff"));
  }
  AddChild(m, Part("Beam", "Box", {0.f, h + 0.4f, 0.f}, {w + 0.2f, 0.25f, d + 0.2f}, "#e1d7bd"));
  GabledRoof(m, "Roof", w, d, h + 0.5f, 0.9f, "#c8b98f");
  AddChild(m, Part("Coin", "Cylinder", {0.f, h + 0.95f, d * 0.5f + 0.2f}, {0.7f, 0.1f, 0.7f}, "#ffd700", {90.f, 0.f, 0.f}));
  return {name, {4.8f, 4.4f, 4.2f}, m};
}

BuildingModel Police(const std::string& name) {
  Json m = Root(name);
  const float w = 4.4f, d = 3.6f, h = 3.2f;
  AddChild(m, Part("Station", "Box", {0.f, h * 0.5f, 0.f}, {w, h, d}, "#2e5ea8"));
  AddChild(m, Part("Stripe", "Box", {0.f, 2.3f, d * 0.5f + 0.03f}, {w, 0.35f, 0.06f}, "#ffffff"));
  AddChild(m, Part("LightRed", "Box", {-0.35f, h + 0.2f, 0.f}, {0.6f, 0.3f, 0.4f}, "#ff2d2d"));
  AddChild(m, Part("LightBlue", "Box", {0.35f, h + 0.2f, 0.f}, {0.6f, 0.3f, 0.4f}, "#2d8cff"));
  FrontWindows(m, 2, w, d, 1.4f, "#cfe8ff", 0.7f);
  Door(m, d, "#1b3a6b");
  AddChild(m, Part("Car", "Box", {-1.4f, 0.45f, d * 0.5f + 0.8f}, {1.1f, 0.7f, 1.4f}, "#f4f4f4"));
  AddChild(m, Part("CarTop", "Box", {-1.4f, 0.95f, d * 0.5f + 0.8f}, {0.9f, 0.3f, 0.7f}, "#1b3a6b"));
  return {name, {4.8f, 3.6f, 4.0f}, m};
}

BuildingModel Factory(const std::string& name) {
  Json m = Root(name);
  const float w = 4.8f, d = 3.8f, h = 2.8f;
  AddChild(m, Part("Hall", "Box", {0.f, h * 0.5f, 0.f}, {w, h, d}, "#8e9aa3"));
  for (int i = 0; i < 3; ++i) {
    // Three slabs with the same 25 degree roll, one every 1.6, give a sawtooth roof.
    AddChild(m, Part("Saw" + std::to_string(i), "Box", {-1.6f + 1.6f * static_cast<float>(i), h + 0.4f, 0.f}, {1.6f, 0.2f, d},
                     "#6b7780", {0.f, 0.f, 25.f}));
  }
  for (int i = 0; i < 2; ++i) {
    const float x = i == 0 ? -1.4f : 1.2f;
    // The chimneys are 6.0 and 6.8 tall and stand on the ground, passing through the hall. The
    // smoke is placed from the same top, so it follows the height.
    const float top = 6.0f + static_cast<float>(i) * 0.8f;
    AddChild(m, Part("Chimney" + std::to_string(i), "Cylinder", {x, top * 0.5f, -1.1f}, {0.6f, top, 0.6f}, "#a1502f"));
    Json smoke = Object("Smoke" + std::to_string(i), {x, top + 0.6f, -1.1f});
    AddChild(smoke, Part("Puff", "Sphere", {}, {0.9f, 0.7f, 0.9f}, "#d0d0d0"));
    AddChild(m, std::move(smoke));
  }
  AddChild(m, Part("Gate", "Box", {0.f, 0.9f, d * 0.5f + 0.03f}, {2.0f, 1.8f, 0.08f}, "#f1c40f"));
  Json animator = Bobber("Smoke0", 0.3f, 0.5f);
  // Bobber makes only one clip, so the second puff's is appended to the same Animator. The phase
  // of 0.5 keeps the two puffs out of step. Both targets must match the Smoke names built in the
  // loop above.
  animator["clips"].push_back(Json{{"kind", "Bob"}, {"target", Reference("Smoke1")}, {"amplitude", 0.3f}, {"frequency", 0.5f}, {"phase", 0.5f}});
  AddComponent(m, std::move(animator));
  return {name, {5.0f, 7.5f, 4.0f}, m};
}

}  // namespace

// Position in the list carries meaning, so insert or reorder entries only together with the
// balance table. The name passed in need not match the function: Carousel is registered as
// "Rides". Every call builds the prefabs anew.
std::vector<BuildingModel> Town1Models() {
  return {
      HotDogStand("Hot_dog1", "#e94f37", "#ffffff", "#ffd23f", "#e94f37"),
      House("House", "#fff1d0", "#c0392b", "#8e5a3c"),
      Cafe("Cafe", "#f6e7c1", "#e63946", "#ffffff"),
      Pagoda("Chinese_house_1", 1, "#c0392b", "#1e6f50", "#f1c40f"),
      Pagoda("Chinese_house_2", 2, "#e74c3c", "#23395d", "#f1c40f"),
      Pagoda("Chinese_house_3", 2, "#b03a2e", "#145a32", "#fdebd0"),
      Pagoda("Chinese_house_4", 3, "#a93226", "#1b2631", "#f7dc6f"),
      Pagoda("Chinese_house_5", 3, "#cb4335", "#7d3c98", "#f9e79f"),
      FerrisWheel("Ferris_wheel"),
      GyroDrop("Gyro_drop"),
      Circus("Circus"),
      Carousel("Rides"),
      Aquapark("Aquapark"),
  };
}

// Follows the same grouping as Town1Models: three entries, then five, then five. The hot dog stand
// is the one model used by both towns, told apart by its name and colours.
std::vector<BuildingModel> Town2Models() {
  return {
      HotDogStand("Hot_dog2", "#2d7dd2", "#f4f4f4", "#ffffff", "#2d7dd2"),
      IceCream("Ice_cream"),
      Donuts("Donuts"),
      Barrel("Barrel"),
      Fries("Fries"),
      Burger("Burger"),
      Mall("Mall"),
      Sawmill("Sawmill"),
      Firefighters("Firefighters"),
      Hospital("Hospital"),
      Bank("Bank"),
      Police("Police"),
      Factory("Factory"),
  };
}

}  // namespace scene_gen
