#pragma once
// AudioClip: a decoded sound, loaded by resource path ("Sounds/BGM" ->
// data/Sounds/BGM.ogg or .wav) through Resources, which caches it, so a
// one-shot that loads the same clip every time pays for one decode.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"

struct Mix_Chunk;

namespace eng {

class AudioClip {
 public:
  /// Takes ownership of `chunk` (may be null when there is no audio device).
  AudioClip(std::string name, double lengthSeconds, Mix_Chunk* chunk);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  /// File name without folder and extension ("BGM").
  const std::string& name() const { return name_; }
  /// Length in seconds.
  float length() const { return static_cast<float>(length_); }
  double preciseLength() const { return length_; }
  /// Samples in the device format; null when the device could not be opened.
  Mix_Chunk* chunk() const { return chunk_; }

  /// Decodes WAV or Ogg Vorbis bytes; null with a log line naming `file` when
  /// they cannot be decoded (or, when `error` is given, the reason there instead).
  /// Main thread only (the mixer converts to the device format).
  static std::shared_ptr<AudioClip> Decode(const std::string& file, const std::string& bytes,
                                           std::string* error = nullptr);
  /// Length of WAV or Ogg Vorbis bytes from their headers alone (used when no
  /// device can decode them); nothing for other or broken data.
  static std::optional<double> ProbeLength(const std::string& bytes);

 private:
  std::string name_;
  double length_ = 0;
  Mix_Chunk* chunk_ = nullptr;
};

/// Decodes every sound under the data folder as the clip loader would; one line
/// (file: reason) per sound a run could not play. Decoding needs the mixer: it is
/// opened (on the silent driver when there is no sound card) if it is not yet.
std::vector<std::string> ValidateSounds();

template <>
struct ResourceTraits<AudioClip> {
  static constexpr const char* kKind = "audio clip";
  static constexpr const char* kFolder = "";
  static std::vector<std::string> Extensions() { return {".ogg", ".wav"}; }
  static constexpr size_t kMaxBytes = Resources::kMaxAssetBytes;
  static std::shared_ptr<AudioClip> Decode(const std::string& file, std::string bytes) {
    return AudioClip::Decode(file, bytes);
  }
};

}  // namespace eng
