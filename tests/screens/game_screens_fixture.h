#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "data/application_data_scope.h"
#include "data/models/game_state_model.h"
#include "data/preferences/preferences_helper.h"
#include "data/save_system/i_save_system.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/null_audio_output.h"
#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/reactive/subject.h"
#include "engine/services/analytics_client.h"
#include "engine/services/haptics.h"
#include "engine/services/preferences_store.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "screens/navigation/screen_navigation_system.h"
#include "services/analytics/analytics_manager.h"
#include "services/haptics/vibration_manager.h"
#include "services/sound/sounds_manager.h"
#include "services/sound/synthesized_sounds.h"
#include "support/runtime_fixture.h"

namespace game_screens_test {

using engine::GameObject;

class NewGameSaveSystem final : public SaveSystem::ISaveSystem {
 public:
  SaveSystem::SaveResult SaveGameState(const Data::Models::GameStateModel&, SaveSystem::Durability) override {
    return SaveSystem::SaveResult{true, {}};
  }
  std::unique_ptr<Data::Models::GameStateModel> RetrieveGameState() override {
    return Data::Models::GameStateModel::CreateEmptyGameStateModel();
  }
};

// The sound manager's switch is the player's preference, as in the game.
class PreferencesSoundSettings final : public Sounds::ISoundSettings {
 public:
  bool IsSoundsOn() const override { return Helpers::PreferencesHelper::IsSoundsOn(); }
  void SetSoundsOn(bool isOn) override { Helpers::PreferencesHelper::SetIsSoundsOn(isOn); }
};

struct AnalyticsLine {
  std::string name;
  std::vector<std::pair<std::string, std::string>> params;
  friend bool operator==(const AnalyticsLine&, const AnalyticsLine&) = default;
};

// What the game's screens stand on, for real: a 1080 x 1920 window with input and the UI event system,
// tweens, the navigation system, the nine data proxies on a new game, the sound manager on the headless
// speaker, analytics written into the test's data dir, haptics and the preferences store. Views are
// built in code under one canvas, and pressed through the event system as a finger would.
class GameScreensFixture : public support::RuntimeFixture {
 protected:
  GameScreensFixture()
      : _tweens(std::make_unique<engine::TweenManager>(GetRuntime())),
        _preferences(DataDir() + "/preferences.json"),
        _analyticsClient(DataDir()),
        analytics(_analyticsClient),
        vibrations(haptics, [] { return Helpers::PreferencesHelper::IsVibrationsOn(); }),
        _output(audio) {
    ui.SetScreenSize({1080, 1920});
    Helpers::PreferencesHelper::SetStore(&_preferences);
    GetRuntime().AddSystem(&_output);
    navigation = &Screens::ScreenNavigationSystem::CreatePersistent(GetScheduler());
    _data = std::make_unique<Data::ApplicationDataScope>(_saveSystem, analytics, GetScheduler(), GetRuntime().GetRandom(),
                                                         _focus.AsObservable());
    _data->LoadGameState();
    GameObject& soundsObject = GameObject::Create("SoundsManager");
    soundsObject.DontDestroyOnLoad();
    static const Assets::AudioAssets assets = Sounds::SynthesizedSounds::MakeAudioAssets();
    sounds = &soundsObject.AddComponent<Sounds::SoundsManager>(
        assets, audio, Sounds::SoundsManager::CreateSoundsMixerGroup(audio.Mixer()), _soundSettings);
    canvas = &GameObject::Create("Canvas");
    engine::ui::RectTransform::Of(*canvas);
    canvas->AddComponent<engine::ui::Canvas>();
  }

  // The runtime ends (and the views with it) while the proxies still stand.
  void TearDown() override {
    GetRuntime().RemoveSystem(&_output);
    RuntimeFixture::TearDown();
    Helpers::PreferencesHelper::SetStore(nullptr);
  }

  Data::ApplicationDataScope& Data() { return *_data; }

  // An element at `center` (canvas units, from the lower-left corner of its parent), `size` big.
  GameObject& Element(const char* name, GameObject& parent, glm::vec2 center = {540, 960}, glm::vec2 size = {100, 100}) {
    GameObject& object = GameObject::Create(name, &parent.GetTransform());
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(object);
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(center);
    return object;
  }
  engine::ui::Text& TextIn(const char* name, GameObject& parent) {
    return Element(name, parent).AddComponent<engine::ui::Text>();
  }
  // A button with its image, where nothing else is.
  engine::ui::Button& ButtonIn(const char* name, GameObject& parent) {
    const int index = _buttons++;
    GameObject& object = Element(name, parent, {100.f + 140.f * static_cast<float>(index % 7), 100.f + 140.f * static_cast<float>(index / 7)});
    object.AddComponent<engine::ui::Image>("button_green");
    return object.AddComponent<engine::ui::Button>();
  }

  // A finger down and up on the button, through the event system.
  void Tap(engine::ui::Button& button) {
    const glm::vec2 at = button.GetGameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
    input.FeedTouchBegan(0, at);
    StepFrames(1);
    input.FeedTouchEnded(0, at);
    StepFrames(2);
  }

  // Lets every sound already playing end, so the next check sees only new ones.
  void Quiet() { Advance(2.5f); }
  bool SomethingSounds() { return audio.OneShots().PlayingCount() > 0; }

  std::vector<AnalyticsLine> Analytics(const std::string& name) const {
    std::vector<AnalyticsLine> lines;
    std::ifstream in(DataDir() + "/" + engine::AnalyticsClient::FileName);
    for (std::string text; std::getline(in, text);) {
      const nlohmann::json json = nlohmann::json::parse(text);
      if (json.at("name") != name) continue;
      AnalyticsLine line{name, {}};
      for (const auto& pair : json.at("params")) line.params.emplace_back(pair.at(0), pair.at(1));
      lines.push_back(std::move(line));
    }
    return lines;
  }

 private:
  std::unique_ptr<engine::TweenManager> _tweens;
  engine::PreferencesStore _preferences;
  engine::AnalyticsClient _analyticsClient;

 protected:
  engine::InputState input{GetRuntime()};
  engine::ui::UiSystem ui{GetRuntime(), input};
  Analytics::AnalyticsManager analytics;
  engine::Haptics haptics;
  Game::VibrationManager vibrations;
  engine::AudioEngine audio;
  Screens::ScreenNavigationSystem* navigation = nullptr;
  Sounds::SoundsManager* sounds = nullptr;
  GameObject* canvas = nullptr;

 private:
  engine::NullAudioOutput _output;
  PreferencesSoundSettings _soundSettings;
  NewGameSaveSystem _saveSystem;
  engine::Subject<bool> _focus;
  std::unique_ptr<Data::ApplicationDataScope> _data;
  int _buttons = 0;
};

}  // namespace game_screens_test
