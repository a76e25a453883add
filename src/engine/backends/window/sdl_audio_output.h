#pragma once

#include <SDL.h>

namespace engine {

class AudioEngine;

// Plays the engine's mix through SDL's default audio device: 48 kHz stereo float, the engine's own
// format, so SDL converts only if the device needs it. Without a device the output stays closed, says
// so once in the log, and the caller keeps the engine's voices moving another way (NullAudioOutput).
class SdlAudioOutput {
 public:
  static constexpr int BufferFrames = 512;  // about 11 ms: small enough for footstep-tight one-shots

  explicit SdlAudioOutput(AudioEngine& engine);
  ~SdlAudioOutput();
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  bool IsOpen() const { return _device != 0; }

 private:
  static void Callback(void* userData, Uint8* stream, int length);

  AudioEngine& _engine;
  SDL_AudioDeviceID _device = 0;
  bool _initialisedSubsystem = false;
};

}  // namespace engine
