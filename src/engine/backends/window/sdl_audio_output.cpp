#include "engine/backends/window/sdl_audio_output.h"

#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"

namespace engine {

SdlAudioOutput::SdlAudioOutput(AudioEngine& engine) : _engine(engine) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("No audio device (") + SDL_GetError() + "): the game runs silent");
    return;
  }
  _initialisedSubsystem = true;
  SDL_AudioSpec wanted{};
  wanted.freq = AudioEngine::SampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = AudioEngine::OutputChannels;
  wanted.samples = BufferFrames;
  wanted.callback = &SdlAudioOutput::Callback;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // No allowed changes: SDL converts to whatever the device really takes, so Mix() always gets our format.
  _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (_device == 0) {
    // The subsystem is left up until the run ends: quitting it waits for SDL's device-watching thread,
    // which looks only every tenth of a second, and here that wait would hold back the game's start.
    Log::Warning(std::string("No audio device (") + SDL_GetError() + "): the game runs silent");
    return;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  Log::Info(std::string("Audio through ") + (driver != nullptr ? driver : "SDL") + " at " +
            std::to_string(AudioEngine::SampleRate) + " Hz");
  SDL_PauseAudioDevice(_device, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
  if (_device != 0) SDL_CloseAudioDevice(_device);  // waits for a running callback to return
  if (_initialisedSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Callback(void* userData, Uint8* stream, int length) {
  auto* self = static_cast<SdlAudioOutput*>(userData);
  // SDL gives the length in bytes. A stereo float frame takes 8 bytes, so a buffer of 4096 bytes
  // is 512 frames.
  const int frames = length / static_cast<int>(sizeof(float) * AudioEngine::OutputChannels);
  self->_engine.Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
