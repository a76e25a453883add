// The main screen's cues at their busiest: 40 counters, each with the four cues of the token counter,
// fired again every half second (a player spending tokens at several machines in a row is far less).
// Every frame the cue animators read their triggers and step the running cues; steady state allocates
// nothing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/ui_cue_animator.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "support/allocation_counter.h"

namespace {

using engine::Animator;
using engine::GameObject;
using engine::UiCueAnimator;

constexpr int Counters = 40;
constexpr float FrameSeconds = 1.f / 60;
// Counted in frames: 30 of 1/60 second make the half second, so a change to `FrameSeconds` alone
// alters the interval.
constexpr int FramesBetweenTriggers = 30;

// Stores the trigger as a hash, which must come from the same spelling that is later passed to
// `SetTrigger`. Fields not set here keep the defaults of the cue type.
UiCueAnimator::Cue Cue(UiCueAnimator::Kind kind, const char* trigger, GameObject* target) {
  UiCueAnimator::Cue cue;
  cue.kind = kind;
  cue.trigger = Animator::StringToHash(trigger);
  cue.target = target;
  return cue;
}

void BM_UiCues40Counters(benchmark::State& state) {
  engine::Runtime runtime;
  std::vector<Animator*> animators;
  for (int i = 0; i < Counters; ++i) {
    GameObject& counter = GameObject::Create("TokenWallet");
    GameObject& text = GameObject::Create("TokenWalletText", &counter.GetTransform());
    text.AddComponent<engine::ui::Text>("7 / 20");
    GameObject& spent = GameObject::Create("ChangedByTokensText", &counter.GetTransform());
    spent.AddComponent<engine::ui::Text>("-3");
    // Starts fully transparent, on the same object that the fade cue below targets.
    spent.AddComponent<engine::ui::CanvasGroup>().SetAlpha(0.f);
    animators.push_back(&counter.AddComponent<Animator>());
    auto& cues = counter.AddComponent<UiCueAnimator>();
    // Two cues share each trigger, so one `SetTrigger` call addresses a pair. The frame function
    // sets both triggers together, which asks for all four cues at once, including both punches.
    cues.AddCue(Cue(UiCueAnimator::Kind::ScalePunch, "SubtractTokens", nullptr));
    cues.AddCue(Cue(UiCueAnimator::Kind::FadeInOut, "SubtractTokens", &spent));
    cues.AddCue(Cue(UiCueAnimator::Kind::ColorFlash, "HighlightInRed", &text));
    cues.AddCue(Cue(UiCueAnimator::Kind::ScalePunch, "HighlightInRed", nullptr));
  }
  // Hashed once here, so the measured frames do no string work.
  const int subtract = Animator::StringToHash("SubtractTokens");
  const int highlight = Animator::StringToHash("HighlightInRed");
  // The lambda owns `count`, which runs on from the warm-up into the measured loop. Triggers are
  // set when it is 0, 30, 60 and so on, before the step of that same frame.
  auto frame = [&, count = 0]() mutable {
    if (count++ % FramesBetweenTriggers == 0) {
      for (Animator* animator : animators) {
        animator->SetTrigger(subtract);
        animator->SetTrigger(highlight);
      }
    }
    runtime.Step(FrameSeconds);
  };
  // Warms up for 60 frames, with triggers at 0 and 30, so a repeated firing has already happened
  // before allocations are counted. The first measured frame has count 60 and fires again.
  for (int i = 0; i < FramesBetweenTriggers * 2; ++i) frame();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) frame();
  const std::uint64_t allocated = bench::AllocationCount() - before;
  state.counters["cues"] = Counters * 4;
  state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
  // Any allocation fails the run, whether it falls in a firing frame or in one of the 29 between.
  if (allocated != 0) state.SkipWithError("playing UI cues allocated");
}
BENCHMARK(BM_UiCues40Counters)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
