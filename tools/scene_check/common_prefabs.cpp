/*
 * Builds the prefabs shared by the towns as JSON object trees: buildings and their areas, the slot
 * machine, the player, the helper, tokens, dollars and scenery. Small helpers make single parts,
 * one builder per prefab nests them, and CommonPrefabs collects the results under their names and
 * hands the full map to two further passes that work on it. A child is finished first and then
 * moved into its parent, so changes to it belong before that AddChild. Animation clips and view
 * components find their objects by name paths, so a renamed object must be renamed in those
 * references too.
 */
#include "common_prefabs.h"

#include "slot_machine_components.h"
#include "world_components.h"
#include "booster_prefab.h"

namespace scene_gen {

namespace {

// Lies flat at height y, with width along x and depth along z. Quads that overlap are given
// different heights, such as 0.03 for a border and 0.04 for the fill on it, because two at the
// same height would flicker through each other.
Json Quad(const std::string& name, float y, float width, float depth, const char* color) {
  Json quad = Object(name, {0.f, y, 0.f});
  Json mesh = MeshComponent("Quad", {width, 1.f, depth}, color, false);
  AddComponent(quad, std::move(mesh));
  return quad;
}

// Where an area's text stands (a price, a rate): an empty object the area's view writes its label on.
Json TextPlace(const std::string& name, V3 position = {}) { return Object(name, position); }

// From an area's front edge to its labels' line.
constexpr float LabelInset = 0.45f;

// A part that glows a little by itself, so it reads at night and from the follow distance.
Json Glowing(Json part, float emission) {
  // Relies on the mesh renderer being the part's first component, and replaces its whole material,
  // so any other material setting has to be made after this call.
  part["components"][0]["material"] = Json{{"emission", emission}};
  return part;
}

// Flattened rather than round: a spinning cone would look still. ArrowMesh is the part that spins and bobs.
Json Arrow() {
  Json arrow = Object("Arrow");
  Json mesh = Object("ArrowMesh");
  // The half turn about x points the cone down, at whatever the arrow hangs over. The shaft's
  // lower end, at 0.7 - 0.325 = 0.375, sits just inside the cone's base at 0.4, so no gap shows.
  AddChild(mesh, Glowing(Part("Head", "Cone", {0.f, 0.f, 0.f}, {1.f, 0.8f, 0.45f}, "#ffd000", {180.f, 0.f, 0.f}), 0.6f));
  AddChild(mesh, Glowing(Part("Shaft", "Box", {0.f, 0.7f, 0.f}, {0.38f, 0.65f, 0.3f}, "#ffd000"), 0.6f));
  // Wider than the head (1.14 against 1) but thinner from front to back (0.36 against 0.45): it
  // shows as an orange outline at the sides, while the yellow head stays in front of it.
  AddChild(mesh, Part("HeadRim", "Cone", {0.f, 0.03f, 0.f}, {1.14f, 0.9f, 0.36f}, "#ff6f00", {180.f, 0.f, 0.f}));
  AddChild(arrow, std::move(mesh));
  return arrow;
}

// A cabinet on a plinth with a lit marquee, a screen of three reels (cherry, banana, golden monkey), a
// coin shelf with two buttons, a payout tray and a lever with a red knob on its right side; it faces +z,
// where its area lies.
Json SlotMachine() {
  Json machine = Object("SlotMachine");
  Json model = Object("Model");
  AddChild(model, Part("Plinth", "Box", {0.f, 0.08f, 0.f}, {1.3f, 0.16f, 1.f}, "#2c2c54"));
  AddChild(model, Part("Cabinet", "Box", {0.f, 0.86f, 0.f}, {1.1f, 1.4f, 0.8f}, "#8e44ad"));
  // Rolled onto its side, the cylinder's 1.1 length runs along x and matches the cabinet's width.
  // Its axis is at the cabinet's top, 0.86 + 0.7 = 1.56, so the lower half is hidden and the upper
  // half makes a rounded top.
  AddChild(model, Part("Top", "Cylinder", {0.f, 1.56f, 0.f}, {0.7f, 1.1f, 0.8f}, "#6c3483", {0.f, 0.f, 90.f}));
  for (const float x : {-0.57f, 0.57f}) {
    AddChild(model, Part(x < 0.f ? "TrimL" : "TrimR", "Box", {x, 0.86f, 0.f}, {0.06f, 1.4f, 0.84f}, "#f1c40f"));
  }
  AddChild(model, Glowing(Part("Marquee", "Box", {0.f, 1.72f, 0.38f}, {0.86f, 0.26f, 0.06f}, "#ff2d55"), 0.5f));
  // Five bulbs 0.18 apart, from x = -0.36 to 0.36, which keeps them inside the marquee's half
  // width of 0.43.
  for (int i = 0; i < 5; ++i) {
    AddChild(model, Glowing(Part("Bulb" + std::to_string(i), "Sphere", {-0.36f + 0.18f * static_cast<float>(i), 1.72f, 0.42f},
                                 {0.09f, 0.09f, 0.09f}, "#fff3b0"),
                            0.9f));
  }
  // From here each layer of the display ends a little further forward than the one behind it:
  // bezel 0.43, screen 0.445, reels 0.46, symbols 0.485. Moving one part back by a few hundredths
  // can bury it in its neighbour.
  AddChild(model, Part("Bezel", "Box", {0.f, 1.18f, 0.41f}, {0.9f, 0.56f, 0.04f}, "#f1c40f"));
  AddChild(model, Glowing(Part("Screen", "Box", {0.f, 1.18f, 0.43f}, {0.8f, 0.46f, 0.03f}, "#1b1b2f"), 0.15f));
  const char* symbols[] = {"#e74c3c", "#f7dc6f", "#f39c12"};
  for (int i = 0; i < 3; ++i) {
    const float x = -0.25f + 0.25f * static_cast<float>(i);
    AddChild(model, Glowing(Part("Reel" + std::to_string(i), "Box", {x, 1.18f, 0.45f}, {0.21f, 0.38f, 0.02f}, "#fdfefe"), 0.25f));
    AddChild(model, Part("Symbol" + std::to_string(i), "Sphere", {x, 1.18f, 0.47f}, {0.13f, 0.13f, 0.03f}, symbols[i]));
  }
  AddChild(model, Part("Shelf", "Box", {0.f, 0.8f, 0.48f}, {0.9f, 0.1f, 0.2f}, "#f1c40f"));
  AddChild(model, Glowing(Part("ButtonSpin", "Sphere", {-0.2f, 0.87f, 0.5f}, {0.12f, 0.06f, 0.12f}, "#2ecc71"), 0.4f));
  AddChild(model, Glowing(Part("ButtonBet", "Sphere", {0.2f, 0.87f, 0.5f}, {0.12f, 0.06f, 0.12f}, "#e74c3c"), 0.4f));
  AddChild(model, Part("Tray", "Box", {0.f, 0.36f, 0.45f}, {0.6f, 0.1f, 0.16f}, "#f1c40f"));
  AddChild(model, Part("LeverMount", "Box", {0.62f, 1.0f, 0.f}, {0.12f, 0.22f, 0.22f}, "#7f8c8d"));
  AddChild(model, Part("Lever", "Cylinder", {0.68f, 1.32f, 0.f}, {0.07f, 0.62f, 0.07f}, "#bdc3c7"));
  AddChild(model, Glowing(Part("Knob", "Sphere", {0.68f, 1.66f, 0.f}, {0.22f, 0.22f, 0.22f}, "#e74c3c"), 0.2f));
  // Solid, but no obstacle for the navigation mesh: machines come and go with purchases and the
  // tutorial, and each change would rebuild the mesh; walkers slide round it anyway.
  AddComponent(model, SolidBox({1.3f, 1.9f, 1.f}, {0.f, 0.95f, 0.f}));
  AddChild(machine, std::move(model));

  // The border is 0.1 larger than the trigger and the fill 0.1 smaller, so a rim 0.1 wide stays
  // visible on each side when the fill is at full size. All of them follow SlotAreaSize; the
  // area's distance from the machine, 1.3, does not.
  const float size = BuildingPrefabLayout::SlotAreaSize;
  Json area = Object("Area", {0.f, 0.f, 1.3f});
  AddComponent(area, TriggerBox({size, 2.f, size}, {0.f, 1.f, 0.f}));
  AddChild(area, Quad("Border", 0.03f, size + 0.1f, size + 0.1f, "#fef9e7"));
  AddChild(area, Quad("TimerFill", 0.04f, size - 0.1f, size - 0.1f, "#58d68d"));
  AddChild(machine, std::move(area));
  AddChild(machine, Object("TokensRoot", {0.f, 1.2f, 0.f}));
  // Placed as an instance of the Arrow prefab, by name, and inactive from the start: it shows only
  // once something activates it. At 2.7 its tip stays above the machine's rounded top, which ends
  // at 1.56 + 0.35 = 1.91.
  Json arrow = PrefabInstance("Arrow", "Arrow", {0.f, 2.7f, 0.f});
  arrow["active"] = false;
  AddChild(machine, std::move(arrow));
  return machine;
}

// The origin is the centre of the area the player steps on, not of the house: the block stands
// behind it, centred at z = -4, and with a depth of 4 it covers z from -6 to -2. Model is left
// empty here, and the collider and navigation obstacle sit on the separate Footprint object, so
// the looks can change without touching what blocks the way.
Json Building() {
  Json building = Object("Building");
  AddChild(building, Object("Model", {0.f, 0.f, -4.f}));
  Json footprint = Object("Footprint", {0.f, 0.f, -4.f});
  AddComponent(footprint, SolidBox({4.f, 3.f, 4.f}, {0.f, 1.5f, 0.f}));
  AddComponent(footprint, NavSource("Obstacle", {4.f, 3.f, 4.f}, {0.f, 1.5f, 0.f}));
  AddChild(building, std::move(footprint));

  // Trigger, border and label line all derive from AreaSize, so the area can be resized in one
  // place. The border reaches 0.1 beyond the trigger on each side.
  const float size = BuildingPrefabLayout::AreaSize;
  Json area = Object("Area");
  AddComponent(area, TriggerBox({size, BuildingPrefabLayout::AreaHeight, size}, {0.f, 1.f, 0.f}));
  AddChild(area, Quad("Border", 0.03f, size + 0.2f, size + 0.2f, "#ffffff"));
  // The price and the rate lie on the area's front strip, not on the street beyond it: across a narrow
  // street the two rows' labels would run into each other.
  const float labelZ = size * 0.5f - LabelInset;
  // PurchaseInfo and TokensProductivity take the same spot on the front strip, and only the first
  // starts active. Whoever shows one must hide the other, or the icons and texts lie on top of
  // each other.
  Json purchase = Object("PurchaseInfo", {0.f, 0.06f, labelZ});
  AddChild(purchase, Part("Icon", "Quad", {-0.6f, 0.f, 0.f}, {0.4f, 1.f, 0.4f}, "#3fae49"));
  AddChild(purchase, TextPlace("DollarsText", {0.3f, 0.f, 0.f}));
  AddChild(area, std::move(purchase));
  Json productivity = Object("TokensProductivity", {0.f, 0.06f, labelZ});
  productivity["active"] = false;
  AddChild(productivity, Part("Icon", "Quad", {-0.6f, 0.f, 0.f}, {0.4f, 1.f, 0.4f}, "#ffc83d"));
  AddChild(productivity, TextPlace("TokensProductivityText", {0.3f, 0.f, 0.f}));
  AddChild(area, std::move(productivity));
  AddChild(area, Object("TokensRoot"));
  AddChild(area, Object("DollarsRoot", {-0.7f, 0.f, 0.6f}));
  AddChild(building, std::move(area));

  // An instance by name, so changes to the SlotMachine prefab reach the buildings without a change
  // here. It brings its own trigger area, turned and moved with it; the layout constants must keep
  // that area apart from the building's own.
  AddChild(building, PrefabInstance("SlotMachine", "SlotMachine", {BuildingPrefabLayout::SlotMachineX, 0.f, BuildingPrefabLayout::SlotMachineZ},
                                    {0.f, BuildingPrefabLayout::SlotMachineYaw, 0.f}));

  // Hangs above the block, over the same centre as the model and half a unit higher than the
  // default footprint's top at 3.
  Json confetti = Object("Confetti", {0.f, 3.5f, -4.f});
  AddComponent(confetti, Json{{"type", "ParticleEffect"},
                              {"count", 40},
                              {"speed", 6.f},
                              {"spread", 40.f},
                              {"lifetime", 1.6f},
                              {"gravity", -6.f},
                              {"size", 0.18f},
                              {"palette", Json::array({"#ff5e5e", "#5ec8ff", "#ffd35e", "#7dff8a", "#ff8ee0"})}});
  AddChild(building, std::move(confetti));
  return building;
}

// A fixed 4 by 4 trigger with a border of 4.2. Unlike a building's labels, the price stands
// outside: the border ends at z = 2.1 and the text is at 2.6. The sign is given no collider here,
// so it does not block someone walking round the area.
Json PurchaseArea() {
  Json area = Object("PurchaseArea");
  AddComponent(area, TriggerBox({4.f, 2.f, 4.f}, {0.f, 1.f, 0.f}));
  AddChild(area, Quad("Border", 0.03f, 4.2f, 4.2f, "#f9e79f"));
  AddChild(area, TextPlace("DollarsText", {0.f, 0.06f, 2.6f}));
  AddChild(area, Object("DollarsRoot", {-0.7f, 0.f, 0.6f}));
  Json sign = Object("Sign", {2.6f, 0.f, 0.f});
  AddChild(sign, Part("Post", "Cylinder", {0.f, 0.8f, 0.f}, {0.15f, 1.6f, 0.15f}, "#7f5539"));
  AddChild(sign, Part("Board", "Box", {0.f, 1.7f, 0.f}, {1.2f, 0.7f, 0.1f}, "#f1c40f"));
  AddChild(area, std::move(sign));
  return area;
}

// The cone on a stem forms an arrow pointing up. The Animator sits on the area but moves only
// Icon, so the trigger, the border and the timer fill stay still on the ground while the arrow
// bobs.
Json UpgradesArea() {
  Json area = Object("UpgradesArea");
  AddComponent(area, TriggerBox({2.4f, 2.f, 2.4f}, {0.f, 1.f, 0.f}));
  AddChild(area, Quad("Border", 0.03f, 2.5f, 2.5f, "#aed6f1"));
  AddChild(area, Quad("TimerFill", 0.04f, 2.2f, 2.2f, "#5dade2"));
  Json icon = Object("Icon", {0.f, 0.08f, 0.f});
  AddChild(icon, Part("Head", "Cone", {0.f, 0.9f, 0.f}, {0.6f, 0.5f, 0.6f}, "#2e86c1"));
  AddChild(icon, Part("Stem", "Box", {0.f, 0.45f, 0.f}, {0.25f, 0.5f, 0.25f}, "#2e86c1"));
  AddChild(area, std::move(icon));
  AddComponent(area, Json{{"type", "Animator"},
                          {"clips", Json::array({Json{{"kind", "Bob"}, {"target", Reference("Icon")}, {"amplitude", 0.15f}, {"frequency", 0.8f}}})}});
  return area;
}

// Limbs hang from pivots at the hips and shoulders, so a swing of the pivot swings the limb.
// Sets `flag` on every mesh renderer of `object` and below it.
void MarkMeshes(Json& object, const char* flag) {
  // The key is tested first because indexing a missing key with [] on a mutable object would add a
  // null entry to the prefab. The call reaches only what is already attached, so it has to come
  // after the last part is added.
  if (object.contains("components")) {
    for (Json& component : object["components"]) {
      if (component.value("type", "") == "MeshRenderer") component[flag] = true;
    }
  }
  if (object.contains("children")) {
    for (Json& child : object["children"]) MarkMeshes(child, flag);
  }
}

// The capsule's centre is half its length below the joint, which puts its top at the pivot. A leg
// with pivot height 0.55 and length 0.55 therefore has its centre at 0.275 and its foot on the
// ground; change both numbers together.
void Limb(Json& model, const std::string& name, V3 pivot, V3 size, const char* color) {
  Json joint = Object(name, pivot);
  AddChild(joint, Part("Mesh", "Capsule", {0.f, -size.y * 0.5f, 0.f}, size, color));
  AddChild(model, std::move(joint));
}

// The targets are paths from the object holding the Animator, so that object needs a Model with
// LegL and LegR under it, and with ArmL and ArmR too when armsSwing is set. The MovingSpeed
// parameter has to be declared there as well.
Json WalkClips(float frequency, bool armsSwing) {
  Json clips = Json::array();
  clips.push_back(Json{{"kind", "Walk"}, {"target", Reference("Model")}, {"parameter", "MovingSpeed"}, {"amplitude", 0.06f},
                       {"angle", 4.f}, {"frequency", frequency}, {"axis", Vec({0.f, 0.f, 1.f})}});
  clips.push_back(Json{{"kind", "Swing"}, {"target", Reference("Model/LegL")}, {"parameter", "MovingSpeed"}, {"angle", 35.f},
                       {"frequency", frequency}, {"axis", Vec({1.f, 0.f, 0.f})}});
  // The legs differ by a phase of 0.5, so they alternate. Each arm takes the phase of the opposite
  // leg: ArmL shares 0.5 with LegR, while ArmR and LegL both leave it out.
  clips.push_back(Json{{"kind", "Swing"}, {"target", Reference("Model/LegR")}, {"parameter", "MovingSpeed"}, {"angle", 35.f},
                       {"frequency", frequency}, {"phase", 0.5f}, {"axis", Vec({1.f, 0.f, 0.f})}});
  if (armsSwing) {
    clips.push_back(Json{{"kind", "Swing"}, {"target", Reference("Model/ArmL")}, {"parameter", "MovingSpeed"}, {"angle", 30.f},
                         {"frequency", frequency}, {"phase", 0.5f}, {"axis", Vec({1.f, 0.f, 0.f})}});
    clips.push_back(Json{{"kind", "Swing"}, {"target", Reference("Model/ArmR")}, {"parameter", "MovingSpeed"}, {"angle", 30.f},
                         {"frequency", frequency}, {"axis", Vec({1.f, 0.f, 0.f})}});
  }
  return clips;
}

// The origin is at the feet: the controller is 1.8 high with its centre at 0.9. The two anchor
// objects hang from the root and not from Model, so the walk clip's bobbing of Model does not
// shake the carried tokens or the point dollars start from.
Json Character() {
  Json character = Object("Character");
  AddComponent(character, Json{{"type", "CharacterController"}, {"radius", 0.4f}, {"height", 1.8f}, {"center", Vec({0.f, 0.9f, 0.f})},
                               {"stepOffset", 0.3f}});
  Json model = Object("Model");
  // A saturated orange that nothing else in the towns wears, so the player (and the screenshot check)
  // finds the character at a glance.
  AddChild(model, Part("Body", "Capsule", {0.f, 0.95f, 0.f}, {0.7f, 0.95f, 0.5f}, CharacterMarkerColor));
  AddChild(model, Part("Head", "Sphere", {0.f, 1.6f, 0.f}, {0.55f, 0.55f, 0.55f}, "#f5cba7"));
  AddChild(model, Part("Cap", "Cylinder", {0.f, 1.83f, 0.f}, {0.58f, 0.14f, 0.58f}, "#e74c3c"));
  AddChild(model, Part("Visor", "Box", {0.f, 1.78f, 0.3f}, {0.45f, 0.05f, 0.25f}, "#e74c3c"));
  AddChild(model, Part("EyeL", "Sphere", {-0.11f, 1.64f, 0.25f}, {0.08f, 0.1f, 0.05f}, "#1b1b1b"));
  AddChild(model, Part("EyeR", "Sphere", {0.11f, 1.64f, 0.25f}, {0.08f, 0.1f, 0.05f}, "#1b1b1b"));
  AddChild(model, Part("Backpack", "Box", {0.f, 1.0f, -0.33f}, {0.55f, 0.6f, 0.22f}, "#8e5a3c"));
  Limb(model, "LegL", {-0.16f, 0.55f, 0.f}, {0.22f, 0.55f, 0.22f}, "#2c3e50");
  Limb(model, "LegR", {0.16f, 0.55f, 0.f}, {0.22f, 0.55f, 0.22f}, "#2c3e50");
  Limb(model, "ArmL", {-0.42f, 1.2f, 0.f}, {0.17f, 0.5f, 0.17f}, "#f5cba7");
  Limb(model, "ArmR", {0.42f, 1.2f, 0.f}, {0.17f, 0.5f, 0.17f}, "#f5cba7");
  // Seen through the buildings, awnings and machines that hide it.
  MarkMeshes(model, "silhouette");
  AddChild(character, std::move(model));
  // Tokens stack from twice this height (its own height plus the same again inside it): mid-back.
  AddChild(character, Object("TokensBackpack", {0.f, 0.45f, -0.5f}));
  AddChild(character, Object("DollarsStartPosition", {0.f, 1.0f, 0.35f}));
  AddComponent(character, Json{{"type", "Animator"},
                               {"parameters", Json::array({Json{{"name", "MovingSpeed"}, {"type", "Float"}}})},
                               {"clips", WalkClips(2.2f, true)}});
  // The view gets its objects through these references: "." is the character itself, which holds
  // the Animator, and the others are the names of the two children added above.
  AddComponent(character, Json{{"type", "CharacterView"},
                               {"animator", Reference(".")},
                               {"tokensBackpack", Reference("TokensBackpack")},
                               {"dollarsStartPosition", Reference("DollarsStartPosition")}});
  return character;
}

// Smaller than the player and built the same way, but its arms share one pivot instead of being
// separate limbs, which is why WalkClips is asked for no arm swing. Its controller also has
// collisions with other characters turned off.
Json MiniHelper() {
  Json helper = Object("MiniHelper");
  AddComponent(helper, Json{{"type", "CharacterController"}, {"radius", 0.3f}, {"height", 1.2f}, {"center", Vec({0.f, 0.6f, 0.f})},
                            {"stepOffset", 0.25f}, {"collideWithCharacters", false}});
  Json model = Object("Model");
  AddChild(model, Part("Body", "Capsule", {0.f, 0.62f, 0.f}, {0.5f, 0.65f, 0.4f}, "#27ae60"));
  AddChild(model, Part("Head", "Sphere", {0.f, 1.08f, 0.f}, {0.42f, 0.42f, 0.42f}, "#f5cba7"));
  AddChild(model, Part("Hat", "Cone", {0.f, 1.38f, 0.f}, {0.45f, 0.35f, 0.45f}, "#f1c40f"));
  AddChild(model, Part("EyeL", "Sphere", {-0.08f, 1.1f, 0.19f}, {0.06f, 0.08f, 0.04f}, "#1b1b1b"));
  AddChild(model, Part("EyeR", "Sphere", {0.08f, 1.1f, 0.19f}, {0.06f, 0.08f, 0.04f}, "#1b1b1b"));
  Limb(model, "LegL", {-0.11f, 0.36f, 0.f}, {0.16f, 0.36f, 0.16f}, "#1e8449");
  Limb(model, "LegR", {0.11f, 0.36f, 0.f}, {0.16f, 0.36f, 0.16f}, "#1e8449");
  Json arms = Object("Arms", {0.f, 0.82f, 0.f});
  AddChild(arms, Part("ArmL", "Capsule", {-0.3f, -0.15f, 0.05f}, {0.13f, 0.38f, 0.13f}, "#f5cba7"));
  AddChild(arms, Part("ArmR", "Capsule", {0.3f, -0.15f, 0.05f}, {0.13f, 0.38f, 0.13f}, "#f5cba7"));
  AddChild(model, std::move(arms));
  AddChild(helper, std::move(model));
  AddChild(helper, Object("DollarsStartPosition", {0.f, 0.78f, 0.32f}));
  Json clips = WalkClips(2.8f, false);
  // Tilting the shared pivot by -70 degrees about x lifts both arms forward to hold the money. The
  // hands, 0.34 below the pivot, end up near height 0.75 and z = 0.34, close to
  // DollarsStartPosition at 0.78 and 0.32; a change to the pose should move that point too.
  clips.push_back(Json{{"kind", "BoolPose"}, {"target", Reference("Model/Arms")}, {"parameter", "IsWithMoney"},
                       {"rotation", Vec({-70.f, 0.f, 0.f})}, {"duration", 0.2f}});
  AddComponent(helper, Json{{"type", "Animator"},
                            {"parameters", Json::array({Json{{"name", "MovingSpeed"}, {"type", "Float"}},
                                                        Json{{"name", "IsWithMoney"}, {"type", "Bool"}}})},
                            {"clips", clips}});
  return helper;
}

// The collider follows TokenSize, but the coin's mesh has its own 0.5, so changing the constant
// alone alters the stacking and not the look. The inner face is 0.01 thicker than the coin and so
// stands out 0.005 on both sides.
Json Token() {
  Json token = Object("Token");
  // Measured for stacking; a token never blocks anyone.
  Json collider = SolidBox({BuildingPrefabLayout::TokenSize, 0.14f, BuildingPrefabLayout::TokenSize}, {});
  collider["enabled"] = false;
  AddComponent(token, std::move(collider));
  AddChild(token, Part("Coin", "Cylinder", {}, {0.5f, 0.14f, 0.5f}, "#ffc83d"));
  AddChild(token, Part("Face", "Cylinder", {}, {0.32f, 0.15f, 0.32f}, "#ffe17a"));
  // Carried on the character's back, in front of it: never under its silhouette.
  MarkMeshes(token, "overSilhouettes");
  return token;
}

// As with the token, the disabled collider only carries a size, here the bill's own. The band is
// slightly thicker and deeper than the bill, 0.085 against 0.08 and 0.26 against 0.25, so it shows
// all the way round it.
Json Dollar() {
  Json dollar = Object("Dollar");
  Json collider = SolidBox({0.45f, 0.08f, 0.25f}, {});
  collider["enabled"] = false;
  AddComponent(dollar, std::move(collider));
  AddChild(dollar, Part("Bill", "Box", {}, {0.45f, 0.08f, 0.25f}, "#3fae49"));
  AddChild(dollar, Part("Band", "Box", {}, {0.1f, 0.085f, 0.26f}, "#e8f5e9"));
  MarkMeshes(dollar, "overSilhouettes");
  return dollar;
}

// Scenery with a trunk that blocks walking and the navigation mesh.
Json Tree(const std::string& name, const char* crown, bool pine, const char* snow) {
  // A pine gets two stacked cones, the upper one in the snow colour or, when snow is null, in the
  // crown's; a round tree ignores snow. The crown blocks nobody: the solid box is 0.6 wide round
  // the trunk, and the navigation obstacle is 0.1 wider on each side, so paths keep a little clear
  // of it.
  Json tree = Object(name);
  AddChild(tree, Part("Trunk", "Cylinder", {0.f, 0.6f, 0.f}, {0.35f, 1.2f, 0.35f}, "#8b5a2b"));
  if (pine) {
    AddChild(tree, Part("Crown", "Cone", {0.f, 1.9f, 0.f}, {1.8f, 1.8f, 1.8f}, crown));
    AddChild(tree, Part("Top", "Cone", {0.f, 2.9f, 0.f}, {1.2f, 1.3f, 1.2f}, snow != nullptr ? snow : crown));
  } else {
    AddChild(tree, Part("Crown", "Sphere", {0.f, 2.0f, 0.f}, {1.9f, 1.7f, 1.9f}, crown));
  }
  AddComponent(tree, SolidBox({0.6f, 2.f, 0.6f}, {0.f, 1.f, 0.f}));
  AddComponent(tree, NavSource("Obstacle", {0.8f, 2.f, 0.8f}, {0.f, 1.f, 0.f}));
  return tree;
}

Json Mushroom() {
  Json mushroom = Object("Mushroom");
  AddChild(mushroom, Part("Stem", "Cylinder", {0.f, 0.6f, 0.f}, {0.6f, 1.2f, 0.6f}, "#fdf2e9"));
  AddChild(mushroom, Part("Cap", "Sphere", {0.f, 1.35f, 0.f}, {2.0f, 0.9f, 2.0f}, "#e74c3c"));
  for (int i = 0; i < 4; ++i) {
    // The four dots take the four corners: i = 0 and 1 at the back, 2 and 3 in front, even ones
    // left and odd ones right. At that distance from the centre the cap's surface is about 1.72
    // high, so dots at 1.7 sit half sunk in it.
    const float x = i % 2 == 0 ? -0.45f : 0.45f;
    const float z = i < 2 ? -0.35f : 0.35f;
    AddChild(mushroom, Part("Dot" + std::to_string(i), "Sphere", {x, 1.7f, z}, {0.3f, 0.12f, 0.3f}, "#ffffff"));
  }
  AddComponent(mushroom, SolidBox({0.7f, 1.6f, 0.7f}, {0.f, 0.8f, 0.f}));
  AddComponent(mushroom, NavSource("Obstacle", {0.9f, 1.6f, 0.9f}, {0.f, 0.8f, 0.f}));
  return mushroom;
}

Json Cactus() {
  Json cactus = Object("Cactus");
  AddChild(cactus, Part("Stem", "Capsule", {0.f, 1.1f, 0.f}, {0.5f, 2.2f, 0.5f}, "#27ae60"));
  // Both arms lean outwards, and their lower ends stay inside the stem: the left one's is at about
  // x = -0.17, with the stem's radius at 0.25. A steeper tilt or a shorter arm could leave it
  // floating.
  AddChild(cactus, Part("ArmL", "Capsule", {-0.4f, 1.3f, 0.f}, {0.3f, 0.8f, 0.3f}, "#2ecc71", {0.f, 0.f, 35.f}));
  AddChild(cactus, Part("ArmR", "Capsule", {0.4f, 1.0f, 0.f}, {0.3f, 0.7f, 0.3f}, "#2ecc71", {0.f, 0.f, -35.f}));
  AddComponent(cactus, SolidBox({0.6f, 2.2f, 0.6f}, {0.f, 1.1f, 0.f}));
  AddComponent(cactus, NavSource("Obstacle", {0.8f, 2.2f, 0.8f}, {0.f, 1.1f, 0.f}));
  return cactus;
}

Json Rock() {
  Json rock = Object("Rock");
  // The centre is at 0.35 with a half height of 0.4, so the stone sinks 0.05 into the ground and
  // shows no gap beneath its curved underside.
  AddChild(rock, Part("Stone", "Sphere", {0.f, 0.35f, 0.f}, {1.4f, 0.8f, 1.1f}, "#95a5a6"));
  AddComponent(rock, SolidBox({1.2f, 0.8f, 0.9f}, {0.f, 0.4f, 0.f}));
  AddComponent(rock, NavSource("Obstacle", {1.3f, 0.8f, 1.0f}, {0.f, 0.4f, 0.f}));
  return rock;
}

Json Lamp(const char* light) {
  Json lamp = Object("Lamp");
  AddChild(lamp, Part("Pole", "Cylinder", {0.f, 1.3f, 0.f}, {0.12f, 2.6f, 0.12f}, "#34495e"));
  Json bulb = Part("Bulb", "Sphere", {0.f, 2.75f, 0.f}, {0.45f, 0.45f, 0.45f}, light);
  // Same rule as in Glowing: the mesh renderer must be the part's first component.
  bulb["components"][0]["material"] = Json{{"emission", 0.8f}};
  AddChild(lamp, std::move(bulb));
  AddComponent(lamp, SolidBox({0.25f, 2.6f, 0.25f}, {0.f, 1.3f, 0.f}));
  // Every solid prop is also an obstacle of the navigation mesh: a path (the helper's, the bot's) never
  // leads through a post the character cannot pass.
  AddComponent(lamp, NavSource("Obstacle", {0.45f, 2.6f, 0.45f}, {0.f, 1.3f, 0.f}));
  return lamp;
}

Json Lantern() {
  Json lantern = Object("Lantern");
  // Only the post is solid and an obstacle; the arm and the light reach out to one side, towards
  // +x, so the lantern's yaw decides where they hang.
  AddChild(lantern, Part("Post", "Cylinder", {0.f, 1.0f, 0.f}, {0.12f, 2.0f, 0.12f}, "#5d4037"));
  AddChild(lantern, Part("Arm", "Box", {0.25f, 1.95f, 0.f}, {0.5f, 0.06f, 0.06f}, "#5d4037"));
  Json light = Part("Light", "Sphere", {0.45f, 1.65f, 0.f}, {0.35f, 0.45f, 0.35f}, "#ff3b2f");
  light["components"][0]["material"] = Json{{"emission", 0.6f}};
  AddChild(lantern, std::move(light));
  AddComponent(lantern, SolidBox({0.25f, 2.f, 0.25f}, {0.f, 1.f, 0.f}));
  AddComponent(lantern, NavSource("Obstacle", {0.45f, 2.f, 0.45f}, {0.f, 1.f, 0.f}));
  return lantern;
}

Json Snowman() {
  Json snowman = Object("Snowman");
  AddChild(snowman, Part("Bottom", "Sphere", {0.f, 0.45f, 0.f}, {0.9f, 0.9f, 0.9f}, "#fdfefe"));
  AddChild(snowman, Part("Middle", "Sphere", {0.f, 1.1f, 0.f}, {0.65f, 0.65f, 0.65f}, "#fdfefe"));
  AddChild(snowman, Part("Head", "Sphere", {0.f, 1.6f, 0.f}, {0.45f, 0.45f, 0.45f}, "#fdfefe"));
  // Turned 90 degrees about x, the cone points towards +z, which makes that the snowman's front.
  AddChild(snowman, Part("Nose", "Cone", {0.f, 1.6f, 0.28f}, {0.08f, 0.25f, 0.08f}, "#e67e22", {90.f, 0.f, 0.f}));
  AddChild(snowman, Part("Hat", "Cylinder", {0.f, 1.92f, 0.f}, {0.35f, 0.3f, 0.35f}, "#1b1b1b"));
  AddComponent(snowman, SolidBox({0.8f, 1.9f, 0.8f}, {0.f, 0.95f, 0.f}));
  AddComponent(snowman, NavSource("Obstacle", {0.9f, 1.9f, 0.9f}, {0.f, 0.95f, 0.f}));
  return snowman;
}

Json Balloons() {
  Json balloons = Object("Balloons");
  const char* colors[] = {"#ff5e5e", "#5ec8ff", "#ffd35e"};
  for (int i = 0; i < 3; ++i) {
    const float x = -0.3f + 0.3f * static_cast<float>(i);
    // i % 2 lifts only the middle balloon, giving heights of 2.6, 2.8 and 2.6.
    AddChild(balloons, Part("Balloon" + std::to_string(i), "Sphere", {x, 2.6f + 0.2f * static_cast<float>(i % 2), 0.f}, {0.5f, 0.6f, 0.5f}, colors[i]));
  }
  AddChild(balloons, Part("Post", "Cylinder", {0.f, 1.1f, 0.f}, {0.08f, 2.2f, 0.08f}, "#ecf0f1"));
  AddComponent(balloons, SolidBox({0.2f, 2.2f, 0.2f}, {0.f, 1.1f, 0.f}));
  AddComponent(balloons, NavSource("Obstacle", {0.4f, 2.2f, 0.4f}, {0.f, 1.1f, 0.f}));
  return balloons;
}

// Three metres of fence along its local X.
Json Fence(const char* color) {
  // The rails end at 1.5 on each side, so fences set 3 apart along their X join without a gap.
  // Only meshes are built here: no collider and no navigation obstacle.
  Json fence = Object("Fence");
  for (int i = 0; i < 2; ++i) {
    AddChild(fence, Part("Post" + std::to_string(i), "Box", {i == 0 ? -1.4f : 1.4f, 0.5f, 0.f}, {0.15f, 1.0f, 0.15f}, color));
  }
  AddChild(fence, Part("RailTop", "Box", {0.f, 0.8f, 0.f}, {3.0f, 0.1f, 0.08f}, color));
  AddChild(fence, Part("RailLow", "Box", {0.f, 0.4f, 0.f}, {3.0f, 0.1f, 0.08f}, color));
  return fence;
}

// A low bank of cloud lying over a region that is not open yet.
Json Cloud() {
  Json cloud = Object("Cloud");
  // Each row is x, y, z and width; the height is 0.6 of the width. The three low puffs dip
  // slightly below the ground, the first from 1.0 - 1.2 = -0.2, so the bank has no visible
  // underside, and the fourth sits on top.
  const float spots[][4] = {{0.f, 1.0f, 0.f, 4.0f}, {2.4f, 0.8f, 0.6f, 3.0f}, {-2.3f, 0.9f, -0.4f, 3.2f}, {0.8f, 1.6f, -0.8f, 2.6f}};
  for (int i = 0; i < 4; ++i) {
    AddChild(cloud, Part("Puff" + std::to_string(i), "Sphere", {spots[i][0], spots[i][1], spots[i][2]},
                         {spots[i][3], spots[i][3] * 0.6f, spots[i][3]}, "#f4f6f7"));
  }
  return cloud;
}

// The pieces fit by their numbers: the towers' inner faces are at x = 2.5 on either side, which
// the 5.0 wide arch and bars fill exactly, and the bars end at 3.2, where the arch begins. Moving
// a tower means resizing both.
Json Gate(const char* stone, const char* banner) {
  Json gate = Object("Gate");
  for (int i = 0; i < 2; ++i) {
    const float x = i == 0 ? -3.2f : 3.2f;
    AddChild(gate, Part("Tower" + std::to_string(i), "Box", {x, 2.0f, 0.f}, {1.4f, 4.0f, 1.4f}, stone));
    AddChild(gate, Part("Roof" + std::to_string(i), "Cone", {x, 4.6f, 0.f}, {1.8f, 1.2f, 1.8f}, banner));
  }
  AddChild(gate, Part("Arch", "Box", {0.f, 3.6f, 0.f}, {5.0f, 0.8f, 1.0f}, stone));
  AddChild(gate, Part("Banner", "Box", {0.f, 2.7f, 0.45f}, {3.0f, 0.8f, 0.08f}, banner));
  AddChild(gate, Part("Bars", "Box", {0.f, 1.6f, 0.f}, {5.0f, 3.2f, 0.2f}, "#2c3e50"));
  return gate;
}

}  // namespace

// The key is the name a prefab is stored under, with scenery under decor/, while the object inside
// keeps its plain name. One builder can serve several keys, as Tree does for four.
std::map<std::string, Json> CommonPrefabs() {
  std::map<std::string, Json> prefabs;
  prefabs["Arrow"] = Arrow();
  prefabs["SlotMachine"] = SlotMachine();
  prefabs["Building"] = Building();
  prefabs["PurchaseArea"] = PurchaseArea();
  prefabs["UpgradesArea"] = UpgradesArea();
  prefabs["Character"] = Character();
  prefabs["MiniHelper"] = MiniHelper();
  prefabs["Token"] = Token();
  prefabs["Dollar"] = Dollar();
  prefabs["X2TokensBooster"] = X2TokensBoosterPrefab();
  prefabs["decor/RoundTree"] = Tree("RoundTree", "#52be80", false, nullptr);
  prefabs["decor/PineTree"] = Tree("PineTree", "#1e8449", true, nullptr);
  prefabs["decor/SnowyPine"] = Tree("SnowyPine", "#1d6a45", true, "#fdfefe");
  prefabs["decor/BlossomTree"] = Tree("BlossomTree", "#f5b7d1", false, nullptr);
  prefabs["decor/Mushroom"] = Mushroom();
  prefabs["decor/Cactus"] = Cactus();
  prefabs["decor/Rock"] = Rock();
  prefabs["decor/Lamp"] = Lamp("#fff3b0");
  prefabs["decor/Lantern"] = Lantern();
  prefabs["decor/Snowman"] = Snowman();
  prefabs["decor/Balloons"] = Balloons();
  prefabs["decor/Fence"] = Fence("#a0522d");
  prefabs["decor/Cloud"] = Cloud();
  prefabs["decor/Gate"] = Gate("#b2babb", "#8e44ad");
  // These two passes come last because they work on the finished map. A prefab assigned after them
  // would miss whatever they add, and assigning an existing key again would throw their additions
  // away.
  AddWorldComponents(prefabs);
  AddSlotMachineComponents(prefabs);
  return prefabs;
}

}  // namespace scene_gen
