#pragma once
// The process-wide SDL_mixer device behind every AudioSystem and AudioClip.
// Opened once on first need and kept for the process: clips stay decoded in
// its format across engines (tests make many). Internal to audio/.
namespace eng::detail {

struct AudioDeviceInfo {
  bool open = false;
  int frequency = 0;
  int channels = 0;
  int bytesPerSample = 0;
};

/// Opens the mixer on the default driver, then on SDL's silent "dummy" driver;
/// logs once and reports closed when neither works. Later calls are free.
const AudioDeviceInfo& OpenAudioDevice();

}  // namespace eng::detail
