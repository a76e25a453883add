/*
 * Steps a list of procedural clips on every late update while enabled and turns their state into
 * local poses of Transforms. Game code sets parameters by hashed id; Evaluate scales the elapsed
 * time and steps the clips in index order, each reading its parameter. Clips that pose from a rest
 * pose only advance their state and register with their target through Owe; Settle later walks
 * that chain and writes the poses. Spin and ScalePunch write straight away instead. Disabling and
 * destroying settle what is still owed, so a target ends on its last stepped pose.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_reader.h"

namespace engine {

namespace {

// How fast Walk and Swing follow their parameter in and out (per second), so a stop eases to rest.
constexpr float WeightFollowRate = 10.f;

// The axis may have any length, since it is normalised here. One near zero gives the identity
// rotation, because dividing by its length would put NaN into the target's rotation.
glm::quat AxisRotation(float degrees, glm::vec3 axis) {
  const float length = glm::length(axis);
  if (length < 1e-6f) return glm::quat(1.f, 0.f, 0.f, 0.f);
  return glm::angleAxis(glm::radians(degrees), axis / length);
}

// Wraps in both directions: 1.25 becomes 0.25 and -0.25 becomes 0.75. Keeping cycles this small
// stops float precision fading in a long session.
float Wrap01(float value) { return value - std::floor(value); }

// Ends a chain of owing clips. Zero cannot do that, being the index of the first clip.
constexpr std::uint32_t NoClip = 0xFFFFFFFFu;

}  // namespace

int Animator::StringToHash(std::string_view name) {
  // FNV-1a: stable across runs and platforms, as ids written into code must be.
  std::uint32_t hash = 2166136261u;
  for (const char c : name) {
    // Without the cast, a non-ASCII byte would hash differently where char is signed.
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619u;
  }
  const int id = static_cast<int>(hash);
  return id == 0 ? 1 : id;  // 0 means "no parameter"
}

Animator::Parameter* Animator::Find(int id) {
  for (Parameter& parameter : _parameters) {
    if (parameter.id == id) return &parameter;
  }
  return nullptr;
}

const Animator::Parameter* Animator::Find(int id) const { return const_cast<Animator*>(this)->Find(id); }

// The type counts only for a parameter created here. An existing one keeps its declared type, so
// SetFloat on a Bool changes just the value.
Animator::Parameter& Animator::FindOrDeclare(int id, AnimatorParameterType type) {
  if (Parameter* found = Find(id)) return *found;
  _parameters.push_back(Parameter{id, std::string(), type, 0.f, 0});
  return _parameters.back();
}

// Declaring an existing parameter again overwrites its name, type and current value but keeps its
// trigger count. A trigger starts unset whatever default is given.
void Animator::DeclareParameter(std::string_view name, AnimatorParameterType type, float defaultValue) {
  Parameter& parameter = FindOrDeclare(StringToHash(name), type);
  parameter.name = std::string(name);
  parameter.type = type;
  parameter.value = type == AnimatorParameterType::Trigger ? 0.f : defaultValue;
}

bool Animator::HasParameter(int id) const { return Find(id) != nullptr; }

void Animator::SetFloat(int id, float value) { FindOrDeclare(id, AnimatorParameterType::Float).value = value; }

float Animator::GetFloat(int id) const {
  const Parameter* parameter = Find(id);
  return parameter != nullptr ? parameter->value : 0.f;
}

void Animator::SetBool(int id, bool value) { FindOrDeclare(id, AnimatorParameterType::Bool).value = value ? 1.f : 0.f; }

bool Animator::GetBool(int id) const { return GetFloat(id) != 0.f; }

// The count rises on every call, even while the trigger is still set, and is not lowered by a
// reset. Two calls before one step therefore start one punch but count as two.
void Animator::SetTrigger(int id) {
  Parameter& parameter = FindOrDeclare(id, AnimatorParameterType::Trigger);
  parameter.value = 1.f;
  ++parameter.triggerCount;
}

void Animator::ResetTrigger(int id) {
  if (Parameter* parameter = Find(id)) parameter->value = 0.f;
}

// The type is checked too, so a Float or Bool holding a nonzero value does not pass for a trigger.
bool Animator::IsTriggerSet(int id) const {
  const Parameter* parameter = Find(id);
  return parameter != nullptr && parameter->type == AnimatorParameterType::Trigger && parameter->value != 0.f;
}

int Animator::TriggerCount(int id) const {
  const Parameter* parameter = Find(id);
  return parameter != nullptr ? parameter->triggerCount : 0;
}

void Animator::AddClip(const ProceduralClip& clip) { _clips.push_back(clip); }

void Animator::OnEnable() {
  Time& time = Runtime::Current().GetTime();
  *_lateUpdate = Runtime::Current().GetScheduler().EveryLateUpdate().Subscribe([this, &time] { Evaluate(time.DeltaTime()); });
}

void Animator::OnDisable() {
  // The subscription goes first, so no later step can make a clip owe again after the settling.
  _lateUpdate->Dispose();
  // Nothing stays owed by an animator that no longer runs (or is about to go).
  SettleAll();
}

void Animator::OnDestroy() { SettleAll(); }

void Animator::RemapReferences(const ObjectRemap& remap) {
  for (ProceduralClip& clip : _clips) {
    remap.Remap(clip.target);
    // The copy starts from its own rest pose, and owes nothing.
    clip.hasRestPose = false;
    // A copied flag would make Owe believe the clip is already linked and skip it, and its pose
    // would not be written.
    clip.owing = false;
    clip.nextOwing = NoClip;
  }
}

void Animator::Evaluate(float deltaSeconds) {
  const float step = std::max(deltaSeconds, 0.f) * _speed;
  for (std::uint32_t i = 0; i < _clips.size(); ++i) EvaluateClip(i, step);
}

Transform& Animator::TargetOf(const ProceduralClip& clip) {
  return clip.target != nullptr ? *clip.target : GetTransform();
}

// Links the clip into the target's chain, whose first index the target keeps as its token. With 0
// and 3 owing, adding 2 gives 0, 2, 3.
void Animator::Owe(std::uint32_t index, Transform& target) {
  // One driver at a time: what another owes the target is written first.
  if (target.PendingDriver() != nullptr && target.PendingDriver() != this) target.Settle();
  std::uint32_t first = target.PendingDriver() == this ? target.PendingToken() : NoClip;
  ProceduralClip& clip = _clips[index];
  // A clip already owing keeps its place, so several steps between two settles cost one write,
  // made from the latest state.
  if (!clip.owing) {
    // In clip order, the order in which the clips would have written.
    std::uint32_t* link = &first;
    while (*link != NoClip && *link < index) link = &_clips[*link].nextOwing;
    clip.nextOwing = *link;
    *link = index;
    clip.owing = true;
  }
  // Handed over each time, since the insertion may have changed the first index.
  target.DeferWrites(*this, first);
}

// Writes in clip order matter when clips share a target: each poses from its own rest pose, so for
// the same property the highest index wins.
void Animator::Settle(Transform& transform, std::uint32_t firstOwing) {
  for (std::uint32_t index = firstOwing; index != NoClip;) {
    ProceduralClip& clip = _clips[index];
    // Read before the link is cleared, or the walk would stop after one clip.
    index = clip.nextOwing;
    clip.nextOwing = NoClip;
    clip.owing = false;
    WritePose(clip, transform);
  }
}

void Animator::SettleAll() {
  for (const ProceduralClip& clip : _clips) {
    if (clip.owing) TargetOf(clip).Settle();
  }
}

// The pose of a clip that poses from the rest pose, as its last step left it.
void Animator::WritePose(const ProceduralClip& clip, Transform& target) {
  switch (clip.kind) {
    case ProceduralClipKind::Walk:
    case ProceduralClipKind::Swing: {
      // Phase is in whole turns, like the cycle: 0.25 starts the wave at its peak.
      const float wave = std::sin(glm::two_pi<float>() * (clip.cycle + clip.phase));
      if (clip.kind == ProceduralClipKind::Walk) {
        // The absolute value gives two rises per cycle, one for each half of the swing.
        target.SetLocalPosition(clip.restPosition + glm::vec3(0.f, clip.amplitude * std::abs(wave) * clip.weight, 0.f));
      }
      target.SetLocalRotation(clip.restRotation * AxisRotation(clip.angle * wave * clip.weight, clip.axis));
      break;
    }
    case ProceduralClipKind::Bob: {
      const float wave = std::sin(glm::two_pi<float>() * (clip.cycle + clip.phase));
      target.SetLocalPosition(clip.restPosition + glm::vec3(0.f, clip.amplitude * wave * clip.stepParameter, 0.f));
      break;
    }
    case ProceduralClipKind::BoolPose: {
      const glm::vec3 radians = glm::radians(clip.rotation);
      const glm::quat pose = glm::angleAxis(radians.y, glm::vec3(0, 1, 0)) * glm::angleAxis(radians.x, glm::vec3(1, 0, 0)) *
                             glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
      target.SetLocalPosition(clip.restPosition + clip.offset * clip.weight);
      target.SetLocalRotation(clip.restRotation * glm::slerp(glm::quat(1.f, 0.f, 0.f, 0.f), pose, clip.weight));
      break;
    }
    case ProceduralClipKind::Spin:
    case ProceduralClipKind::ScalePunch:
      break;  // written as they step
  }
}

void Animator::EvaluateClip(std::uint32_t index, float dt) {
  ProceduralClip& clip = _clips[index];
  Transform& target = TargetOf(clip);
  // The rest pose is taken at the first step, before this clip writes anything. Position or
  // rotation set from elsewhere later is overwritten by clips posing from it.
  if (!clip.hasRestPose) {
    clip.hasRestPose = true;
    clip.restPosition = target.LocalPosition();
    clip.restRotation = target.LocalRotation();
    clip.restScale = target.LocalScale();
  }
  // A clip without a parameter runs as if it were 1.
  const float parameter = clip.parameter != 0 ? GetFloat(clip.parameter) : 1.f;

  switch (clip.kind) {
    case ProceduralClipKind::Walk:
    case ProceduralClipKind::Swing: {
      const float speed = std::max(parameter, 0.f);
      clip.cycle = Wrap01(clip.cycle + dt * clip.frequency * speed);
      // Speed above 1 quickens the cycle but does not enlarge the movement. At 0 the cycle stands
      // still while the weight fades, so the pose eases to rest without a jump.
      const float wanted = std::min(speed, 1.f);
      // With dt 0.02 the weight closes a fifth of the gap: 0, 0.2, 0.36 towards 1. The cap
      // prevents overshoot on steps longer than 0.1 seconds.
      clip.weight += (wanted - clip.weight) * std::min(1.f, dt * WeightFollowRate);
      Owe(index, target);
      break;
    }
    case ProceduralClipKind::Bob: {
      clip.cycle = Wrap01(clip.cycle + dt * clip.frequency);
      // Kept because the pose is written later, when the parameter may have changed.
      clip.stepParameter = parameter;
      Owe(index, target);
      break;
    }
    case ProceduralClipKind::Spin:
      // Builds on the current rotation instead of the rest pose, so each step must be written; the
      // angle is in degrees per second.
      target.SetLocalRotation(target.LocalRotation() * AxisRotation(clip.angle * dt * parameter, clip.axis));
      break;
    case ProceduralClipKind::ScalePunch: {
      if (clip.parameter != 0 && IsTriggerSet(clip.parameter)) {
        // Consumed here, so a later clip watching the same trigger will not see it.
        ResetTrigger(clip.parameter);
        clip.time = 0.f;
      }
      // Negative time means idle, and the scale is left alone.
      if (clip.time < 0.f) break;
      clip.time += dt;
      const float progress = clip.duration > 0.f ? clip.time / clip.duration : 1.f;
      if (progress >= 1.f) {
        clip.time = -1.f;
        target.SetLocalScale(clip.restScale);
      } else {
        // Half a sine wave: with amplitude 0.2 the scale peaks at 1.2 times rest halfway through.
        target.SetLocalScale(clip.restScale * (1.f + clip.amplitude * std::sin(glm::pi<float>() * progress)));
      }
      break;
    }
    case ProceduralClipKind::BoolPose: {
      const float wanted = parameter != 0.f ? 1.f : 0.f;
      const float rate = clip.duration > 0.f ? dt / clip.duration : 1.f;
      // Moves linearly and stops exactly at the goal. With duration 0.5 and dt 0.1 it takes five
      // steps, and a change midway turns back from the current weight.
      clip.weight = wanted > clip.weight ? std::min(wanted, clip.weight + rate) : std::max(wanted, clip.weight - rate);
      Owe(index, target);
      break;
    }
  }
}

// speed, parameters [{name, type: Float|Bool|Trigger, default}], clips [{kind, target (reference; the
// animator's own object when absent), parameter (name), amplitude, angle, frequency, phase, duration,
// axis, offset, rotation}].
void Animator::ReadSceneFields(const SceneReader& reader, Animator& animator) {
  animator.SetSpeed(reader.GetFloat("speed", animator.Speed()));
  reader.ForEachEntry("parameters", [&](const SceneReader& entry) {
    const std::string name = entry.GetString("name");
    if (name.empty()) entry.Fail("name", "a parameter needs a name");
    const AnimatorParameterType type = entry.GetEnum(
        "type",
        {{"Float", AnimatorParameterType::Float}, {"Bool", AnimatorParameterType::Bool}, {"Trigger", AnimatorParameterType::Trigger}},
        AnimatorParameterType::Float);
    const float fallback = type == AnimatorParameterType::Bool ? (entry.GetBool("default", false) ? 1.f : 0.f)
                                                               : entry.GetFloat("default", 0.f);
    animator.DeclareParameter(name, type, fallback);
  });
  // Room for every clip first: their target fields are filled in later, at the addresses given now.
  if (const nlohmann::json* clips = reader.Raw("clips"); clips != nullptr && clips->is_array()) {
    animator._clips.reserve(animator._clips.size() + clips->size());
  }
  reader.ForEachEntry("clips", [&](const SceneReader& entry) {
    ProceduralClip clip;
    clip.kind = entry.GetEnum("kind",
                              {{"Walk", ProceduralClipKind::Walk},
                               {"Swing", ProceduralClipKind::Swing},
                               {"Bob", ProceduralClipKind::Bob},
                               {"Spin", ProceduralClipKind::Spin},
                               {"ScalePunch", ProceduralClipKind::ScalePunch},
                               {"BoolPose", ProceduralClipKind::BoolPose}},
                              clip.kind);
    const std::string parameter = entry.GetString("parameter");
    clip.parameter = parameter.empty() ? 0 : StringToHash(parameter);
    // Without a parameter the value reads as 1, so a BoolPose would ease in and stay, and a
    // ScalePunch could not be triggered.
    if ((clip.kind == ProceduralClipKind::ScalePunch || clip.kind == ProceduralClipKind::BoolPose) && clip.parameter == 0) {
      entry.Fail("parameter", "this kind of clip needs the parameter that starts it");
    }
    clip.amplitude = entry.GetFloat("amplitude", clip.amplitude);
    clip.angle = entry.GetFloat("angle", clip.angle);
    clip.frequency = entry.GetFloat("frequency", clip.frequency);
    clip.phase = entry.GetFloat("phase", clip.phase);
    clip.duration = entry.GetFloat("duration", clip.duration);
    if (clip.duration < 0.f) entry.Fail("duration", "must not be negative");
    clip.axis = entry.GetVec3("axis", clip.axis);
    clip.offset = entry.GetVec3("offset", clip.offset);
    clip.rotation = entry.GetVec3("rotation", clip.rotation);
    animator._clips.push_back(clip);
    // Must be given the stored clip's field, not the local one, which is gone when the target is
    // filled in.
    entry.GetTransform("target", animator._clips.back().target);
    // A clip's parameter exists even before game code first sets it.
    if (clip.parameter != 0 && !animator.HasParameter(clip.parameter)) {
      const AnimatorParameterType type = clip.kind == ProceduralClipKind::ScalePunch ? AnimatorParameterType::Trigger
                                         : clip.kind == ProceduralClipKind::BoolPose ? AnimatorParameterType::Bool
                                                                                     : AnimatorParameterType::Float;
      // The value starts at 0, so a Walk with a named parameter rests until code sets it.
      animator.DeclareParameter(parameter, type);
    }
  });
}

}  // namespace engine
