/*
 * Plays a fade-in, a hold and a fade-out on a canvas group as one tween sequence, which the next
 * showing kills and replaces.
 */
#include "screens/main_screen/welcome_back_toast_view.h"

#include <string>

#include "engine/core/apply_field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_reader.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "utils/ui_extensions.h"

namespace Screens::MainScreen {

void WelcomeBackToastView::Awake() {
  if (_group != nullptr) _group->SetAlpha(0.f);
}

void WelcomeBackToastView::OnDestroy() { _sequence->Kill(); }

void WelcomeBackToastView::RemapReferences(const engine::ObjectRemap& remap) { engine::RemapFields(remap, *this); }

void WelcomeBackToastView::Show(int tokensMade) {
  if (_group == nullptr) return;
  // A sequence left running from an earlier showing would pull the same alpha the other way and
  // clear _showing too early.
  _sequence->Kill();
  const std::string tokens = std::to_string(tokensMade);
  if (_text != nullptr) _text->SetText(Utils::Extensions::GetTranslation(TextKey, std::span<const std::string>(&tokens, 1)));
  _showing = true;
  engine::Sequence sequence = engine::Tweens::NewSequence();
  // The steps follow one another: 0.3 + 3.5 + 0.5 = 4.3 seconds, after which IsShowing is false
  // again.
  sequence.Append(engine::ui::UiTweens::Fade(*_group, 1.f, FadeInDuration))
      .AppendInterval(HoldDuration)
      .Append(engine::ui::UiTweens::Fade(*_group, 0.f, FadeOutDuration))
      .AppendCallback([this] { _showing = false; });
  sequence.SetLink(GetGameObject());
  *_sequence = sequence;
}

}  // namespace Screens::MainScreen
