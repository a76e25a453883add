#include "infrastructure/composition/project_context.h"

#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/loading_screen/loading_screen_view.h"

namespace Infrastructure::Composition {

namespace {

constexpr engine::Color CoverColor{0.11f, 0.16f, 0.24f, 1.f};
constexpr float LoadingTextFontSize = 60.f;
constexpr float TitleFontSize = 120.f;
constexpr float IconSize = 420.f;
constexpr engine::Color TitleColor{1.f, 0.84f, 0.31f, 1.f};
// The game's icon (assets/icon/tokentown.svg, rasterised with the other pictures).
constexpr const char* IconSprite = "tokentown";

engine::GameObject& MakeStretchedElement(const char* name, engine::GameObject& parent) {
  engine::GameObject& object = engine::GameObject::Create(name, &parent.GetTransform());
  engine::ui::RectTransform::Of(object).Stretch();
  return object;
}

// An element at the cover's centre, `y` above it, in canvas units.
engine::GameObject& MakeCentredElement(const char* name, engine::GameObject& parent, glm::vec2 size, float y) {
  engine::GameObject& object = engine::GameObject::Create(name, &parent.GetTransform());
  auto& rect = engine::ui::RectTransform::Of(object);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition({0.f, y});
  return object;
}

}  // namespace

engine::GameObject& ProjectContext::Build() {
  engine::GameObject& root = engine::GameObject::Create(RootName);
  root.DontDestroyOnLoad();

  engine::GameObject& canvasObject = engine::GameObject::Create("LoadingScreenCanvas", &root.GetTransform());
  engine::ui::RectTransform::Of(canvasObject);
  auto& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
  canvas.SetSortingOrder(LoadingScreenSortingOrder);
  canvas.SetScaleMode(engine::ui::CanvasScaleMode::Expand);  // whole on every screen, as the town's

  // Hidden until a load shows it; made inactive before its components so none of them wakes up yet.
  engine::GameObject& cover = MakeStretchedElement("LoadingScreen", canvasObject);
  cover.SetActive(false);
  cover.AddComponent<engine::ui::Image>().SetColor(CoverColor);

  // The game's icon and name above the loading text, as its first picture a player sees.
  engine::GameObject& icon = MakeCentredElement("Icon", cover, glm::vec2(IconSize), 260.f);
  auto& iconImage = icon.AddComponent<engine::ui::Image>();
  iconImage.SetSprite(IconSprite);
  iconImage.SetRaycastTarget(false);
  engine::GameObject& title = MakeCentredElement("Title", cover, {1000.f, 170.f}, -60.f);
  auto& titleText = title.AddComponent<engine::ui::Text>("Token Town");
  titleText.SetFontSize(TitleFontSize);
  titleText.SetColor(TitleColor);
  titleText.SetAlignment(engine::ui::TextAlignment::MiddleCenter);

  engine::GameObject& textObject = MakeCentredElement("LoadingText", cover, {1000.f, 120.f}, -220.f);
  auto& text = textObject.AddComponent<engine::ui::Text>("Loading...");
  text.SetFontSize(LoadingTextFontSize);
  text.SetAlignment(engine::ui::TextAlignment::MiddleCenter);

  cover.AddComponent<Screens::LoadingScreen::LoadingScreenView>().SetLoadingText(&text);
  return root;
}

}  // namespace Infrastructure::Composition
