/*
 * Takes a key from the scene file and, on waking, writes its translation into the Text on the same
 * object.
 */
#include "screens/localized_text.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_reader.h"
#include "engine/ui/text.h"
#include "utils/ui_extensions.h"

namespace Screens {

void LocalizedText::Awake() {
  if (_key.empty()) return;
  if (engine::ui::Text* text = GetGameObject().GetComponent<engine::ui::Text>()) {
    text->SetText(Utils::Extensions::GetTranslation(_key));
  }
}

void LocalizedText::ReadFields(const engine::SceneReader& reader) {
  // The present key is the default, so an absent field keeps it.
  _key = reader.GetString("key", _key);
  if (_key.empty()) reader.Fail("key", "a localised text needs its key");
}

}  // namespace Screens
