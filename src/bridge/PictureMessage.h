#pragma once
// The picture message of callImgArr: "<n>_ZkL_<standard Base64 PNG or JPEG>"
// (the part after the separator may be empty: use built-in picture n).
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {
class Sprite;
}

namespace hc {

using Picture = std::shared_ptr<eng::Sprite>;

constexpr std::string_view kPictureSeparator = "_ZkL_";
/// Longest payload read (about 12 MiB of picture bytes).
constexpr size_t kMaxPicturePayload = 16 * 1024 * 1024;
/// Largest picture side and area accepted from the host.
constexpr int kMaxPictureSide = 4096;
constexpr long long kMaxPicturePixels = 16LL * 1024 * 1024;

struct PictureMessage {
  std::string indexText;  // before the first separator
  std::string data;       // between the first and a second separator (or to the end)
};

PictureMessage SplitPictureMessage(std::string_view payload);
/// The built-in picture number: a decimal integer in 1..count.
std::optional<int> ParsePictureIndex(std::string_view text, int count);
/// Standard Base64 (with padding; blanks and line breaks are skipped). False on any other character.
bool DecodeBase64(std::string_view text, std::string& out);

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// Width and height from a PNG or JPEG header; false when the bytes are neither.
bool PeekPictureSize(std::string_view bytes, int& width, int& height);
/// Decodes PNG or JPEG bytes; null with the reason in `error` for other bytes or
/// pictures over the size caps.
SurfacePtr DecodePictureBytes(std::string_view bytes, std::string& error);

/// Everything callImgArr needs: a picture decoded from the message's Base64
/// data, or (data empty) a built-in picture number. `error` says what was refused.
struct PictureAnswer {
  bool builtIn = false;    // no data: use built-in picture `index`
  int index = 0;           // 1-based; 0 when the number was refused
  SurfacePtr surface;      // decoded data (null when refused or built-in)
  std::string error;
};
PictureAnswer ReadPictureMessage(std::string_view payload, int builtInCount);

/// A sprite over the whole picture with its pivot at the centre; it owns the
/// pixels, so the texture goes when the last holder drops it.
Picture MakePicture(SurfacePtr surface, std::string name);

}  // namespace hc
