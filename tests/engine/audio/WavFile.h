/*
 * Builds a WAV in memory as a 44-byte header followed by interleaved samples, and writes such
 * bytes to disk, so that tests can choose length, rate, channels and sample size.
 */
#pragma once
// Writes small PCM WAV files of a known length for audio tests.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace hc::test {

/// RIFF/WAVE bytes of a 440 Hz tone, `seconds` long.
inline std::string WavBytes(double seconds, int rate = 22050, int channels = 1, int bits = 16) {
  // Rounded to whole frames, so the real length can differ from the request by up to half a frame.
  auto frames = static_cast<uint32_t>(std::lround(seconds * rate));
  uint32_t bytesPerFrame = static_cast<uint32_t>(channels * bits / 8);
  uint32_t dataSize = frames * bytesPerFrame;
  std::string out;
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); };
  auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); };
  out += "RIFF";
  // The size counts what follows this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
  // chunk's header, then the samples.
  u32(36 + dataSize);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate) * bytesPerFrame);
  u16(static_cast<uint16_t>(bytesPerFrame));
  u16(static_cast<uint16_t>(bits));
  out += "data";
  u32(dataSize);
  for (uint32_t f = 0; f < frames; ++f) {
    double s = 0.3 * std::sin(2 * 3.14159265358979 * 440.0 * f / rate);
    for (int c = 0; c < channels; ++c) {
      if (bits == 8) {
        // 8-bit WAV samples are unsigned with silence at 128; 16-bit ones are signed around 0.
        out.push_back(static_cast<char>(static_cast<uint8_t>(128 + s * 127)));
      } else {
        u16(static_cast<uint16_t>(static_cast<int16_t>(s * 32767)));
      }
    }
  }
  return out;
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace hc::test
