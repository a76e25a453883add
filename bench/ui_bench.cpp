// Laying out a 200-element screen and building its draw list, and stepping a few hundred tweens: both
// run every frame, so both must be fast and, once warm, allocate nothing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input_state.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "support/allocation_counter.h"

namespace {

using engine::GameObject;
using namespace engine::ui;

// Creates a child of `parent` and places it by its rectangle. The returned reference lets the
// caller add components to the element or use it as the parent of further ones.
GameObject& Element(const std::string& name, GameObject& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                    glm::vec2 size, glm::vec2 position) {
  GameObject& object = GameObject::Create(name, &parent.GetTransform());
  RectTransform& rect = RectTransform::Of(object);
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return object;
}

// A main screen and an open popup: panels of rows, each row an icon, a label, a value and a button.
// Returns the number of elements made.
int BuildScreen(GameObject& canvas) {
  // Starts at 1 so that the canvas itself is counted.
  int elements = 1;
  GameObject& top = Element("TopPanel", canvas, {0, 1}, {1, 1}, {0, 220}, {0, -110});
  top.AddComponent<Image>("top_panel");
  ++elements;
  GameObject& popup = Element("Popup", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 1400}, {0, 0});
  popup.AddComponent<CanvasGroup>().SetAlpha(0.9f);
  popup.AddComponent<Image>("popup");
  ++elements;
  int row = 0;
  // Each pass adds five elements (the row and its four children), so the count goes 3, 8, 13 and
  // so on to 198, which is still below 200. The fortieth row then takes it to 203, and that is the
  // number returned.
  while (elements < 200) {
    // Every fourth row goes to the top panel: 10 of the 40 rows land there and 30 in the popup.
    GameObject& parent = row % 4 == 0 ? top : popup;
    // The offset repeats after 12 rows, from -60 down to -1160, so rows lie on top of each other.
    // In the top panel, rows 0, 12, 24 and 36 all sit at -60.
    GameObject& line = Element("Row", parent, {0, 1}, {1, 1}, {-40, 90}, {0, -60.f - 100.f * (row % 12)});
    line.AddComponent<Image>().SetColor({0.2f, 0.2f, 0.3f, 0.8f});
    GameObject& icon = Element("Icon", line, {0, 0.5f}, {0, 0.5f}, {70, 70}, {50, 0});
    icon.AddComponent<Image>("coin").SetRaycastTarget(false);
    GameObject& label = Element("Label", line, {0, 0}, {0.5f, 1}, {0, 0}, {100, 0});
    label.AddComponent<Text>("Collect speed").SetRaycastTarget(false);
    GameObject& value = Element("Value", line, {0.5f, 0}, {0.8f, 1}, {0, 0}, {0, 0});
    value.AddComponent<Text>("Lvl " + std::to_string(row)).SetRaycastTarget(false);
    GameObject& button = Element("Button", line, {1, 0.5f}, {1, 0.5f}, {160, 70}, {-90, 0});
    button.AddComponent<Image>("button");
    button.AddComponent<Button>();
    // Masks rows 0, 6, 12 and so on to 36, seven in all: four in the top panel and three in the
    // popup.
    if (row % 6 == 0) line.AddComponent<RectMask>();
    elements += 5;
    ++row;
  }
  return elements;
}

// Rebuilds the draw list of an unchanging screen, so the time is that of a repeated build with no
// edits in between. The runtime is declared first because the input and the UI system are built on
// it and must be destroyed before it.
void BM_LayoutAndDrawList200(benchmark::State& state) {
  engine::Runtime runtime;
  engine::InputState input(runtime);
  UiSystem ui(runtime, input);
  ui.SetScreenSize({1080, 2340});
  GameObject& canvas = GameObject::Create("Canvas");
  RectTransform::Of(canvas);
  canvas.AddComponent<Canvas>();
  const int elements = BuildScreen(canvas);

  ui.BuildDrawList();  // the first frame sizes the lists
  // Read after the warm-up build, so what that build allocates is not counted. Taken any earlier,
  // it would make the zero check below fail on the first sizing of the lists.
  const std::uint64_t before = bench::AllocationCount();
  std::size_t commands = 0;
  for (auto _ : state) {
    const DrawList& list = ui.BuildDrawList();
    commands = list.commands.size();
    // Makes the list's address count as used, so the compiler cannot drop the build as dead work.
    benchmark::DoNotOptimize(list.commands.data());
  }
  const std::uint64_t allocated = bench::AllocationCount() - before;
  state.counters["elements"] = elements;
  state.counters["commands"] = static_cast<double>(commands);
  state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
  // Tests the raw total and not the average, so one allocation in any iteration fails the run,
  // however small the per-frame figure looks.
  if (allocated != 0) state.SkipWithError("the draw list allocated after the first frame");
}
BENCHMARK(BM_LayoutAndDrawList200)->Unit(benchmark::kMicrosecond);

// Starts three endless animations on each of 100 objects: a move, a turn and a sequence of two
// scalings. As they loop without end, none finishes and the load stays level however many
// iterations the library chooses.
void BM_Tweens300(benchmark::State& state) {
  engine::Runtime runtime;
  engine::TweenManager tweens(runtime);
  std::vector<GameObject*> objects;
  for (int i = 0; i < 100; ++i) objects.push_back(&GameObject::Create("Token"));
  // Endless loops (bobbing arrows, turning pickups) and sequences that restart, as a busy town has.
  for (GameObject* object : objects) {
    engine::Transform& transform = object->GetTransform();
    engine::Tweens::LocalMoveY(transform, 0.4f, 0.62f)
        .SetRelative()
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(engine::InfiniteLoops, engine::LoopType::Yoyo);
    // A full turn in 3.5 seconds is 210 updates of 1/60 second, about 1.7 degrees each.
    engine::Tweens::LocalRotate(transform, {0, 360, 0}, 3.5f, engine::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(engine::InfiniteLoops);
    // The two scalings last 0.2 seconds together, so the sequence restarts about every 12 updates.
    // Restarts and the empty callback are therefore part of the measured work.
    auto sequence = engine::Tweens::NewSequence();
    sequence.Append(engine::Tweens::Scale(transform, 1.1f, 0.1f))
        .AppendCallback([] {})
        .Append(engine::Tweens::Scale(transform, 1.f, 0.1f))
        .SetLoops(engine::InfiniteLoops);
  }
  // Runs one whole frame before the count begins, so its allocations stay out of the result.
  runtime.Step(1.f / 60);
  const std::uint64_t before = bench::AllocationCount();
  // Updates the manager directly instead of stepping the runtime, which keeps the rest of a frame
  // out of the time.
  for (auto _ : state) tweens.Update(1.f / 60);
  const std::uint64_t allocated = bench::AllocationCount() - before;
  state.counters["tweens"] = tweens.ActiveCount();
  state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
  if (allocated != 0) state.SkipWithError("stepping tweens allocated");
}
BENCHMARK(BM_Tweens300)->Unit(benchmark::kMicrosecond);

}  // namespace

// Defines the `main` that runs both benchmarks registered above, so this file needs an executable
// of its own.
BENCHMARK_MAIN();
