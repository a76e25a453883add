/*
 * Builds the loading screen in code, under a root that survives scene changes: a canvas, a cover
 * filling it, and a label inside the cover. The cover carries both the background image and the
 * view component, so switching that one object shows or hides the whole screen. The caller
 * receives only the root and finds the view by searching below it.
 */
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
constexpr float LoadingTextFontSize = 72.f;

engine::GameObject& MakeStretchedElement(const char* name, engine::GameObject& parent) {
  engine::GameObject& object = engine::GameObject::Create(name, &parent.GetTransform());
  engine::ui::RectTransform::Of(object).Stretch();
  return object;
}

}  // namespace

engine::GameObject& ProjectContext::Build() {
  engine::GameObject& root = engine::GameObject::Create(RootName);
  root.DontDestroyOnLoad();

  engine::GameObject& canvasObject = engine::GameObject::Create("LoadingScreenCanvas", &root.GetTransform());
  engine::ui::RectTransform::Of(canvasObject);
  canvasObject.AddComponent<engine::ui::Canvas>().SetSortingOrder(LoadingScreenSortingOrder);

  // Hidden until a load shows it; made inactive before its components so none of them wakes up yet.
  engine::GameObject& cover = MakeStretchedElement("LoadingScreen", canvasObject);
  cover.SetActive(false);
  cover.AddComponent<engine::ui::Image>().SetColor(CoverColor);

  // The label's own active flag is left alone; as a child of the cover it appears and disappears
  // with it.
  engine::GameObject& textObject = MakeStretchedElement("LoadingText", cover);
  auto& text = textObject.AddComponent<engine::ui::Text>("Loading...");
  text.SetFontSize(LoadingTextFontSize);
  text.SetAlignment(engine::ui::TextAlignment::MiddleCenter);

  // Added last, once the label it is given exists.
  cover.AddComponent<Screens::LoadingScreen::LoadingScreenView>().SetLoadingText(&text);
  return root;
}

}  // namespace Infrastructure::Composition
