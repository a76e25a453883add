#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/procedural_clip.h"
#include "engine/core/component.h"
#include "engine/core/not_copied.h"
#include "engine/core/object_remap.h"
#include "engine/core/transform.h"
#include "engine/reactive/disposable.h"

namespace engine {

class SceneReader;

enum class AnimatorParameterType : std::uint8_t { Float, Bool, Trigger };

// Float and bool parameters and triggers that drive procedural clips on parts of a model. Game code sets
// parameters by name or by StringToHash id (the id avoids hashing every frame); a parameter set before
// it was declared is declared by that call. A trigger stays set until a clip uses it (or ResetTrigger).
// The clips advance once per frame in the late update, after the frame's game code set the parameters.
//
// A clip that poses its target from the rest pose (all but Spin, which turns on from where it is, and
// ScalePunch) owes the target the pose instead of writing it, and writes it when the target is next
// looked at (Transform::DeferWrites): a walking character's legs are posed for a renderer, and a game
// without one spends nothing on them.
class Animator final : public ComponentOf<Animator>, private ITransformDriver {
 public:
  static int StringToHash(std::string_view name);

  void DeclareParameter(std::string_view name, AnimatorParameterType type, float defaultValue = 0.f);
  bool HasParameter(int id) const;

  void SetFloat(int id, float value);
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  void SetBool(int id, bool value);
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  bool GetBool(int id) const;
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  void SetTrigger(int id);
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  bool IsTriggerSet(int id) const;
  bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(StringToHash(name)); }
  // How many times the trigger was set since the animator was made (what a test checks for a cue).
  int TriggerCount(int id) const;
  int TriggerCount(std::string_view name) const { return TriggerCount(StringToHash(name)); }

  // Playback speed of every clip (1: as authored).
  float Speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }

  void AddClip(const ProceduralClip& clip);
  std::span<const ProceduralClip> Clips() const { return _clips; }

  // One step of every clip; the late update calls it each frame while the animator is enabled.
  void Evaluate(float deltaSeconds);

  static void ReadSceneFields(const SceneReader& reader, Animator& animator);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectRemap& remap) override;

 private:
  struct Parameter {
    int id;
    std::string name;
    AnimatorParameterType type;
    float value;  // floats; bools and triggers as 0/1
    int triggerCount;
  };

  Parameter* Find(int id);
  const Parameter* Find(int id) const;
  Parameter& FindOrDeclare(int id, AnimatorParameterType type);
  void EvaluateClip(std::uint32_t index, float deltaSeconds);
  Transform& TargetOf(const ProceduralClip& clip);
  // Owes the clip's pose to its target instead of writing it.
  void Owe(std::uint32_t index, Transform& target);
  void Settle(Transform& transform, std::uint32_t firstOwing) override;
  void SettleAll();
  static void WritePose(const ProceduralClip& clip, Transform& target);

  std::vector<Parameter> _parameters;
  std::vector<ProceduralClip> _clips;
  float _speed = 1.f;
  NotCopied<Disposable> _lateUpdate;
};

}  // namespace engine
