/*
 * Turns a host picture message into a built-in picture number or a decoded SDL surface.
 * ReadPictureMessage leads the way: it limits the length, splits the text, then either parses the
 * number or passes the data through Base64, a header check and the codec. A refusal at one of
 * these steps leaves its reason in the error text and no surface. MakePicture is the separate last
 * step that turns a surface into a sprite.
 */
#include "bridge/PictureMessage.h"


#include <charconv>

#include "engine/platform/MediaLibraries.h"
#include "engine/render/Sprite.h"

namespace hc {
namespace {

// Gives -1 for a character outside the standard alphabet; '=' never gets here because DecodeBase64
// handles it first.
int Base64Value(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Reads two bytes, high byte first: 0x01 0x90 gives 400. The casts through unsigned char stop
// bytes above 0x7F from being sign-extended. The caller must make sure that i + 1 is inside the
// view.
unsigned Be16(std::string_view b, size_t i) {
  return (static_cast<unsigned>(static_cast<unsigned char>(b[i])) << 8) | static_cast<unsigned char>(b[i + 1]);
}
unsigned long Be32(std::string_view b, size_t i) { return (static_cast<unsigned long>(Be16(b, i)) << 16) | Be16(b, i + 2); }

bool IsPng(std::string_view b) { return b.size() >= 8 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8); }
bool IsJpeg(std::string_view b) {
  return b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8 &&
         static_cast<unsigned char>(b[2]) == 0xFF;
}

// Walks the segments after the two-byte start marker until a frame header gives the size; w and h
// are written only on success.
bool PeekJpeg(std::string_view b, int& w, int& h) {
  size_t i = 2;
  while (i + 4 <= b.size()) {
    if (static_cast<unsigned char>(b[i]) != 0xFF) return false;
    unsigned char marker = static_cast<unsigned char>(b[i + 1]);
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {  // markers without a length
      i += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return false;  // image data before any frame header
    // The length counts its own two bytes but not the marker, so a value below 2 is malformed, and
    // a length of 16 moves i on by 18.
    unsigned len = Be16(b, i + 2);
    if (len < 2) return false;
    // C4, C8 and CC lie in the range of the frame markers but do not start a frame, so they are
    // stepped over like other segments.
    bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // Marker, length and sample precision take five bytes, then come height and width of two
      // bytes each, so nine bytes must be there.
      if (i + 9 > b.size()) return false;
      h = static_cast<int>(Be16(b, i + 5));
      w = static_cast<int>(Be16(b, i + 7));
      return true;
    }
    i += 2 + len;
  }
  return false;
}

}  // namespace

PictureMessage SplitPictureMessage(std::string_view payload) {
  PictureMessage m;
  size_t first = payload.find(kPictureSeparator);
  if (first == std::string_view::npos) {
    m.indexText = std::string(payload);
    return m;
  }
  m.indexText = std::string(payload.substr(0, first));
  size_t start = first + kPictureSeparator.size();
  // Text from a second separator on is dropped: "3_ZkL_QUJD_ZkL_x" gives "3" and "QUJD". The
  // underscore is not in the standard Base64 alphabet, so valid data cannot contain the separator.
  size_t second = payload.find(kPictureSeparator, start);
  m.data = std::string(payload.substr(start, second == std::string_view::npos ? std::string_view::npos : second - start));
  return m;
}

std::optional<int> ParsePictureIndex(std::string_view text, int count) {
  int v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The number must fill the whole text: "3a", " 3" and "+3" are refused, as is a value too large
  // for int.
  if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  if (v < 1 || v > count) return std::nullopt;
  return v;
}

// Collects six bits per symbol and writes a byte once eight are there: "TWE=" gives "Ma". Empty
// text succeeds with empty output. After a false result, out may still hold the bytes decoded so
// far.
bool DecodeBase64(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size() / 4 * 3);
  unsigned buffer = 0;
  int bits = 0, symbols = 0, padding = 0;
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    if (c == '=') {
      ++padding;
      ++symbols;
      if (padding > 2) return false;
      continue;
    }
    if (padding > 0) return false;  // data after padding
    int v = Base64Value(c);
    if (v < 0) return false;
    ++symbols;
    // Fewer than eight bits are left over between symbols, so the 24 bits kept are more than
    // enough and the shift cannot overflow.
    buffer = ((buffer << 6) | static_cast<unsigned>(v)) & 0xFFFFFF;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
    }
  }
  // Groups of four symbols; the fill bits of the last group are not checked.
  return symbols % 4 == 0;
}

bool PeekPictureSize(std::string_view b, int& w, int& h) {
  if (IsPng(b)) {
    // The first 24 bytes reach to the end of the height: signature, chunk length and type, width
    // at 16, height at 20.
    if (b.size() < 24 || b.substr(12, 4) != "IHDR") return false;
    unsigned long pw = Be32(b, 16), ph = Be32(b, 20);
    if (pw > 0x7FFFFFFF || ph > 0x7FFFFFFF) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
  }
  if (IsJpeg(b)) return PeekJpeg(b, w, h);
  return false;
}

SurfacePtr DecodePictureBytes(std::string_view bytes, std::string& error) {
  if (bytes.size() > kMaxPicturePayload) {
    error = "picture of " + std::to_string(bytes.size()) + " bytes is too large";
    return nullptr;
  }
  int w = 0, h = 0;
  // The size comes from the header first, so an oversized picture is refused before the codec
  // allocates its pixels.
  if (!PeekPictureSize(bytes, w, h)) {
    error = "the bytes are no PNG or JPEG picture";
    return nullptr;
  }
  // The parameters are long long so that the product cannot overflow for int sides. 4096 x 4096 is
  // exactly the pixel limit and passes.
  auto tooBig = [](long long pw, long long ph) {
    return pw <= 0 || ph <= 0 || pw > kMaxPictureSide || ph > kMaxPictureSide || pw * ph > kMaxPicturePixels;
  };
  if (tooBig(w, h)) {
    error = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " is empty or larger than " +
            std::to_string(kMaxPictureSide) + " on a side";
    return nullptr;
  }
  const eng::ImageFunctions* codecs = eng::ImageCodecs();
  if (!codecs) {
    error = "the picture codecs cannot be loaded";
    return nullptr;
  }
  // SDL reads straight from the caller's bytes without a copy, so they must stay alive until the
  // stream is closed. The payload limit above keeps the cast to int exact.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    error = std::string("cannot read the picture bytes: ") + SDL_GetError();
    return nullptr;
  }
  // The format's own loader: the generic one sniffs other formats (SVG, BMP...) inside the bytes.
  SurfacePtr s(IsPng(bytes) ? codecs->IMG_LoadPNG_RW(rw) : codecs->IMG_LoadJPG_RW(rw));
  // Closed before the result is looked at, so the stream is freed on success and on failure.
  SDL_RWclose(rw);
  if (!s) {
    error = std::string("the picture cannot be decoded: ") + IMG_GetError();
    return nullptr;
  }
  if (tooBig(s->w, s->h)) {  // the header may lie
    error = "decoded picture of " + std::to_string(s->w) + " x " + std::to_string(s->h) + " is over the size cap";
    return nullptr;
  }
  return s;
}

PictureAnswer ReadPictureMessage(std::string_view payload, int builtInCount) {
  PictureAnswer a;
  if (payload.size() > kMaxPicturePayload) {
    a.error = "payload of " + std::to_string(payload.size()) + " bytes is longer than " +
              std::to_string(kMaxPicturePayload);
    return a;
  }
  PictureMessage m = SplitPictureMessage(payload);
  // Both "3" and "3_ZkL_" arrive here with empty data and ask for built-in picture 3.
  if (m.data.empty()) {
    a.builtIn = true;
    if (auto n = ParsePictureIndex(m.indexText, builtInCount)) {
      a.index = *n;
    } else {
      a.error = "picture number \"" + m.indexText.substr(0, 32) + "\" is not a number in 1.." +
                std::to_string(builtInCount);
    }
    return a;
  }
  std::string bytes;
  if (!DecodeBase64(m.data, bytes)) {
    a.error = "the picture data is not standard Base64";
    return a;
  }
  a.surface = DecodePictureBytes(bytes, a.error);
  return a;
}

Picture MakePicture(SurfacePtr surface, std::string name) {
  if (!surface) return nullptr;
  // release() hands the surface over, so SurfacePtr no longer frees it.
  Picture p = eng::Sprite::FromSurface(surface.release(), std::move(name));
  if (p) p->pivot = {0.5f, 0.5f};
  return p;
}

}  // namespace hc
