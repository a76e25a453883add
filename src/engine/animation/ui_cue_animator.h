#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/not_copied.h"
#include "engine/reactive/disposable.h"

namespace engine {

class Animator;
class GameObject;
class SceneReader;
class Transform;
namespace ui {
class CanvasGroup;
class Graphic;
}  // namespace ui

// The short feedback a user-interface element plays when game code fires a trigger on an Animator: a
// counter that punches, a text that flashes red, a label that fades in and out. Every cue is measured
// from the value its target had when the cue started from rest (its rest value) and puts that value back
// when it ends; fired again mid-way it keeps that rest, so cues that overlap or follow each other never
// drift:
//   ScalePunch  the target's scale grows by `amplitude` (0.2: to 120 %) and back over `duration`;
//   ColorFlash  the target's graphic (Image or Text) turns to `color` and back over `duration`, at its
//               strongest half-way;
//   FadeInOut   the target's canvas group (or, without one, its graphic) fades from its rest alpha to 1
//               over `fade`, stays `hold`, and fades back over `fade`; meanwhile the target drifts by
//               `offset` (canvas units) from its rest position and returns at the end (without an
//               offset its position is left alone).
// Firing the trigger again while a cue runs starts that cue over from its beginning.
//
// The cue animator reads (and consumes) the triggers of the Animator it is given, or of the one on its
// own object: the Animator keeps counting every trigger set, which is what tests look at. It runs in the
// late update, after the frame's game code fired its triggers; it allocates nothing while it plays.
class UiCueAnimator final : public ComponentOf<UiCueAnimator> {
 public:
  enum class Kind : std::uint8_t { ScalePunch, ColorFlash, FadeInOut };

  struct Cue {
    Kind kind = Kind::ScalePunch;
    int trigger = 0;  // Animator::StringToHash of the trigger that starts it
    GameObject* target = nullptr;  // the cue animator's own object when none
    float duration = 0.25f;  // ScalePunch, ColorFlash
    float amplitude = 0.2f;  // ScalePunch
    Color color{1.f, 0.f, 0.f, 1.f};  // ColorFlash
    float fade = 0.15f;  // FadeInOut: each way
    float hold = 0.6f;  // FadeInOut
    glm::vec3 offset{0.f};  // FadeInOut

    // Playing state.
    float time = -1.f;  // seconds into the cue, negative while it rests
    bool hasRest = false;
    Transform* transform = nullptr;
    ui::Graphic* graphic = nullptr;
    ui::CanvasGroup* group = nullptr;
    glm::vec3 restScale{1.f};
    glm::vec3 restPosition{0.f};
    Color restColor{};
    float restAlpha = 0.f;
  };

  // The cue's length from start to rest.
  static float Length(const Cue& cue);

  Animator* GetAnimator() const { return _animator; }
  void SetAnimator(Animator* animator) { _animator = animator; }
  void AddCue(const Cue& cue) { _cues.push_back(cue); }
  std::span<const Cue> Cues() const { return _cues; }
  bool IsPlaying() const;

  // One step: starts the cues whose trigger is set, then advances every running cue.
  void Evaluate(float deltaSeconds);

  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const ObjectRemap& remap) override;

  // Scene-file fields: "animator" (a reference to the object with the Animator; its own object when
  // absent) and "cues" [{kind: ScalePunch|ColorFlash|FadeInOut, trigger (name), target (reference),
  // duration, amplitude, color, fade, hold, offset}].
  static void ReadSceneFields(const SceneReader& reader, UiCueAnimator& cues);

 private:
  Animator* FindAnimator();
  // Finds the target's parts once.
  void Bind(Cue& cue);
  static void TakeRest(Cue& cue);
  void Apply(Cue& cue) const;
  // Puts the target back to its rest values (a cue ended, or the element went away mid-cue).
  static void Rest(Cue& cue);

  Animator* _animator = nullptr;
  std::vector<Cue> _cues;
  NotCopied<Disposable> _lateUpdate;
};

}  // namespace engine
