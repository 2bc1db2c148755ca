#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/MediaLibraries.h"

namespace eng::detail {
namespace {

bool TryOpen(const MixerFunctions* mix, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (mix->Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

AudioDeviceInfo Open() {
  AudioDeviceInfo info;
  // Headless runs go many times faster than real time: nothing would be worth
  // hearing, and probing for a sound card, opening the mixer and decoding every
  // clip cost a third of a short run. SDL_AUDIODRIVER in the environment (the
  // silent "dummy", or "disk" to capture the sound) still opens the mixer.
  if (Application::isHeadless() && !SDL_getenv("SDL_AUDIODRIVER")) {
    Log::Info("headless: sound is off; audio sources keep time from their clips' headers");
    return info;
  }
  const MixerFunctions* mix = Mixer();
  if (!mix) {
    Log::Warning("sound is off without the mixer library; audio sources still keep time");
    return info;
  }
  std::string error;
  bool ok = TryOpen(mix, error);
  if (!ok) {
    // No sound card (servers, containers): mix into SDL's dummy driver so clips
    // still decode and channels still work, only silently.
    Log::Warning("audio device unavailable (", error, "); sound is off, audio sources still keep time");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    std::string dummyError;
    ok = TryOpen(mix, dummyError);
    if (!ok) Log::Warning("silent audio driver unavailable too (", dummyError, "); clips are timed from their headers");
  }
  if (!ok) return info;
  // The mixer stamps a pause with SDL_GetTicks() and reads a stamp of 0 as "not
  // paused", so a pause in the first millisecond after SDL started is lost.
  while (SDL_GetTicks64() == 0) SDL_Delay(1);
  mix->Mix_Init(MIX_INIT_OGG);
  Uint16 format = 0;
  mix->Mix_QuerySpec(&info.frequency, &format, &info.channels);
  info.bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
  info.open = info.frequency > 0 && info.channels > 0 && info.bytesPerSample > 0;
  return info;
}

}  // namespace

const AudioDeviceInfo& OpenAudioDevice() {
  static const AudioDeviceInfo info = Open();
  return info;
}

}  // namespace eng::detail
