/*
 * Measures loudness, brightness and timing by walking a clip's samples. The two centroids first
 * fold the channels into one with MonoMix, while Levels and AudibleLength look at the interleaved
 * samples, so one loud channel is enough there. Long sums run in double to keep their precision.
 * An empty or silent clip gives 0 everywhere, which also keeps the divisions away from zero.
 */
#include "engine/audio/audio_analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t WindowFrames = 1024;

std::vector<float> MonoMix(const AudioClip& clip) {
  const auto frames = static_cast<std::size_t>(clip.FrameCount());
  const auto channels = static_cast<std::size_t>(clip.Channels());
  std::vector<float> mono(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    float sum = 0.f;
    for (std::size_t c = 0; c < channels; ++c) sum += clip.Samples()[i * channels + c];
    // The average stays within the range of the inputs; channels in opposite phase cancel out.
    mono[i] = sum / static_cast<float>(channels);
  }
  return mono;
}

// In-place iterative radix-2 FFT; the size must be a power of two.
void Fft(std::vector<std::complex<float>>& data) {
  const std::size_t n = data.size();
  // Reorders the data by bit-reversed index, with j counting in reversed bits: for n = 8, i = 1
  // gives j = 4 and i = 3 gives j = 6. Swapping only when i < j moves each pair once; a second
  // swap would undo the first.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; (j & bit) != 0; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(data[i], data[j]);
  }
  // Each round joins neighbouring transforms of half the length into one of the full length, until
  // one spans all the data.
  for (std::size_t length = 2; length <= n; length <<= 1) {
    const float angle = -2.f * std::numbers::pi_v<float> / static_cast<float>(length);
    const std::complex<float> unit(std::cos(angle), std::sin(angle));
    for (std::size_t start = 0; start < n; start += length) {
      std::complex<float> twiddle(1.f, 0.f);
      for (std::size_t k = 0; k < length / 2; ++k) {
        const std::complex<float> even = data[start + k];
        const std::complex<float> odd = data[start + k + length / 2] * twiddle;
        data[start + k] = even + odd;
        data[start + k + length / 2] = even - odd;
        twiddle *= unit;
      }
    }
  }
}

}  // namespace

AudioLevels AudioAnalysis::Levels(const float* samples, std::size_t count) {
  AudioLevels levels;
  if (samples == nullptr || count == 0) return levels;
  double sumOfSquares = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    levels.peak = std::max(levels.peak, std::fabs(samples[i]));
    sumOfSquares += static_cast<double>(samples[i]) * samples[i];
  }
  levels.rms = static_cast<float>(std::sqrt(sumOfSquares / static_cast<double>(count)));
  return levels;
}

float AudioAnalysis::SpectralCentroid(const AudioClip& clip) {
  const std::vector<float> mono = MonoMix(clip);
  if (mono.empty()) return 0.f;
  std::vector<float> window(WindowFrames);
  for (std::size_t i = 0; i < WindowFrames; ++i) {
    // A Hann window fades both ends to zero, so the cut edges do not smear energy across the
    // spectrum.
    window[i] = 0.5f - 0.5f * std::cos(2.f * std::numbers::pi_v<float> * static_cast<float>(i) /
                                       static_cast<float>(WindowFrames - 1));
  }
  std::vector<std::complex<float>> spectrum(WindowFrames);
  double weightedSum = 0.0;
  double totalWeight = 0.0;
  // Windows overlap by half, so frames faded at one window's edge lie near the middle of another;
  // past the clip's end zeros fill the window.
  for (std::size_t start = 0; start < mono.size(); start += WindowFrames / 2) {
    for (std::size_t i = 0; i < WindowFrames; ++i) {
      const float sample = start + i < mono.size() ? mono[start + i] : 0.f;
      spectrum[i] = {sample * window[i], 0.f};
    }
    Fft(spectrum);
    double magnitudeSum = 0.0;
    double frequencySum = 0.0;
    // Bin 0 is the constant offset, and the upper half mirrors the lower for real input. Bin 10
    // stands for 10 * 48000 / 1024 = 468.75 Hz.
    for (std::size_t bin = 1; bin < WindowFrames / 2; ++bin) {
      const double magnitude = std::abs(spectrum[bin]);
      const double frequency = static_cast<double>(bin) * AudioClip::SampleRate / WindowFrames;
      magnitudeSum += magnitude;
      frequencySum += magnitude * frequency;
    }
    if (magnitudeSum <= 0.0) continue;
    // Squaring favours loud windows: twice the magnitude weighs four times as much.
    const double energy = magnitudeSum * magnitudeSum;
    weightedSum += energy * (frequencySum / magnitudeSum);
    totalWeight += energy;
  }
  return totalWeight > 0.0 ? static_cast<float>(weightedSum / totalWeight) : 0.f;
}

float AudioAnalysis::AudibleLength(const AudioClip& clip, float belowPeakDecibels) {
  const AudioLevels levels = Levels(clip);
  if (levels.peak <= 0.f) return 0.f;
  // -40 dB is a factor of 0.01, so a peak of 0.5 sets the threshold at 0.005.
  const float threshold = levels.peak * std::pow(10.f, belowPeakDecibels / 20.f);
  const auto& samples = clip.Samples();
  for (std::size_t i = samples.size(); i-- > 0;) {
    if (std::fabs(samples[i]) > threshold) {
      // Stereo sample 7 lies in frame 3; adding 1 counts that frame too, giving 4 frames.
      const auto frame = i / static_cast<std::size_t>(clip.Channels());
      return static_cast<float>(frame + 1) / static_cast<float>(AudioClip::SampleRate);
    }
  }
  return 0.f;
}

float AudioAnalysis::TemporalCentroid(const AudioClip& clip) {
  const std::vector<float> mono = MonoMix(clip);
  double weighted = 0.0;
  double total = 0.0;
  for (std::size_t i = 0; i < mono.size(); ++i) {
    const double energy = static_cast<double>(mono[i]) * mono[i];
    weighted += energy * static_cast<double>(i);
    total += energy;
  }
  return total > 0.0 ? static_cast<float>(weighted / total / AudioClip::SampleRate) : 0.f;
}

}  // namespace engine
