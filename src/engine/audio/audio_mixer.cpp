/*
 * Holds a tree of groups in a flat list and gives each group a linear gain that already includes
 * its ancestors. SetFloat finds the group behind an exposed name and passes it to SetGroupVolume,
 * which clamps and stores the decibels and has RefreshGains recompute the whole list. Groups are
 * added at the end and never removed, so parent pointers stay valid while the mixer lives.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/decibels.h"
#include "engine/core/log.h"

namespace engine {

// Master goes in first, because Master() returns the front of the list; as the root it has no
// parent.
AudioMixer::AudioMixer(std::string name) : _name(std::move(name)) {
  _groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, "Master", nullptr)));
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
  if (parent == nullptr) {
    parent = &Master();
  } else if (&parent->Mixer() != this) {
    Log::Error("AudioMixer '" + _name + "': parent of group '" + name +
               "' belongs to another mixer; the group goes under Master");
    parent = &Master();
  }
  _groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, std::move(name), parent)));
  AudioMixerGroup& group = *_groups.back();
  // Takes on the parent's gain at once, so a group added under a silenced parent is silent before
  // the next refresh.
  group._effectiveGain.store(parent->EffectiveGain(), std::memory_order_relaxed);
  return group;
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
  for (const auto& group : _groups) {
    if (group->Name() == name) return group.get();
  }
  return nullptr;
}

bool AudioMixer::ExposeVolume(std::string parameterName, AudioMixerGroup& group) {
  if (&group.Mixer() != this) {
    Log::Error("AudioMixer '" + _name + "': cannot expose '" + parameterName + "', its group '" + group.Name() +
               "' belongs to another mixer");
    return false;
  }
  // FindParameter returns the first match, so a second entry of the same name could never be
  // reached. One group may have several names.
  if (FindParameter(parameterName) != nullptr) {
    Log::Error("AudioMixer '" + _name + "': parameter '" + parameterName + "' is already exposed");
    return false;
  }
  _parameters.push_back(Parameter{std::move(parameterName), &group});
  return true;
}

bool AudioMixer::SetFloat(std::string_view parameterName, float decibels) {
  const Parameter* parameter = FindParameter(parameterName);
  if (parameter == nullptr) {
    Log::Warning("AudioMixer '" + _name + "': no exposed parameter '" + std::string(parameterName) + "'");
    return false;
  }
  // Checked here as well, because SetGroupVolume drops such a value silently and this method would
  // then report success.
  if (std::isnan(decibels)) {
    Log::Warning("AudioMixer '" + _name + "': parameter '" + std::string(parameterName) +
                 "' refused a value that is not a number");
    return false;
  }
  SetGroupVolume(*parameter->group, decibels);
  return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameterName) const {
  const Parameter* parameter = FindParameter(parameterName);
  if (parameter == nullptr) return std::nullopt;
  // This is the stored value, so a volume set beyond the range reads back as the limit.
  return parameter->group->VolumeDecibels();
}

void AudioMixer::SetGroupVolume(AudioMixerGroup& group, float decibels) {
  // std::clamp lets NaN through, and the gain of every group below would become NaN too.
  if (std::isnan(decibels)) return;
  group._volumeDecibels = std::clamp(decibels, SilentDecibels, MaxDecibels);
  RefreshGains();
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
  for (const Parameter& parameter : _parameters) {
    if (parameter.name == name) return &parameter;
  }
  return nullptr;
}

void AudioMixer::RefreshGains() {
  // One pass suffices: every parent was created, and so is refreshed, before its children.
  for (const auto& group : _groups) {
    const float parentGain = group->Parent() != nullptr ? group->Parent()->EffectiveGain() : 1.f;
    // Gains multiply where decibels add: -6 dB under a parent at -6 dB gives about 0.5 * 0.5 =
    // 0.25. Relaxed order is enough, as each gain stands alone and guards no other data.
    group->_effectiveGain.store(parentGain * DecibelsToGain(group->VolumeDecibels()), std::memory_order_relaxed);
  }
}

}  // namespace engine
