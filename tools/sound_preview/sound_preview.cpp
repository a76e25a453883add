// Writes the game's synthesised sound effects as WAV files, for listening to them while designing, and
// prints what each measures. Usage: sound_preview [OUTPUT_DIR]   (default: the current directory)

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio_analysis.h"
#include "services/sound/synthesized_sounds.h"

namespace {

// Emits the lowest byte first whatever the host's byte order: 1000 (0x03E8) in two bytes becomes
// E8 03. The count must not exceed 4, the width of value.
void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// 16-bit PCM: every player opens it.
bool WriteWav(const std::filesystem::path& path, const engine::AudioClip& clip) {
  // Binary mode keeps Windows from expanding each 0x0A byte of the samples to two bytes.
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  const auto channels = static_cast<std::uint32_t>(clip.Channels());
  const auto dataBytes = static_cast<std::uint32_t>(clip.Samples().size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36: 1000
  // samples give 2000 data bytes and 2036 here.
  PutLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLittleEndian(out, 16, 4);
  PutLittleEndian(out, 1, 2);  // PCM
  PutLittleEndian(out, channels, 2);
  PutLittleEndian(out, engine::AudioClip::SampleRate, 4);
  PutLittleEndian(out, engine::AudioClip::SampleRate * channels * 2, 4);
  PutLittleEndian(out, channels * 2, 2);
  PutLittleEndian(out, 16, 2);
  out.write("data", 4);
  PutLittleEndian(out, dataBytes, 4);
  for (float sample : clip.Samples()) {
    // Clamping comes before scaling so that a sample of 1.5 becomes 32767 instead of overflowing
    // 16 bits; -1 becomes -32767.
    const auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.f, 1.f) * 32767.f));
    // Going through uint16_t keeps the two's complement bits of negative samples: -1 is written as
    // FF FF.
    PutLittleEndian(out, static_cast<std::uint16_t>(value), 2);
  }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path directory = argc > 1 ? argv[1] : ".";
  std::error_code error;
  // The error is not examined here: if the directory cannot be made, opening the files in it fails
  // and is reported per sound.
  std::filesystem::create_directories(directory, error);
  std::printf("%-16s %8s %8s %6s %6s %10s %8s\n", "sound", "length", "heard", "peak", "rms", "centroid", "weight@");
  int failures = 0;
  for (const auto& entry : Sounds::SynthesizedSounds::MakeAudioAssets().sounds) {
    const engine::AudioClip& clip = *entry.audioClip;
    const auto levels = engine::AudioAnalysis::Levels(clip);
    std::printf("%-16s %7.3fs %7.3fs %6.3f %6.3f %8.0fHz %7.3fs\n", clip.Name().c_str(), clip.LengthSeconds(),
                engine::AudioAnalysis::AudibleLength(clip), levels.peak, levels.rms,
                engine::AudioAnalysis::SpectralCentroid(clip), engine::AudioAnalysis::TemporalCentroid(clip));
    // The clip's name becomes the file name, so two clips of one name would overwrite each other.
    const auto path = directory / (clip.Name() + ".wav");
    if (!WriteWav(path, clip)) {
      std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
      // A failed file is only counted, so the remaining sounds are still measured and written
      // before the exit code turns 1.
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
