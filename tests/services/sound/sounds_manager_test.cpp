/*
 * Drives SoundsManager on a real runtime and audio engine, with a headless output whose peak
 * meters stand in for the ear. One-shots go either to the native low-latency player or to pooled
 * engine sources, and the tests shared by both paths run once for each. Loops use a pooled source
 * on the native path too. The on/off setting stops new sounds at the call, while sounds already
 * running are muted through the mixer. Most checks need frames to be stepped first, because
 * starting, mixing and returning sources take time.
 */
#include "services/sound/sounds_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/audio/null_audio_output.h"
#include "engine/core/game_object.h"
#include "services/sound/synthesized_sounds.h"
#include "support/runtime_fixture.h"

namespace {

using engine::GameObject;
using Sounds::AudioKey;
using Sounds::SoundsManager;
using OneShotPath = SoundsManager::OneShotPath;

// Keeps the switch in memory and records each write, so a test can tell a value that was only read
// from one that was saved.
class FakeSoundSettings final : public Sounds::ISoundSettings {
 public:
  explicit FakeSoundSettings(bool isOn) : _isOn(isOn) {}
  bool IsSoundsOn() const override { return _isOn; }
  void SetSoundsOn(bool isOn) override {
    _isOn = isOn;
    writes.push_back(isOn);
  }
  std::vector<bool> writes;

 private:
  bool _isOn;
};

// Built once and shared by the tests, so a test that needs a different list changes its own copy.
const Assets::AudioAssets& GameSounds() {
  static const Assets::AudioAssets assets = Sounds::SynthesizedSounds::MakeAudioAssets();
  return assets;
}

float LongestClipSeconds() {
  float longest = 0.f;
  for (const auto& entry : GameSounds().sounds) longest = std::max(longest, entry.audioClip->LengthSeconds());
  return longest;
}

// Uses the key's value as an index, so it holds only while the list is in key order without gaps.
float ClipSeconds(AudioKey key) { return GameSounds().sounds[static_cast<std::size_t>(key)].audioClip->LengthSeconds(); }

// A manager on its own object, as the application scope makes it, with the headless speaker listening.
class SoundsManagerTest : public support::RuntimeFixture {
 protected:
  // As a system of the runtime, the output gets its turn as frames are stepped. It is built from
  // the audio engine, which must therefore be declared before it.
  SoundsManagerTest() : _output(_audio) { GetRuntime().AddSystem(&_output); }
  // The runtime ends in the base TearDown, taking the manager and its sources with it, while the audio
  // engine (a member here) still stands.
  void TearDown() override {
    // The runtime was given a pointer to a member of this fixture, so it is taken back before the
    // runtime ends.
    GetRuntime().RemoveSystem(&_output);
    RuntimeFixture::TearDown();
  }

  SoundsManager& MakeManager(OneShotPath path, const Assets::AudioAssets& assets = GameSounds()) {
    // The object is remembered so that a test can destroy it, and the manager with it, in the
    // middle of a sound.
    _object = &GameObject::Create("SoundsManager");
    _object->DontDestroyOnLoad();
    return _object->AddComponent<SoundsManager>(assets, _audio, SoundsGroup(), _settings, path);
  }
  engine::AudioMixerGroup& SoundsGroup() { return SoundsManager::CreateSoundsMixerGroup(_audio.Mixer()); }
  // If the mixer has no such parameter the result is 999, which matches neither the 0 nor the -80
  // the tests expect.
  float SoundsVolume() { return _audio.Mixer().GetFloat("SoundsVolume").value_or(999.f); }

  engine::AudioEngine _audio;
  engine::NullAudioOutput _output;
  FakeSoundSettings _settings{true};
  GameObject* _object = nullptr;
};

class SoundsManagerOnEitherPath : public SoundsManagerTest, public ::testing::WithParamInterface<OneShotPath> {};

INSTANTIATE_TEST_SUITE_P(Paths, SoundsManagerOnEitherPath,
                         ::testing::Values(OneShotPath::NativePlayer, OneShotPath::EngineSources),
                         [](const auto& paramInfo) {
                           return paramInfo.param == OneShotPath::NativePlayer ? "NativePlayer" : "EngineSources";
                         });

TEST_P(SoundsManagerOnEitherPath, SoundsOffMutesTheMixerAtStartAndStartsNothing) {
  // Has to come before the manager is made, because the test is about the value found at start.
  // Assigning keeps the same object, so the manager's settings and the test's are one.
  _settings = FakeSoundSettings(false);
  SoundsManager& manager = MakeManager(GetParam());
  StepFrames(1);
  EXPECT_EQ(SoundsVolume(), -80.f);

  for (AudioKey key : Sounds::AllAudioKeys) manager.PlaySound(key, 1.f, false);
  manager.PlaySound(AudioKey::WheelSpin, 1.f, true);
  // Waits past the longest clip, so a sound that started late would still reach the meter.
  Advance(LongestClipSeconds() + 0.1f);
  EXPECT_EQ(_audio.OneShots().PlayingCount(), 0);
  EXPECT_EQ(_audio.PlayingSourceCount(), 0);
  // No source was even created, so the request ends before it reaches the pool.
  EXPECT_EQ(manager.SourcePool().CreatedCount(), 0);
  EXPECT_EQ(_output.PeakSinceReset(), 0.f);
  // Applying the stored setting at start does not save it again.
  EXPECT_TRUE(_settings.writes.empty());
}

TEST_P(SoundsManagerOnEitherPath, SoundsOnPlaysAOneShotOnThatPathUntilItsClipEnds) {
  SoundsManager& manager = MakeManager(GetParam());
  StepFrames(1);
  EXPECT_EQ(SoundsVolume(), 0.f);
  // Clears the peak so that the next reading comes from this sound alone.
  _output.ResetMeters();

  manager.PlaySound(AudioKey::Dollars, 1.f, false);
  if (GetParam() == OneShotPath::NativePlayer) {
    EXPECT_EQ(_audio.OneShots().PlayingCount(), 1);  // at once
    EXPECT_EQ(manager.SourcePool().CreatedCount(), 0);
  } else {
    EXPECT_EQ(manager.SourcePool().CreatedCount(), 1);
    EXPECT_EQ(_audio.PlayingSourceCount(), 0);  // the engine path starts it a frame later
    StepFrames(1);
    EXPECT_EQ(_audio.PlayingSourceCount(), 1);
  }
  StepFrames(1);
  EXPECT_GT(_output.PeakSinceReset(), 0.3f);

  Advance(ClipSeconds(AudioKey::Dollars) + 0.05f);
  EXPECT_EQ(_audio.OneShots().PlayingCount(), 0);
  EXPECT_EQ(_audio.PlayingSourceCount(), 0);
  // LastPeak covers the latest buffer only. One more frame gets past the buffer in which the clip
  // may have ended.
  StepFrames(1);
  EXPECT_EQ(_output.LastPeak(), 0.f);
}

TEST_F(SoundsManagerTest, TwoEngineOneShotsUseTwoPooledSourcesThatComeBackAfterTheirClips) {
  SoundsManager& manager = MakeManager(OneShotPath::EngineSources);
  StepFrames(1);
  manager.PlaySound(AudioKey::ButtonClick, 1.f, false);
  manager.PlaySound(AudioKey::GoodPrize, 1.f, false);
  // The second sound finds the first source taken, so the pool grows at the call, a frame before
  // either is heard.
  EXPECT_EQ(manager.SourcePool().CreatedCount(), 2);
  EXPECT_EQ(manager.SourcePool().FreeCount(), 0);
  StepFrames(1);
  EXPECT_EQ(_audio.PlayingSourceCount(), 2);

  // The click is back as soon as its clip has had its length; the chime keeps its source meanwhile.
  Advance(ClipSeconds(AudioKey::ButtonClick) + 0.05f);
  // Relies on the click being the shorter clip by more than the margin.
  EXPECT_EQ(manager.SourcePool().FreeCount(), 1);
  Advance(ClipSeconds(AudioKey::GoodPrize));
  EXPECT_EQ(manager.SourcePool().FreeCount(), 2);
  EXPECT_EQ(_audio.PlayingSourceCount(), 0);

  manager.PlaySound(AudioKey::Upgrade, 1.f, false);
  EXPECT_EQ(manager.SourcePool().CreatedCount(), 2);  // reused, not grown
}

TEST_F(SoundsManagerTest, ALoopKeepsItsEngineSourceAndTheSwitchMutesItThroughTheMixer) {
  SoundsManager& manager = MakeManager(OneShotPath::NativePlayer);
  StepFrames(1);
  manager.PlaySound(AudioKey::WheelSpin, 0.4f, true);
  EXPECT_EQ(_audio.OneShots().PlayingCount(), 0);  // loops never go to the low-latency player
  EXPECT_EQ(manager.SourcePool().CreatedCount(), 1);
  // After three clip lengths a one-shot would have returned its source, so a source still taken
  // shows that the sound repeats.
  Advance(3 * ClipSeconds(AudioKey::WheelSpin));
  EXPECT_EQ(manager.SourcePool().FreeCount(), 0);
  EXPECT_EQ(_audio.PlayingSourceCount(), 1);
  const float loudAtFourTenths = _output.PeakSinceReset();
  EXPECT_GT(loudAtFourTenths, 0.1f);
  // The clip is scaled by the requested 0.4, so its peak must stay below that.
  EXPECT_LT(loudAtFourTenths, 0.4f);

  // The switch does two things at once: it sets the mixer volume and saves the setting.
  manager.ToggleSounds(false);
  EXPECT_EQ(SoundsVolume(), -80.f);
  EXPECT_EQ(_settings.writes, std::vector<bool>{false});
  StepFrames(2);  // the first buffer glides down
  _output.ResetMeters();
  StepFrames(10);
  EXPECT_EQ(_output.PeakSinceReset(), 0.f);
  EXPECT_EQ(_audio.PlayingSourceCount(), 1);  // still running, only silent

  manager.ToggleSounds(true);
  EXPECT_EQ(SoundsVolume(), 0.f);
  EXPECT_EQ(_settings.writes, (std::vector<bool>{false, true}));
  StepFrames(10);
  // The loop is heard again without another PlaySound, because its source never stopped.
  EXPECT_GT(_output.PeakSinceReset(), 0.1f);
}

TEST_F(SoundsManagerTest, AMissingKeyIsAnErrorAtTheCallAndBadAssetsAreRefused) {
  Assets::AudioAssets withoutNoTokens = GameSounds();
  std::erase_if(withoutNoTokens.sounds, [](const auto& entry) { return entry.audioKey == AudioKey::NoTokens; });
  SoundsManager& manager = MakeManager(OneShotPath::NativePlayer, withoutNoTokens);
  EXPECT_THROW(manager.PlaySound(AudioKey::NoTokens, 1.f, false), std::out_of_range);
  // A value outside the list fails in the same way as a key whose entry was removed.
  EXPECT_THROW(manager.PlaySound(static_cast<AudioKey>(99), 1.f, false), std::out_of_range);
  // Changed directly in the settings and not through ToggleSounds, which shows that PlaySound asks
  // the settings at each call.
  _settings.SetSoundsOn(false);
  EXPECT_NO_THROW(manager.PlaySound(AudioKey::NoTokens, 1.f, false));  // sounds off: no lookup at all

  Assets::AudioAssets twice = GameSounds();
  twice.sounds.push_back(twice.sounds.front());
  // The constructor itself throws, for a repeated key here and for an entry without a clip below.
  EXPECT_THROW(SoundsManager(twice, _audio, SoundsGroup(), _settings), std::invalid_argument);
  Assets::AudioAssets withoutClip;
  withoutClip.sounds.push_back({AudioKey::ButtonClick, nullptr});
  EXPECT_THROW(SoundsManager(withoutClip, _audio, SoundsGroup(), _settings), std::invalid_argument);
}

TEST_P(SoundsManagerOnEitherPath, AManagerMadeWithoutSoundsPlaysThemOnceTheyAreAdded) {
  // An empty list is accepted; the keys simply stay unknown until AddSounds brings them.
  SoundsManager& manager = MakeManager(GetParam(), Assets::AudioAssets{});
  StepFrames(1);
  EXPECT_THROW(manager.PlaySound(AudioKey::Dollars, 1.f, false), std::out_of_range);

  manager.AddSounds(GameSounds());
  _output.ResetMeters();
  manager.PlaySound(AudioKey::Dollars, 1.f, false);
  // The engine path needs one frame to start the source and another to let it be heard.
  StepFrames(2);
  EXPECT_GT(_output.PeakSinceReset(), 0.3f);

  // A list with a key the manager has, or with one key twice, is refused whole.
  const int loaded = _audio.OneShots().LoadedCount();
  Assets::AudioAssets again;
  again.sounds.push_back(GameSounds().sounds.front());
  EXPECT_THROW(manager.AddSounds(again), std::invalid_argument);
  EXPECT_EQ(_audio.OneShots().LoadedCount(), loaded);
}

TEST_F(SoundsManagerTest, AListWithAKeyTwiceLoadsNoneOfIt) {
  SoundsManager& manager = MakeManager(OneShotPath::NativePlayer, Assets::AudioAssets{});
  Assets::AudioAssets twice;
  twice.sounds.push_back(GameSounds().sounds[0]);
  twice.sounds.push_back(GameSounds().sounds[1]);
  // The repeat comes last on purpose. Loading entry by entry would have taken the first two before
  // noticing it, so the list must be checked as a whole first.
  twice.sounds.push_back(GameSounds().sounds[0]);
  EXPECT_THROW(manager.AddSounds(twice), std::invalid_argument);
  EXPECT_EQ(_audio.OneShots().LoadedCount(), 0);
  // This key appears once and is valid, yet it is refused along with the rest of its list.
  EXPECT_THROW(manager.PlaySound(GameSounds().sounds[1].audioKey, 1.f, false), std::out_of_range);
}

TEST_F(SoundsManagerTest, DestroyedWhileASoundWaitsToStart) {
  SoundsManager& manager = MakeManager(OneShotPath::EngineSources);
  StepFrames(1);
  manager.PlaySound(AudioKey::JackpotPrize, 1.f, false);
  // On the engine path the sound would start a frame after the call, so destroying the object now
  // must cancel that start. The manager reference is dead from here on.
  GameObject::DestroyImmediate(*_object);
  StepFrames(3);
  EXPECT_EQ(_audio.PlayingSourceCount(), 0);
  EXPECT_EQ(_output.LastPeak(), 0.f);
}

TEST_F(SoundsManagerTest, TheMixerGroupIsMadeOnce) {
  engine::AudioMixerGroup& group = SoundsGroup();
  EXPECT_EQ(group.Name(), "Sounds");
  EXPECT_EQ(group.Parent(), &_audio.Mixer().Master());
  // Compares addresses, so an equal second group would not pass.
  EXPECT_EQ(&SoundsGroup(), &group);
  ASSERT_TRUE(_audio.Mixer().SetFloat("SoundsVolume", -80.f));
  // By the usual formula -80 dB is a gain of 0.0001, but the mixer treats it as full silence. The
  // exact zero peaks expected elsewhere depend on this.
  EXPECT_EQ(group.EffectiveGain(), 0.f);
}

}  // namespace
