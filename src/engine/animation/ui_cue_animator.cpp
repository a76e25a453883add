/*
 * Plays trigger-driven cues on user-interface elements, stepped by the late update. Evaluate
 * passes over the cues twice: first it binds targets and starts the cues whose trigger is set,
 * then it consumes the triggers and advances time, handing each running cue to Apply or, once its
 * length is reached, to Rest. A cue's time is also its state: negative at rest, zero or more while
 * running. TakeRest must come before Apply, which computes each value from the stored rest and not
 * from the current one.
 */
#include "engine/animation/ui_cue_animator.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/object_remap.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_reader.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

// Blends all four channels, alpha included: weight 0 gives `from`, weight 1 gives `to`.
Color Mix(Color from, Color to, float weight) {
  return Color{from.r + (to.r - from.r) * weight, from.g + (to.g - from.g) * weight, from.b + (to.b - from.b) * weight,
               from.a + (to.a - from.a) * weight};
}

// 0 at both ends, 1 half-way: a cue that goes somewhere and comes back.
float Bump(float progress) { return std::sin(glm::pi<float>() * std::clamp(progress, 0.f, 1.f)); }

}  // namespace

// With the default values a FadeInOut lasts 0.15 * 2 + 0.6 = 0.9 seconds; its `duration` plays no
// part.
float UiCueAnimator::Length(const Cue& cue) {
  return cue.kind == Kind::FadeInOut ? cue.fade * 2.f + cue.hold : cue.duration;
}

bool UiCueAnimator::IsPlaying() const {
  return std::any_of(_cues.begin(), _cues.end(), [](const Cue& cue) { return cue.time >= 0.f; });
}

// Searches the own object only while no animator is set. A search that finds nothing is repeated
// on the next step, so an Animator added later is still picked up.
Animator* UiCueAnimator::FindAnimator() {
  if (_animator == nullptr) _animator = GetGameObject().GetComponent<Animator>();
  return _animator;
}

// A set transform marks the cue as bound, so the lookups run once per cue. Graphic and group may
// stay null, which Apply and Rest check for.
void UiCueAnimator::Bind(Cue& cue) {
  if (cue.transform != nullptr) return;
  GameObject& target = cue.target != nullptr ? *cue.target : GetGameObject();
  cue.transform = &target.GetTransform();
  cue.graphic = target.GetComponent<ui::Graphic>();
  cue.group = target.GetComponent<ui::CanvasGroup>();
}

void UiCueAnimator::TakeRest(Cue& cue) {
  cue.restScale = cue.transform->LocalScale();
  // The layout may have moved the element since its last cue (a new window size): its place is taken
  // anew each time a cue starts from rest.
  cue.restPosition = cue.transform->LocalPosition();
  if (cue.graphic != nullptr) cue.restColor = cue.graphic->GetColor();
  // Reads the alpha from the part that Apply will fade: the group first, else the graphic. With
  // neither, no alpha is written later.
  cue.restAlpha = cue.group != nullptr ? cue.group->Alpha() : cue.graphic != nullptr ? cue.graphic->Alpha() : 0.f;
  cue.hasRest = true;
}

void UiCueAnimator::Evaluate(float deltaSeconds) {
  Animator* animator = FindAnimator();
  // A negative step counts as zero; otherwise it could push a running cue's time below 0, which
  // means at rest.
  const float dt = std::max(deltaSeconds, 0.f);
  // Every cue of a trigger starts before the trigger is consumed: one trigger may drive several cues.
  for (Cue& cue : _cues) {
    Bind(cue);
    if (animator == nullptr || cue.trigger == 0 || !animator->IsTriggerSet(cue.trigger)) continue;
    // A cue fired again mid-way starts over from the rest it already knows, so it never drifts.
    if (cue.time < 0.f) TakeRest(cue);
    cue.time = 0.f;
  }
  for (Cue& cue : _cues) {
    if (animator != nullptr && cue.trigger != 0) animator->ResetTrigger(cue.trigger);
    if (cue.time < 0.f) continue;
    // A cue started in the first pass moves on in the same call, so its first pose is one step in.
    cue.time += dt;
    // A cue of length 0 ends here in the step that starts it and never reaches Apply.
    if (cue.time >= Length(cue)) {
      Rest(cue);
    } else {
      Apply(cue);
    }
  }
}

void UiCueAnimator::Apply(Cue& cue) const {
  switch (cue.kind) {
    case Kind::ScalePunch: {
      const float progress = cue.duration > 0.f ? cue.time / cue.duration : 1.f;
      // A quarter of the way in, Bump gives about 0.71, so an amplitude of 0.2 scales the rest
      // size by about 1.14.
      cue.transform->SetLocalScale(cue.restScale * (1.f + cue.amplitude * Bump(progress)));
      break;
    }
    case Kind::ColorFlash: {
      if (cue.graphic == nullptr) break;
      const float progress = cue.duration > 0.f ? cue.time / cue.duration : 1.f;
      cue.graphic->SetColor(Mix(cue.restColor, cue.color, Bump(progress)));
      break;
    }
    case Kind::FadeInOut: {
      const float length = Length(cue);
      float shown = 1.f;
      if (cue.fade > 0.f) {
        // The smallest of full, rise and fall wins. With fade 0.15 and hold 0.6, time 0.075 gives
        // 0.5 from the rise, 0.825 gives 0.5 from the fall, and from 0.15 to 0.75 the 1 holds. A
        // zero fade skips the division and shows the target fully at once.
        shown = std::min({1.f, cue.time / cue.fade, (length - cue.time) / cue.fade});
      }
      shown = std::clamp(shown, 0.f, 1.f);
      // Spreads `shown` over the range from rest alpha to 1: a rest alpha of 0.4, half shown,
      // gives 0.7.
      const float alpha = cue.restAlpha + (1.f - cue.restAlpha) * shown;
      if (cue.group != nullptr) {
        cue.group->SetAlpha(alpha);
      } else if (cue.graphic != nullptr) {
        cue.graphic->SetAlpha(alpha);
      }
      if (cue.offset != glm::vec3(0.f)) {
        // The drift is linear over the whole cue, so the target is farthest out when Rest puts it
        // back, just as the fade has returned to the rest alpha.
        const float travelled = length > 0.f ? cue.time / length : 1.f;
        cue.transform->SetLocalPosition(cue.restPosition + cue.offset * travelled);
      }
      break;
    }
  }
}

// Time is reset first, so the cue counts as stopped even when no rest was taken; the transform may
// still be null then. Only the properties this kind of cue changes are written back.
void UiCueAnimator::Rest(Cue& cue) {
  cue.time = -1.f;
  if (!cue.hasRest) return;
  switch (cue.kind) {
    case Kind::ScalePunch:
      cue.transform->SetLocalScale(cue.restScale);
      break;
    case Kind::ColorFlash:
      if (cue.graphic != nullptr) cue.graphic->SetColor(cue.restColor);
      break;
    case Kind::FadeInOut:
      if (cue.group != nullptr) {
        cue.group->SetAlpha(cue.restAlpha);
      } else if (cue.graphic != nullptr) {
        cue.graphic->SetAlpha(cue.restAlpha);
      }
      if (cue.offset != glm::vec3(0.f)) cue.transform->SetLocalPosition(cue.restPosition);
      break;
  }
}

// The callback captures `this`; OnDisable ends the subscription, so no step runs while the
// component is disabled.
void UiCueAnimator::OnEnable() {
  Time& time = Runtime::Current().GetTime();
  *_lateUpdate = Runtime::Current().GetScheduler().EveryLateUpdate().Subscribe([this, &time] { Evaluate(time.DeltaTime()); });
}

void UiCueAnimator::OnDisable() {
  _lateUpdate->Dispose();
  // An element hidden mid-cue comes back at rest, not frozen half red or half scaled.
  for (Cue& cue : _cues) {
    if (cue.time >= 0.f) Rest(cue);
  }
}

void UiCueAnimator::RemapReferences(const ObjectRemap& remap) {
  remap.Remap(_animator);
  for (Cue& cue : _cues) {
    remap.Remap(cue.target);
    // The copy finds its own parts and takes its own rest values.
    cue.transform = nullptr;
    cue.graphic = nullptr;
    cue.group = nullptr;
    cue.hasRest = false;
    cue.time = -1.f;
  }
}

void UiCueAnimator::ReadSceneFields(const SceneReader& reader, UiCueAnimator& cues) {
  reader.GetComponent("animator", cues._animator);
  // Room for every cue first: their target fields are filled in later, at the addresses given now.
  if (const nlohmann::json* list = reader.Raw("cues"); list != nullptr && list->is_array()) {
    cues._cues.reserve(cues._cues.size() + list->size());
  }
  reader.ForEachEntry("cues", [&](const SceneReader& entry) {
    Cue cue;
    cue.kind = entry.GetEnum("kind",
                             {{"ScalePunch", Kind::ScalePunch}, {"ColorFlash", Kind::ColorFlash}, {"FadeInOut", Kind::FadeInOut}},
                             cue.kind);
    const std::string trigger = entry.GetString("trigger");
    if (trigger.empty()) entry.Fail("trigger", "a cue needs the trigger that starts it");
    cue.trigger = Animator::StringToHash(trigger);
    cue.duration = entry.GetFloat("duration", cue.duration);
    cue.amplitude = entry.GetFloat("amplitude", cue.amplitude);
    cue.color = entry.GetColor("color", cue.color);
    cue.fade = entry.GetFloat("fade", cue.fade);
    cue.hold = entry.GetFloat("hold", cue.hold);
    cue.offset = entry.GetVec3("offset", cue.offset);
    // Zero passes these checks, since Evaluate and Apply handle it without dividing by it.
    if (cue.duration < 0.f) entry.Fail("duration", "must not be negative");
    if (cue.fade < 0.f) entry.Fail("fade", "must not be negative");
    if (cue.hold < 0.f) entry.Fail("hold", "must not be negative");
    // Stored before the target is read: the reader gets the address of the field inside the
    // vector, because the local cue is gone after this call.
    cues._cues.push_back(cue);
    entry.GetObject("target", cues._cues.back().target);
  });
}

}  // namespace engine
