#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/audio_mixer_group.h"

namespace engine {

// A tree of groups under "Master", and parameters exposed by name that drive a group's volume in dB.
// Game code talks to the parameters ("SoundsVolume" = -80 silences its group) and never to the tree.
// Main thread only, except AudioMixerGroup::EffectiveGain(), which the audio thread reads.
class AudioMixer {
 public:
  explicit AudioMixer(std::string name = "Mixer");
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  const std::string& Name() const { return _name; }
  AudioMixerGroup& Master() { return *_groups.front(); }
  const AudioMixerGroup& Master() const { return *_groups.front(); }

  // A new group under `parent` (Master when null). A parent of another mixer is refused: logged, and the
  // group goes under Master instead.
  AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
  // The first group with this name, or null.
  AudioMixerGroup* FindGroup(std::string_view name) const;

  // Exposes the volume of `group` as the parameter `parameterName`. Returns false (and logs) when the
  // name is already exposed or the group belongs to another mixer.
  bool ExposeVolume(std::string parameterName, AudioMixerGroup& group);

  // Sets an exposed volume in dB, clamped to [-80, +20]. Returns false (and logs) for an unknown name or
  // a value that is not a number; nothing changes then.
  bool SetFloat(std::string_view parameterName, float decibels);
  // The exposed volume in dB, or nothing for an unknown name.
  std::optional<float> GetFloat(std::string_view parameterName) const;

  // Sets a group's own volume directly (what an exposed parameter does).
  void SetGroupVolume(AudioMixerGroup& group, float decibels);

 private:
  struct Parameter {
    std::string name;
    AudioMixerGroup* group;
  };

  const Parameter* FindParameter(std::string_view name) const;
  void RefreshGains();

  std::string _name;
  std::vector<std::unique_ptr<AudioMixerGroup>> _groups;  // parents always come before their children
  std::vector<Parameter> _parameters;
};

}  // namespace engine
