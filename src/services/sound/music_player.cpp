/*
 * Crossfades two looping audio sources, so one town's track can rise while the previous one dies
 * away. PlayTown swaps the roles of the sources and sets a target volume; FadeOut merely lowers
 * that target. The volumes themselves move in Step, which runs on every scheduler update and holds
 * still during a pause.
 */
#include "services/sound/music_player.h"

#include <algorithm>

#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/runtime.h"
#include "engine/core/scheduler.h"
#include "services/sound/town_music.h"

namespace Sounds {

namespace {

engine::AudioMixerGroup& MusicGroup(engine::AudioMixerGroup& soundsGroup) {
  engine::AudioMixer& mixer = soundsGroup.Mixer();
  if (engine::AudioMixerGroup* existing = mixer.FindGroup("Music")) return *existing;
  return mixer.AddGroup("Music", &soundsGroup);
}

}  // namespace

MusicPlayer::MusicPlayer(engine::AudioEngine& audio, engine::AudioMixerGroup& soundsGroup, engine::Scheduler& scheduler,
                         engine::Observable<bool> pauseChanged, bool compose)
    : _musicGroup(&MusicGroup(soundsGroup)), _compose(compose) {
  for (auto& source : _sources) {
    source = std::make_unique<engine::AudioSource>(audio);
    source->SetOutputAudioMixerGroup(_musicGroup);
    source->SetLoop(true);
    source->SetVolume(0.f);
  }
  _frames = scheduler.EveryUpdate().Subscribe([this] { Step(engine::Runtime::Current().GetTime().DeltaTime()); });
  _pause = pauseChanged.Subscribe([this](bool paused) {
    _paused = paused;
    for (auto& source : _sources) {
      if (paused) {
        source->Pause();
      } else {
        source->Resume();
      }
    }
  });
}

MusicPlayer::~MusicPlayer() {
  // Both subscriptions capture this, so they end before the members they use.
  _frames.Dispose();
  _pause.Dispose();
}

engine::AudioClipPtr MusicPlayer::TrackFor(int town) {
  const auto index = static_cast<std::size_t>(town == 1 ? 1 : 0);
  // Rendered the first time the town plays, then kept for the run.
  if (!_tracks[index]) _tracks[index] = TownMusic::Make(static_cast<int>(index));
  return _tracks[index];
}

void MusicPlayer::PlayTown(int town) {
  // A repeated request leaves the running track alone, but after FadeOut the target is 0 and the
  // same town starts afresh on the other source.
  if (town == _town && _target > 0.f) return;
  _town = town;
  _target = MusicVolume;
  if (!_compose) return;
  // The track that played fades out on the other source while the new one fades in.
  _current = 1 - _current;
  engine::AudioSource& next = Current();
  next.SetClip(TrackFor(town));
  next.SetVolume(0.f);
  next.Play();
  // Started and held at volume 0, so the resume handler can set it going and Step can then fade it
  // in.
  if (_paused) next.Pause();
}

void MusicPlayer::FadeOut() { _target = 0.f; }

float MusicPlayer::Volume() const { return _sources[static_cast<std::size_t>(_current)]->Volume(); }

bool MusicPlayer::IsPlaying() const { return _sources[static_cast<std::size_t>(_current)]->IsPlaying(); }

void MusicPlayer::Step(float deltaSeconds) {
  if (!_compose || _paused) return;
  // A full fade takes FadeSeconds: a 0.06 s frame moves the volume by 0.22 * 0.06 / 1.2 = 0.011, a
  // twentieth of the way.
  const float change = MusicVolume * std::max(deltaSeconds, 0.f) / FadeSeconds;
  engine::AudioSource& current = Current();
  const float volume = current.Volume();
  if (volume != _target) {
    current.SetVolume(volume < _target ? std::min(volume + change, _target) : std::max(volume - change, _target));
    // The target is tested too, because a track about to fade in also sits at volume 0.
    if (current.Volume() <= 0.f && _target <= 0.f) current.Stop();
  }
  engine::AudioSource& previous = Previous();
  if (previous.IsPlaying() || previous.IsPaused()) {
    previous.SetVolume(std::max(previous.Volume() - change, 0.f));
    if (previous.Volume() <= 0.f) previous.Stop();
  }
}

}  // namespace Sounds
