#include "runtime_fixture.h"

#include <cmath>

namespace support {

RuntimeFixture::RuntimeFixture() {
  engine::SetUtcClock(&_clock);
  ResetRuntime();
}

void RuntimeFixture::TearDown() { _runtime.reset(); }

RuntimeFixture::~RuntimeFixture() {
  _runtime.reset();
  engine::SetUtcClock(nullptr);
}

void RuntimeFixture::ResetRuntime(engine::RuntimeOptions options) {
  if (options.dataDir.empty()) options.dataDir = _dataDir.Path();
  _runtime.reset();
  _runtime = std::make_unique<engine::Runtime>(std::move(options));
}

void RuntimeFixture::Advance(float seconds) {
  if (!(seconds > 0.f)) return;
  // Counted up front like Runtime::RunSeconds, so the clock and the frame loop agree.
  const double whole = std::floor(static_cast<double>(seconds) / FrameSeconds + 1e-6);
  const auto frames = static_cast<long long>(whole);
  StepFrames(static_cast<int>(frames));
  const double rest = static_cast<double>(seconds) - whole * FrameSeconds;
  if (rest > 1e-6) StepFrames(1, static_cast<float>(rest));
}

void RuntimeFixture::StepFrames(int frames, float frameSeconds) {
  for (int i = 0; i < frames; ++i) {
    // The wall clock moves first: code running in the frame sees the time the frame ends at.
    _clock.Advance(frameSeconds);
    _runtime->Step(frameSeconds);
  }
}

}  // namespace support
