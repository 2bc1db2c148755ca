/*
 * Turns the bytes of a WAV or Ogg Vorbis file into a clip: a length in seconds and, when the mixer
 * is open, samples in the device format. Decode probes the length first, then either returns a
 * clip without samples or has SDL_mixer decode them into a chunk that the clip owns and frees.
 * ValidateSounds sends the files of the data folder through the same Decode, collecting reasons
 * instead of logging them.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <limits>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/MediaLibraries.h"

namespace eng {
namespace {

// The caller must make sure that at + 3 lies inside b. Going through unsigned char keeps bytes
// from 0x80 up from sign-extending into the higher bits.
uint32_t Le32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

uint64_t Le64(const std::string& b, size_t at) {
  return static_cast<uint64_t>(Le32(b, at)) | static_cast<uint64_t>(Le32(b, at + 4)) << 32;
}

std::optional<double> WavLength(const std::string& bytes) {
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 size = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &size)) return std::nullopt;
  SDL_FreeWAV(buffer);
  // Bytes per sample times channels: 16-bit stereo gives 4, so 176400 bytes at 44100 Hz last
  // 176400 / 4 / 44100 = 1 second.
  double frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8.0 * spec.channels;
  if (frameBytes <= 0 || spec.freq <= 0) return std::nullopt;
  return size / frameBytes / spec.freq;
}

// Sample rate from the Vorbis identification header on the first page, sample
// count from the granule position of the last page.
std::optional<double> OggLength(const std::string& b) {
  if (b.size() < 28 || b.compare(0, 4, "OggS") != 0) return std::nullopt;
  // Byte 26 counts the segment table entries after the 27-byte page header; with one entry the
  // first packet starts at 28.
  size_t packet = 27 + static_cast<unsigned char>(b[26]);
  if (packet + 16 > b.size() || b[packet] != 1 || b.compare(packet + 1, 6, "vorbis") != 0) return std::nullopt;
  uint32_t rate = Le32(b, packet + 12);
  if (rate == 0) return std::nullopt;
  // Walks back from the last offset where a 27-byte page header fits, which keeps the reads below
  // in bounds. A granule with all bits set means no packet ends on that page, so the search moves
  // to an earlier one. A granule of 88200 at 44100 Hz gives 2 seconds.
  for (size_t i = b.size() - 27;; --i) {
    if (b.compare(i, 4, "OggS") == 0 && b[i + 4] == 0) {
      uint64_t granule = Le64(b, i + 6);
      if (granule != ~uint64_t{0}) return static_cast<double>(granule) / rate;
    }
    if (i == 0) break;
  }
  return std::nullopt;
}

}  // namespace

AudioClip::AudioClip(std::string name, double lengthSeconds, Mix_Chunk* chunk)
    : name_(std::move(name)), length_(lengthSeconds), chunk_(chunk) {}

AudioClip::~AudioClip() {
  if (chunk_) Mixer()->Mix_FreeChunk(chunk_);  // also halts any channel still playing it (a chunk implies the mixer)
}

std::optional<double> AudioClip::ProbeLength(const std::string& bytes) {
  if (bytes.size() >= 4 && bytes.compare(0, 4, "RIFF") == 0) return WavLength(bytes);
  if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0) return OggLength(bytes);
  return std::nullopt;
}

std::shared_ptr<AudioClip> AudioClip::Decode(const std::string& file, const std::string& bytes, std::string* error) {
  std::string name = std::filesystem::path(file).stem().string();
  auto fail = [&](const std::string& reason) -> std::shared_ptr<AudioClip> {
    if (error) *error = reason;
    else Log::Error("cannot decode sound ", file, ": ", reason);
    return nullptr;
  };
  if (bytes.empty()) return fail("the file is empty");
  const detail::AudioDeviceInfo& device = detail::OpenAudioDevice();
  // The file's own length, also with a mixer: resampling to the device's rate
  // rounds, and a run with a sound card must time its sounds as one without
  // (a recording replayed headless goes the same way).
  std::optional<double> length = ProbeLength(bytes);
  if (!device.open) {
    if (!length) return fail("not a WAV or Ogg Vorbis file");
    return std::make_shared<AudioClip>(name, *length, nullptr);
  }
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return fail("too many bytes");
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return fail(SDL_GetError());
  // The 1 makes the mixer close rw, even on failure.
  Mix_Chunk* chunk = Mixer()->Mix_LoadWAV_RW(rw, 1);
  if (!chunk) return fail(Mix_GetError());
  // Used only when the probe found no length but the mixer could still decode the file; alen
  // counts bytes in the device format.
  double frameBytes = static_cast<double>(device.bytesPerSample) * device.channels;
  return std::make_shared<AudioClip>(name, length ? *length : chunk->alen / frameBytes / device.frequency, chunk);
}

std::vector<std::string> ValidateSounds() {
  using Traits = ResourceTraits<AudioClip>;
  auto check = [](const std::string& file, const std::string& bytes) {
    std::string why;
    return AudioClip::Decode(file, bytes, &why) ? std::string() : "the sound cannot be decoded: " + why;
  };
  return Resources::CheckDataFiles(Traits::Extensions(), Traits::kMaxBytes, check);
}

}  // namespace eng
