/*
 * Builds a small walkable scene in code: the world, then the character, the camera rig and the
 * canvas. StartDesktopTestScene runs these steps in that order, because the rig follows the
 * transform that the character's step returns, and it refreshes the environment's light at the
 * end. After that the scene moves by itself: a walker reads the input on each update and moves the
 * character, a timer repeats a particle burst and a tween fills one timer quad. The runtime must
 * be current before the world is built, since the burst's timer is made by its scheduler.
 */
#include "engine/backends/desktop/desktop_test_scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>

#include "engine/backends/window/keyboard_move.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input_state.h"
#include "engine/render/camera.h"
#include "engine/render/camera_brain.h"
#include "engine/render/environment_lighting.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/render_world.h"
#include "engine/render/render_tweens.h"
#include "engine/render/virtual_camera.h"
#include "engine/render/world_label.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float WalkSpeed = 5.f;

// Takes channels from 0 to 255 and gives an opaque colour with channels from 0 to 1: Rgb(255, 120,
// 160) becomes about 1, 0.47, 0.63. Nothing is clamped, so 510 would come out as 2.
Color Rgb(int r, int g, int b) {
  return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f, 1.f};
}

// The position is local to the parent. The size goes to the renderer and leaves the transform's
// scale alone, so it does not spread to children. The returned renderer lets a caller change what
// is set here, as the lamp and the timers do.
MeshRenderer& AddMesh(const std::string& name, Transform* parent, PrimitiveMesh mesh, glm::vec3 position,
                      glm::vec3 size, Color color, bool castShadows = false) {
  GameObject& object = GameObject::Create(name, parent);
  object.GetTransform().SetLocalPosition(position);
  MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
  renderer.SetMesh(mesh);
  renderer.SetSize(size);
  renderer.SetMaterial(Material{color, 0.f});
  renderer.SetCastShadows(castShadows);
  return renderer;
}

// Walks its object over the ground the way the game's movement panel does: the direction from where the
// press began to where the pointer is now, at full speed; the arrow keys and WASD too.
class TestWalker final : public ComponentOf<TestWalker> {
 public:
  void Start() override {
    // The callback holds a bare this, so the subscription is handed to the game object that
    // carries this component.
    GetGameObject().AddDisposable(
        Runtime::Current().GetScheduler().EveryUpdate().Subscribe([this] { Walk(Runtime::Current().GetTime().DeltaTime()); }));
  }

 private:
  // Starts from the keyboard's direction and lets a pointer drag replace it while the button is
  // held. A drag counts by its direction alone, so a short one walks as fast as a long one. The
  // vector's x and y become world x and z.
  void Walk(float deltaSeconds) {
    const InputState& input = InputState::Current();
    glm::vec2 direction = InputState::HasCurrent() ? InputState::Current().KeyboardMove() : glm::vec2(0.f);
    if (input.GetMouseButtonDown(0)) _pressPosition = input.MousePosition();
    if (input.GetMouseButtonHeld(0)) {
      const glm::vec2 drag = input.MousePosition() - _pressPosition;
      // Normalizing a zero vector would give NaN and spoil the position for good. On the frame of
      // the press the drag is still zero, so the keyboard's direction stands.
      if (glm::length(drag) > 1e-5f) direction = glm::normalize(drag);
    }
    Transform& transform = GetTransform();
    if (glm::length(direction) > 0.f) {
      // The frame's time makes the speed independent of the frame rate: a frame of 0.02 seconds
      // moves 5 * 0.02 = 0.1 units.
      glm::vec3 position = transform.Position() + glm::vec3(direction.x, 0.f, direction.y) * WalkSpeed * deltaSeconds;
      // Both limits have y at 0, so this also holds the character on the ground. The 18 keeps it
      // well inside the ground box, which reaches 30 each way.
      position = glm::clamp(position, glm::vec3(-18.f, 0.f, -18.f), glm::vec3(18.f, 0.f, 18.f));
      transform.SetPosition(position);
      // x comes first in atan2, so the angle is measured from +z towards +x: (0, 1) gives 0 and
      // (1, 0) gives a quarter turn. The model's front is therefore +z. Without a direction this
      // is skipped and the last facing stays.
      transform.SetRotation(glm::angleAxis(std::atan2(direction.x, direction.y), glm::vec3(0.f, 1.f, 0.f)));
    }
  }

  glm::vec2 _pressPosition{0.f};
};

WorldLabel& AddLabel(Transform* parent, glm::vec3 position, const char* text, Color color, float height) {
  GameObject& object = GameObject::Create("Label", parent);
  object.GetTransform().SetLocalPosition(position);
  WorldLabel& label = object.AddComponent<WorldLabel>();
  label.SetText(text);
  label.SetColor(color);
  label.SetHeight(height);
  return label;
}

// The flag adds labels and changes nothing else, so the meshes are the same with and without it.
// The 30 labels are two for each of 6 houses, one for each of 8 trees and 10 along the road.
void BuildWorld(bool withLabels) {
  GameObject& sun = GameObject::Create("Sun");
  sun.GetTransform().SetLocalEulerAngles({50.f, -30.f, 0.f});
  sun.AddComponent<Light>().SetIntensity(1.05f);

  GameObject& environment = GameObject::Create("Environment");
  EnvironmentLighting& lighting = environment.AddComponent<EnvironmentLighting>();
  lighting.SetSkyColor(Rgb(142, 202, 236));
  lighting.SetAmbientColor(Rgb(190, 205, 235));
  lighting.SetAmbientIntensity(0.6f);
  lighting.SetFogColor(Rgb(175, 215, 240));
  lighting.SetFog(30.f, 70.f);

  GameObject& town = GameObject::Create("Town");
  Transform* root = &town.GetTransform();
  // The box is 0.2 thick and centred at -0.1, which puts its top at y = 0, the level everything
  // else stands on.
  AddMesh("Ground", root, PrimitiveMesh::Box, {0.f, -0.1f, 0.f}, {60.f, 0.2f, 60.f}, Rgb(120, 190, 90));
  // The flat quads lie at slightly different heights so that they do not flicker where they
  // overlap: road 0.01, cross road 0.012, stripes 0.02, areas 0.03, timers 0.04. A new layer needs
  // a height of its own.
  AddMesh("Road", root, PrimitiveMesh::Quad, {0.f, 0.01f, 0.f}, {4.f, 1.f, 60.f}, Rgb(95, 98, 110));
  AddMesh("CrossRoad", root, PrimitiveMesh::Quad, {0.f, 0.012f, 6.f}, {60.f, 1.f, 4.f}, Rgb(95, 98, 110));
  // Thirteen stripes, 4 apart, from z = -24 to 24.
  for (int i = -6; i <= 6; ++i) {
    AddMesh("Stripe", root, PrimitiveMesh::Quad, {0.f, 0.02f, static_cast<float>(i) * 4.f}, {0.25f, 1.f, 1.6f},
            Rgb(240, 235, 210));
  }
  const Color walls[] = {Rgb(240, 170, 120), Rgb(120, 170, 230), Rgb(245, 220, 120),
                         Rgb(200, 140, 200), Rgb(160, 220, 200), Rgb(235, 130, 130)};
  const Color roofs[] = {Rgb(180, 70, 60), Rgb(60, 80, 150), Rgb(200, 120, 40)};
  // The wall, price and rate arrays are indexed by the house number and hold six entries each, so
  // more houses need longer arrays. The three roof colours are reused through i % 3.
  for (int i = 0; i < 6; ++i) {
    const float side = i % 2 == 0 ? -1.f : 1.f;
    const float height = 3.f + static_cast<float>(i % 3);
    GameObject& house = GameObject::Create("House" + std::to_string(i), root);
    // Even houses stand left of the road and odd ones right, in pairs, since i / 2 drops the
    // remainder. House 3 has side 1 and i / 2 = 1, so it stands at x = 7, z = 0.
    house.GetTransform().SetLocalPosition({side * 7.f, 0.f, -10.f + static_cast<float>(i / 2) * 10.f});
    Transform* at = &house.GetTransform();
    AddMesh("Walls", at, PrimitiveMesh::Box, {0.f, height * 0.5f, 0.f}, {5.f, height, 5.f}, walls[i], true);
    // Houses 1 and 4 get a flat roof, the others a cone. Each roof is raised by half its own
    // height (0.3 of 0.6, 1.2 of 2.4), so it rests on top of the walls.
    if (i % 3 == 1) {
      AddMesh("Roof", at, PrimitiveMesh::Cylinder, {0.f, height + 0.3f, 0.f}, {5.4f, 0.6f, 5.4f}, roofs[i % 3]);
    } else {
      AddMesh("Roof", at, PrimitiveMesh::Cone, {0.f, height + 1.2f, 0.f}, {6.4f, 2.4f, 6.4f}, roofs[i % 3]);
    }
    // Multiplying by -side points from the house to the road. The wall's face is at 2.5, so the
    // door at 2.51 stands out just enough to be seen.
    AddMesh("Door", at, PrimitiveMesh::Box, {-side * 2.51f, 0.9f, 0.f}, {0.05f, 1.8f, 1.1f}, Rgb(110, 70, 45));
    AddMesh("Area", at, PrimitiveMesh::Quad, {-side * 4.2f, 0.03f, 0.f}, {2.2f, 1.f, 2.2f}, Rgb(250, 250, 250));
    // The area's timer: a quad swept clockwise as the next token comes due.
    MeshRenderer& timer = AddMesh("TimerFill", at, PrimitiveMesh::Quad, {-side * 4.2f, 0.04f, 0.f}, {1.8f, 1.f, 1.8f},
                                  Rgb(90, 200, 110));
    // Gives each house a different sweep, from 0.15 for house 0 to 0.85 for house 5. From i = 7 on
    // the sum would pass 1.
    timer.SetFillAmount(0.15f + 0.14f * static_cast<float>(i));
    // Only house 0's timer is animated; the others keep their fixed amounts, so still and moving
    // sweeps can be seen side by side.
    if (i == 0) RenderTweens::FillAmount(timer, 1.f, 3.f).SetEase(Ease::Linear).SetLoops(-1);
    if (withLabels) {
      const char* prices[] = {"250/1000", "40/600", "1.2K/5K", "0/250", "600/900", "12.5K/20K"};
      const char* rates[] = {"0.6/s", "1.2/s", "2/s", "0.25/s", "3.5/s", "12/s"};
      AddLabel(at, {-side * 4.2f, 1.2f, 0.f}, prices[i], Rgb(255, 255, 255), 0.55f);
      AddLabel(at, {0.f, height + 3.2f, 0.f}, rates[i], Rgb(255, 220, 90), 0.6f);
    }
    // The stacks grow from 3 tokens at house 0 to 8 at house 5. Steps of 0.16 under tokens 0.14
    // thick leave a thin gap, so single tokens can be told apart.
    for (int t = 0; t < 3 + i; ++t) {
      AddMesh("Token", at, PrimitiveMesh::Cylinder, {-side * 4.2f, 0.1f + 0.16f * static_cast<float>(t), 0.f},
              {0.7f, 0.14f, 0.7f}, Rgb(250, 200, 40), true);
    }
  }
  for (int i = 0; i < 8; ++i) {
    // Eight trees an eighth of a turn apart on a circle of radius 15: i = 2 gives a quarter turn
    // and stands at x = 0, z = 15.
    const float angle = static_cast<float>(i) * 2.f * Pi / 8.f;
    GameObject& tree = GameObject::Create("Tree", root);
    tree.GetTransform().SetLocalPosition({std::cos(angle) * 15.f, 0.f, std::sin(angle) * 15.f});
    AddMesh("Trunk", &tree.GetTransform(), PrimitiveMesh::Cylinder, {0.f, 0.8f, 0.f}, {0.4f, 1.6f, 0.4f},
            Rgb(130, 90, 60), true);
    AddMesh("Crown", &tree.GetTransform(), PrimitiveMesh::Sphere, {0.f, 2.4f, 0.f}, glm::vec3(2.2f),
            Rgb(70, 160, 80), true);
    if (withLabels) AddLabel(&tree.GetTransform(), {0.f, 4.f, 0.f}, "Lvl 3", Rgb(200, 255, 200), 0.45f);
  }
  if (withLabels) {
    // The next region's price, down the road: ten markers far and near, as a busy town shows them.
    for (int i = 0; i < 10; ++i) {
      // The markers run from z = -16 to 15.5 and alternate between the two sides of the road; the
      // last one carries the long text.
      const float z = -16.f + 3.5f * static_cast<float>(i);
      AddLabel(root, {i % 2 == 0 ? -1.2f : 1.2f, 0.6f, z}, i == 9 ? "Next region 5K" : "5K", Rgb(255, 250, 235), 0.4f);
    }
  }
  MeshRenderer& lamp = AddMesh("Lamp", root, PrimitiveMesh::Sphere, {2.6f, 3.f, 2.f}, glm::vec3(0.5f), Rgb(255, 240, 170));
  // Replaces the whole material that AddMesh set, whose second value was 0, so the colour has to
  // be given again.
  lamp.SetMaterial(Material{Rgb(255, 240, 170), 0.8f});
  AddMesh("Pole", root, PrimitiveMesh::Cylinder, {2.6f, 1.4f, 2.f}, {0.12f, 2.8f, 0.12f}, Rgb(70, 70, 80), true);

  GameObject& fountain = GameObject::Create("Sparkles", root);
  fountain.GetTransform().SetLocalPosition({-3.5f, 0.2f, 0.f});
  ParticleEffect& sparkles = fountain.AddComponent<ParticleEffect>();
  ParticleBurst burst;
  burst.count = 40;
  burst.speed = 5.f;
  burst.size = 0.3f;
  burst.palette = {Rgb(255, 215, 60), Rgb(255, 120, 160), Rgb(120, 220, 255)};
  sparkles.SetBurst(burst);
  sparkles.Play();
  // The lambda refers to the component, not to the local name, so it stays usable after this
  // function returns for as long as the component lives. The timer is therefore attached to the
  // object that owns the component.
  fountain.AddDisposable(Runtime::Current().GetScheduler().Interval(0.8f, [&sparkles] { sparkles.Play(); }));
}

// The parts are children of one root at ground level, so the walker moves and turns them all by
// moving the root. The root's transform is returned for the camera to follow.
Transform& BuildCharacter() {
  GameObject& character = GameObject::Create("Character");
  character.GetTransform().SetPosition({0.f, 0.f, -4.f});
  character.AddComponent<TestWalker>();
  Transform* at = &character.GetTransform();
  AddMesh("Body", at, PrimitiveMesh::Capsule, {0.f, 0.8f, 0.f}, {0.8f, 1.6f, 0.8f}, Rgb(60, 130, 230), true);
  AddMesh("Head", at, PrimitiveMesh::Sphere, {0.f, 1.9f, 0.f}, glm::vec3(0.7f), Rgb(250, 215, 180), true);
  // Negative z is the back, since the walker turns +z into the walking direction.
  AddMesh("Backpack", at, PrimitiveMesh::Box, {0.f, 1.0f, -0.5f}, {0.7f, 0.8f, 0.35f}, Rgb(200, 90, 60), true);
  for (int t = 0; t < 4; ++t) {
    // The pack's top is at 1.0 + 0.4 = 1.4, so the first token, centred at 1.5, sits just above it
    // and the stack turns with the character.
    AddMesh("Token", at, PrimitiveMesh::Cylinder, {0.f, 1.5f + 0.13f * static_cast<float>(t), -0.5f},
            {0.5f, 0.11f, 0.5f}, Rgb(250, 200, 40), true);
  }
  return character.GetTransform();
}

// The rig keeps a pointer to the character's transform, so the character has to exist before the
// rig and outlive its use.
void BuildCameraRig(Transform& character) {
  GameObject& cameraObject = GameObject::Create("MainCamera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.SetFieldOfView(50.f);
  cameraObject.AddComponent<CameraBrain>().SetDefaultBlendTime(1.f);

  GameObject& follow = GameObject::Create("FollowCamera");
  VirtualCamera& followCamera = follow.AddComponent<VirtualCamera>();
  followCamera.SetFollow(&character);
  followCamera.SetCameraDistance(20.f);
  followCamera.SetAngles(50.f, 0.f);
  // Aims at the middle of the body, whose centre is also 0.8 above the root, instead of at the
  // feet.
  followCamera.SetTrackedOffset({0.f, 0.8f, 0.f});
  followCamera.SetDamping(0.2f);
  // The same 50 as on the Camera above; change both together to keep one field of view.
  followCamera.SetFieldOfView(50.f);
}

// Both anchors are the same point, so the size delta is the icon's full size and does not depend
// on the parent's.
ui::Image& AddIcon(Transform* parent, const char* sprite, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  GameObject& object = GameObject::Create(sprite, parent);
  ui::RectTransform& rect = ui::RectTransform::Of(object);
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return object.AddComponent<ui::Image>(sprite);
}

// Every picture of the game, and a few again, as a screen of 40 icons over the lower half.
void BuildIconGrid(Transform* canvas) {
  const char* const names[] = {
      "dollar", "token", "bag_full", "gear", "map", "close", "plus", "minus", "plus_ten", "minus_ten",
      "reel_cherry", "reel_banana", "reel_coconut", "reel_golden_monkey", "x2_badge", "spin_button",
      "spin_button_pressed", "upgrade_speed", "upgrade_capacity", "upgrade_collect", "upgrade_income", "arrow_down",
      "switch_on", "switch_off", "button_green", "button_grey", "badge", "handle", "reel_window", "glow", "panel",
      "popup_frame", "progress_bar", "progress_fill", "token", "dollar", "gear", "reel_cherry", "x2_badge", "close"};
  constexpr int Columns = 8;
  constexpr float Cell = 124.f;
  // The 40 must match the list of names. Eight columns are centred on x, from -434 to 434, and
  // five rows go down from y = 840 to 344, which stays above the hint's top edge at 250. Icon 10
  // is in column 2 of row 1, at x = -186, y = 716.
  for (int i = 0; i < 40; ++i) {
    const glm::vec2 position(-3.5f * Cell + static_cast<float>(i % Columns) * Cell,
                             840.f - static_cast<float>(i / Columns) * Cell);
    // Backgrounds and bars are drawn at their own proportions, as the screens use them.
    const std::string_view name = names[i];
    glm::vec2 size(108.f, 108.f);
    // The view makes == compare text, not pointers. "badge" and "reel_window" are matched whole,
    // so that "x2_badge" and the reel symbols stay square. Each size is smaller than the 124 cell,
    // so neighbours do not touch.
    if (name.starts_with("button") || name.starts_with("spin") || name.starts_with("switch") || name == "badge") {
      size = {112.f, 56.f};
    } else if (name.starts_with("progress")) {
      size = {116.f, 24.f};
    } else if (name == "reel_window" || name == "handle") {
      size = {54.f, 108.f};
    }
    AddIcon(canvas, names[i], {0.5f, 0.f}, position, size);
  }
}

// The layout is the same with and without pictures. The coin and the pie are white when they carry
// a picture and have a colour of their own when they do not.
void BuildUi(bool withPictures) {
  GameObject& canvasObject = GameObject::Create("TestCanvas");
  // Called for its effect on the object; the returned reference is not needed here.
  ui::RectTransform::Of(canvasObject);
  canvasObject.AddComponent<ui::Canvas>();

  GameObject& bar = GameObject::Create("TopBar", &canvasObject.GetTransform());
  ui::RectTransform& barRect = ui::RectTransform::Of(bar);
  // Anchored to both top corners, the bar takes its width from the canvas: -60 leaves 30 free on
  // each side, so a canvas 1080 wide gives 1020. With the pivot on the top edge, -40 is the gap
  // above the bar.
  barRect.SetAnchors({0.f, 1.f}, {1.f, 1.f});
  barRect.SetPivot({0.5f, 1.f});
  barRect.SetSizeDelta({-60.f, 150.f});
  barRect.SetAnchoredPosition({0.f, -40.f});
  bar.AddComponent<ui::Image>(withPictures ? "badge" : "").SetColor({0.45f, 0.5f, 0.75f, 0.9f});

  GameObject& coin = GameObject::Create("Coin", &bar.GetTransform());
  ui::RectTransform& coinRect = ui::RectTransform::Of(coin);
  coinRect.SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
  coinRect.SetSizeDelta({110.f, 110.f});
  coinRect.SetAnchoredPosition({90.f, 0.f});
  coin.AddComponent<ui::Image>(withPictures ? "dollar" : "").SetColor(withPictures ? Rgb(255, 255, 255) : Rgb(250, 200, 40));

  GameObject& label = GameObject::Create("Dollars", &bar.GetTransform());
  ui::RectTransform& labelRect = ui::RectTransform::Of(label);
  labelRect.Stretch();
  // The text area is 200 narrower than the bar and shifted right by 60, which leaves 160 on the
  // left and 40 on the right. The coin ends at 90 + 55 = 145, so the text starts clear of it.
  labelRect.SetSizeDelta({-200.f, 0.f});
  labelRect.SetAnchoredPosition({60.f, 0.f});
  // Number suffixes use modifier letters (U+1D57, U+02B0): the font's glyph ranges must cover them.
  ui::Text& dollars = label.AddComponent<ui::Text>("$ 1.25Kᵗʰ");
  dollars.SetFontSize(64.f);
  dollars.SetAlignment(ui::TextAlignment::MiddleLeft);

  GameObject& counter = GameObject::Create("Tokens", &bar.GetTransform());
  ui::RectTransform& counterRect = ui::RectTransform::Of(counter);
  counterRect.Stretch();
  // Leaves 40 on each side. This area overlaps the dollars' area; the opposite alignments keep the
  // two texts apart.
  counterRect.SetSizeDelta({-80.f, 0.f});
  ui::Text& tokens = counter.AddComponent<ui::Text>("12 / 60");
  tokens.SetFontSize(56.f);
  tokens.SetAlignment(ui::TextAlignment::MiddleRight);
  tokens.SetColor(Rgb(255, 220, 90));

  GameObject& hint = GameObject::Create("Hint", &canvasObject.GetTransform());
  ui::RectTransform& hintRect = ui::RectTransform::Of(hint);
  hintRect.SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
  hintRect.SetPivot({0.5f, 0.f});
  hintRect.SetSizeDelta({760.f, 130.f});
  hintRect.SetAnchoredPosition({0.f, 120.f});
  hint.AddComponent<ui::Image>(withPictures ? "button_green" : "").SetColor(Rgb(255, 255, 255));
  GameObject& hintText = GameObject::Create("HintText", &hint.GetTransform());
  ui::RectTransform::Of(hintText).Stretch();
  ui::Text& text = hintText.AddComponent<ui::Text>("Drag to walk — collect tokens");
  text.SetFontSize(46.f);

  GameObject& progress = GameObject::Create("Progress", &canvasObject.GetTransform());
  ui::RectTransform& progressRect = ui::RectTransform::Of(progress);
  progressRect.SetAnchors({1.f, 1.f}, {1.f, 1.f});
  progressRect.SetSizeDelta({120.f, 120.f});
  // The square reaches from 230 to 350 below the top edge, so it clears the bar, which ends at 40
  // + 150 = 190.
  progressRect.SetAnchoredPosition({-110.f, -290.f});
  ui::Image& pie = progress.AddComponent<ui::Image>(withPictures ? "token" : "");
  pie.SetType(ui::ImageType::Filled);
  pie.SetFillMethod(ui::FillMethod::Radial360);
  pie.SetFillOrigin(2);
  pie.SetFillAmount(0.7f);
  pie.SetColor(withPictures ? Rgb(255, 255, 255) : Rgb(90, 220, 120));
  if (withPictures) BuildIconGrid(&canvasObject.GetTransform());
}

}  // namespace

void StartDesktopTestScene(AppContext& context, bool withOverlays) {
  BuildWorld(withOverlays);
  BuildCameraRig(BuildCharacter());
  BuildUi(withOverlays);
  // The environment's ambient light is taken in when it is enabled; asking again is what the game does
  // once its town is up.
  context.GetRender().UpdateEnvironmentLighting();
}

}  // namespace engine
