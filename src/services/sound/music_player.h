#pragma once

#include <array>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/reactive/disposable.h"
#include "engine/reactive/observable.h"

namespace engine {
class AudioEngine;
class AudioMixerGroup;
class Scheduler;
}  // namespace engine

namespace Sounds {

// The towns' music: one looping track per town (TownMusic), played quietly under the effects through a
// "Music" group below the sounds' group, so the Sounds switch silences it with them. A new town fades
// the old track out and its own in; the end of a town fades it out; pausing the application holds the
// track where it is and coming back goes on from there. Made once for the whole run.
class MusicPlayer {
 public:
  // The effects play at 1.
  static constexpr float MusicVolume = 0.22f;
  static constexpr float FadeSeconds = 1.2f;

  // Nothing is owned. Without `compose` (a run nobody hears) no track is rendered and nothing plays; the
  // player still keeps the town it was asked for.
  MusicPlayer(engine::AudioEngine& audio, engine::AudioMixerGroup& soundsGroup, engine::Scheduler& scheduler,
              engine::Observable<bool> pauseChanged, bool compose);
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;
  ~MusicPlayer();

  // Fades in the town's track (0: the first town, 1: the second), fading out whatever plays.
  void PlayTown(int town);
  // Fades out what plays.
  void FadeOut();

  int CurrentTown() const { return _town; }
  // The volume the playing track is heading to, and where it is now.
  float TargetVolume() const { return _target; }
  float Volume() const;
  bool IsPlaying() const;
  bool IsPaused() const { return _paused; }

 private:
  void Step(float deltaSeconds);
  engine::AudioClipPtr TrackFor(int town);
  engine::AudioSource& Current() { return *_sources[static_cast<std::size_t>(_current)]; }
  engine::AudioSource& Previous() { return *_sources[static_cast<std::size_t>(1 - _current)]; }

  engine::AudioMixerGroup* _musicGroup;
  bool _compose;
  std::array<std::unique_ptr<engine::AudioSource>, 2> _sources;
  std::array<engine::AudioClipPtr, 2> _tracks;
  int _current = 0;
  int _town = -1;
  float _target = 0.f;
  bool _paused = false;
  engine::Disposable _frames;
  engine::Disposable _pause;
};

}  // namespace Sounds

namespace Sounds {

// A town's part in the music: its track from the town's start, faded out at its end.
class TownMusicPresenter {
 public:
  TownMusicPresenter(MusicPlayer& player, int town) : _player(player), _town(town) {}
  void Initialize() { _player.PlayTown(_town); }
  void Dispose() { _player.FadeOut(); }

 private:
  MusicPlayer& _player;
  int _town;
};

}  // namespace Sounds
