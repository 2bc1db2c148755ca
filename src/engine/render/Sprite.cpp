/*
 * Turns PNG and JPEG bytes, surfaces and solid colours into textures and the sprites that show
 * them. Encoded pictures first pass a header check that gives their size without decoding; the
 * pixels follow at once or on first use, through one decoder that holds them to that size. A
 * texture goes from file bytes to a CPU surface to an SDL texture tied to one renderer generation,
 * and the last step is repeated from the surface when the renderer changes. Decoding on worker
 * threads needs the codecs set up beforehand.
 */
#include "engine/render/Sprite.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <limits>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/platform/Browser.h"
#include "engine/platform/MediaLibraries.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererDetail.h"

namespace eng {

// ---------------------------------------------------------------- Texture

namespace {

/// `s` in ARGB8888 (`s` is taken); null with a log line when it cannot be converted.
SDL_Surface* ToArgb(SDL_Surface* s, const std::string& name) {
  // Null passes straight through, so a failed decode can be chained into this without a second log
  // line.
  if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  // The source is freed whether or not the conversion worked; callers must not touch it
  // afterwards.
  SDL_FreeSurface(s);
  if (!conv) Log::Error("texture ", name, ": cannot convert the pixels: ", SDL_GetError());
  return conv;
}

/// DecodePixels for a texture, in ARGB8888; a failure is logged under the texture's name.
SDL_Surface* DecodeLogged(const std::string& bytes, int w, int h, const std::string& name) {
  std::string why;
  std::string what = name.empty() ? std::string("picture") : name;
  SDL_Surface* s = DecodePixels(bytes, w, h, why);
  if (!s) Log::Error(what, ": ", why);
  return ToArgb(s, what);
}

}  // namespace

bool PrepareImageCodecs() {
  const ImageFunctions* codecs = ImageCodecs();
  if (!codecs) return false;
  // The codecs set themselves up on first use; do that here, not in the workers.
  static bool ready = (codecs->IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), true);
  return ready;
}

SDL_Surface* DecodePixels(const std::string& bytes, int w, int h, std::string& error) {
  const ImageFunctions* codecs = ImageCodecs();
  if (!codecs) {
    error = "the image library cannot be opened";
    return nullptr;
  }
  // SDL_RWFromConstMem takes its size as an int, so larger buffers are refused before the cast.
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    error = "too many bytes";
    return nullptr;
  }
  // The stream reads `bytes` in place, so the string must stay alive and unchanged until the load
  // returns.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    error = Log::Concat("cannot read the bytes: ", SDL_GetError());
    return nullptr;
  }
  // The 1 makes the loader close `rw` on success and on failure, so no path below frees it.
  SDL_Surface* s = codecs->IMG_Load_RW(rw, 1);
  if (!s) {
    error = Log::Concat("cannot decode: ", IMG_GetError());
    return nullptr;
  }
  if (s->w != w || s->h != h) {
    // The header lied about the size; trust nothing from this file.
    error = Log::Concat("decoded size ", s->w, "x", s->h, " differs from the header's ", w, "x", h);
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
  surface = ToArgb(surface, name);
  if (!surface) return nullptr;
  // The constructor is private, out of reach of std::make_shared, hence the plain new.
  std::shared_ptr<Texture> t(new Texture());
  t->surface_ = surface;
  t->width_ = surface->w;
  t->height_ = surface->h;
  t->name_ = std::move(name);
  return t;
}

std::shared_ptr<Texture> Texture::FromEncoded(std::string bytes, int width, int height, std::string name) {
  std::shared_ptr<Texture> t(new Texture());
  t->encoded_ = std::move(bytes);
  t->width_ = width;
  t->height_ = height;
  t->name_ = std::move(name);
  return t;
}

// Ends the encoded state for good: pending() is false afterwards even when `decoded` is null, so a
// broken picture is decoded and logged once, not on every use. The swap with a temporary releases
// the buffer, which clear() need not do.
void Texture::Adopt(SDL_Surface* decoded) const {
  std::string().swap(encoded_);
  surface_ = decoded;
}

SDL_Surface* Texture::surface() const {
  if (pending()) Adopt(DecodeLogged(encoded_, width_, height_, name_));
  return surface_;
}

// Work is shared out in strides: with 10 textures and 4 workers, worker 1 takes indexes 1, 5 and
// 9, and the calling thread acts as worker 0. Each slot of `decoded` is written by one thread, so
// it needs no lock.
void Texture::DecodePending(std::vector<Texture*> textures) {
  std::erase_if(textures, [](Texture* t) { return !t || !t->pending(); });
  // Sorting by address puts duplicates side by side for unique. A texture left in twice would be
  // adopted twice, and the second surface would replace the first without freeing it.
  std::sort(textures.begin(), textures.end());
  textures.erase(std::unique(textures.begin(), textures.end()), textures.end());
  if (textures.size() < 2) {
    for (Texture* t : textures) t->surface();
    return;
  }
  // On this path the textures stay pending, so surface() can still try each one later.
  if (!PrepareImageCodecs()) return;
  // The page has no worker threads: it decodes them one after another.
  size_t workers = Browser::IsBrowserBuild() ? 1 : std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
  // hardware_concurrency may report 0, which the clamp raises to 1, so the stride is never zero.
  // Two pictures on 8 cores bring the count from 4 down to 2.
  workers = std::min(workers, textures.size());
  std::vector<SDL_Surface*> decoded(textures.size(), nullptr);
  auto decodeEvery = [&](size_t first) {
    for (size_t i = first; i < textures.size(); i += workers)
      decoded[i] = DecodeLogged(textures[i]->encoded_, textures[i]->width_, textures[i]->height_, textures[i]->name_);
  };
  std::vector<std::future<void>> jobs;
  for (size_t w = 1; w < workers; ++w)
    jobs.push_back(std::async(std::launch::async, [&, w] {
      decodeEvery(w);
      SDL_TLSCleanup();  // an error message SDL kept for this thread
    }));
  decodeEvery(0);
  // The jobs read the textures' encoded bytes and this function's locals by reference, so all must
  // end before Adopt drops those bytes.
  for (auto& j : jobs) j.wait();
  for (size_t i = 0; i < textures.size(); ++i) textures[i]->Adopt(decoded[i]);
}

Texture::~Texture() {
  // A texture made by a renderer that is gone was freed with that renderer.
  if (gpu_ && detail::RendererAlive(gpuGeneration_)) SDL_DestroyTexture(gpu_);
  if (surface_) SDL_FreeSurface(surface_);
}

SDL_Texture* Texture::Get(Renderer& r) {
  // The generation identifies the renderer, since a new one could sit at the address of a
  // destroyed one.
  if (gpu_ && gpuGeneration_ == r.generation()) {
    // surface_ cannot be null here: gpu_ was made from it, and it is released early only when that
    // creation fails.
    if (dirty_) {
      SDL_UpdateTexture(gpu_, nullptr, surface_->pixels, surface_->pitch);
      dirty_ = false;
    }
    if (gpuSmooth_ != r.smoothScaling()) {
      gpuSmooth_ = r.smoothScaling();
      SDL_SetTextureScaleMode(gpu_, gpuSmooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    return gpu_;
  }
  // A texture holds one GPU copy at a time, so alternating between two live renderers rebuilds it
  // at every switch.
  if (gpu_ && detail::RendererAlive(gpuGeneration_)) SDL_DestroyTexture(gpu_);
  gpu_ = nullptr;
  if (!surface() || !r.sdl()) return nullptr;
  gpu_ = SDL_CreateTextureFromSurface(r.sdl(), surface_);
  if (!gpu_) {
    Log::Error("texture ", name_, " (", width_, "x", height_, "): ", SDL_GetError());
    // Do not retry every frame.
    SDL_FreeSurface(surface_);
    // With neither surface nor encoded bytes left, later calls return null at the surface() check
    // above. The width and height stay, so sprites keep their size.
    surface_ = nullptr;
    return nullptr;
  }
  SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
  // Per texture, from its renderer: a process-wide hint would leak into every later renderer.
  gpuSmooth_ = r.smoothScaling();
  SDL_SetTextureScaleMode(gpu_, gpuSmooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  gpuGeneration_ = r.generation();
  // The new copy already holds the current pixels, so an earlier MarkDirty is settled.
  dirty_ = false;
  return gpu_;
}

// ---------------------------------------------------------------- Sprite

Rect Sprite::uv() const {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return {0, 0, 1, 1};
  float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  // A 64x32 rect at (64, 0) in a 256x128 texture gives (0.25, 0, 0.25, 0.25).
  return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

std::shared_ptr<Sprite> Sprite::FromSurface(SDL_Surface* surface, std::string name) {
  auto tex = Texture::FromSurface(surface, name);
  if (!tex) return nullptr;
  auto s = std::make_shared<Sprite>();
  s->rect = {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
  s->texture = std::move(tex);
  s->name = std::move(name);
  return s;
}

namespace {
// Built byte by byte, so host byte order and alignment do not matter: 00 00 01 00 gives 256.
unsigned ReadBE32(const unsigned char* p) {
  return (unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | unsigned(p[3]);
}
}  // namespace

// `width` and `height` are written only when this returns true.
bool PeekImageSize(const std::string& bytes, int& width, int& height) {
  auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t n = bytes.size();
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (n >= 24 && std::equal(kPng, kPng + 8, p)) {
    // IHDR comes first in a PNG: after the 8-byte signature and a 4-byte length its type is at
    // offset 12, the width at 16 and the height at 20, hence the 24 bytes asked for above.
    if (std::string(bytes.data() + 12, 4) != "IHDR") return false;
    unsigned w = ReadBE32(p + 16), h = ReadBE32(p + 20);
    // Larger values would not fit the int results.
    if (w > 0x7fffffffu || h > 0x7fffffffu) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
  }
  if (n >= 4 && p[0] == 0xFF && p[1] == 0xD8) {
    // Walk the JPEG segments to the first start-of-frame.
    size_t i = 2;
    while (i + 4 <= n) {
      if (p[i] != 0xFF) return false;
      unsigned char marker = p[i + 1];
      // FF may be repeated as padding before a marker, so move one byte and try again.
      if (marker == 0xFF) { ++i; continue; }
      // These markers stand alone, with no length field to skip by.
      if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { i += 2; continue; }
      size_t len = (size_t(p[i + 2]) << 8) | p[i + 3];
      // The length counts its own two bytes, so less than 2 is malformed. A length of 16 moves `i`
      // on by 18, past the marker as well.
      if (len < 2) return false;
      // C4, C8 and CC lie within the range but do not start a frame.
      bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
      if (sof) {
        // After marker, length and one precision byte come the height and then the width, high
        // byte first: 04 38 is 1080.
        if (i + 9 > n) return false;
        height = (p[i + 5] << 8) | p[i + 6];
        width = (p[i + 7] << 8) | p[i + 8];
        return true;
      }
      i += 2 + len;
    }
  }
  return false;
}

namespace {
/// The checks every picture passes before any decoding: a PNG or JPEG header
/// within the size limits. Returns the reason it fails, empty when it passes.
std::string CheckHeader(const std::string& bytes, int& w, int& h) {
  if (!PeekImageSize(bytes, w, h)) return Log::Concat("not a PNG or JPEG picture (", bytes.size(), " bytes)");
  // The side limits alone would let 8192x8192 through; the pixel limit stops it, while 8192x4096
  // is exactly at the limit and passes.
  if (w <= 0 || h <= 0 || w > Sprite::kMaxSide || h > Sprite::kMaxSide ||
      static_cast<long long>(w) * h > Sprite::kMaxPixels)
    return Log::Concat("refused a ", w, "x", h, " picture (limit ", Sprite::kMaxSide, " per side, ", Sprite::kMaxPixels,
                       " pixels)");
  return {};
}
}  // namespace

std::shared_ptr<Sprite> Sprite::FromImageBytes(const std::string& bytes, std::string name, std::string* error) {
  int w = 0, h = 0;
  std::string what = name.empty() ? std::string("picture") : name;
  // The reason goes either to the caller or to the log, not to both.
  auto fail = [&](std::string reason) -> std::shared_ptr<Sprite> {
    if (error) *error = std::move(reason);
    else Log::Error(what, ": ", reason);
    return nullptr;
  };
  if (std::string why = CheckHeader(bytes, w, h); !why.empty()) return fail(why);
  std::string why;
  SDL_Surface* s = DecodePixels(bytes, w, h, why);
  if (!s) return fail(why);
  return FromSurface(s, std::move(name));
}

// Broken pixels behind a good header still yield a sprite here; the failure shows on first use, as
// a null surface.
std::shared_ptr<Sprite> Sprite::FromImageBytesDeferred(std::string bytes, std::string name) {
  int w = 0, h = 0;
  if (std::string why = CheckHeader(bytes, w, h); !why.empty()) {
    Log::Error(name.empty() ? std::string("picture") : name, ": ", why);
    return nullptr;
  }
  auto s = std::make_shared<Sprite>();
  s->rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  s->texture = Texture::FromEncoded(std::move(bytes), w, h, name);
  s->name = std::move(name);
  return s;
}

std::vector<std::string> ValidatePictures() {
  using Traits = ResourceTraits<Sprite>;
  auto check = [](const std::string& file, const std::string& bytes) {
    std::string why;
    // Decodes at once instead of deferring, so damage behind a good header is found too. An empty
    // string means the picture passed.
    return Sprite::FromImageBytes(bytes, file, &why) ? std::string() : "the picture cannot be shown: " + why;
  };
  return Resources::CheckDataFiles(Traits::Extensions(), Traits::kMaxBytes, check);
}

std::shared_ptr<Sprite> Sprite::Solid(int w, int h, Color c, std::string name) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  // Adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128.
  auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, b(c.r), b(c.g), b(c.b), b(c.a)));
  return FromSurface(s, std::move(name));
}

std::shared_ptr<Sprite> ResourceTraits<Sprite>::Decode(const std::string& file, std::string bytes) {
  std::string stem = file.substr(0, file.find_last_of('.'));
  // For "sprites/ui/box.png" the base is "box". Without a slash, npos + 1 wraps to 0 and the whole
  // stem is kept.
  std::string base = stem.substr(stem.find_last_of('/') + 1);
  // Our own files: checked now, decoded when first drawn (--validate-data decodes them all).
  auto sprite = Sprite::FromImageBytesDeferred(std::move(bytes), base);
  if (!sprite) return nullptr;
  // Optional settings beside the picture.
  std::error_code ec;
  // With the error code a failed lookup does not throw; it counts as having no settings.
  if (!std::filesystem::exists(stem + ".sprite.json", ec)) return sprite;
  if (auto meta = Resources::ReadFile(stem + ".sprite.json")) {
    auto j = ParseJson(*meta);
    auto num = [](const nlohmann::json& a, size_t i) { return a.is_array() && a.size() > i && a[i].is_number(); };
    if (!j.is_object()) {
      Log::Warning(stem, ".sprite.json: not a JSON object; ignored");
    } else {
      // A missing key leaves the sprite's default in place.
      if (j.contains("pivot") && num(j["pivot"], 1))
        sprite->pivot = {j["pivot"][0].get<float>(), j["pivot"][1].get<float>()};
      if (j.contains("border") && num(j["border"], 3)) {
        auto& b = j["border"];
        sprite->border = {std::max(0.0f, b[0].get<float>()), std::max(0.0f, b[1].get<float>()),
                          std::max(0.0f, b[2].get<float>()), std::max(0.0f, b[3].get<float>())};
      }
      if (j.contains("pixelsPerUnit") && j["pixelsPerUnit"].is_number() && j["pixelsPerUnit"].get<float>() > 0)
        sprite->pixelsPerUnit = j["pixelsPerUnit"].get<float>();
      if (j.contains("rect") && num(j["rect"], 3)) {
        auto& r = j["rect"];
        Rect rc{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
        // These sizes come from the header, so checking the rect does not decode the picture.
        float tw = static_cast<float>(sprite->texture->width()), th = static_cast<float>(sprite->texture->height());
        if (rc.x >= 0 && rc.y >= 0 && rc.width > 0 && rc.height > 0 && rc.xMax() <= tw && rc.yMax() <= th)
          sprite->rect = rc;
        else
          Log::Warning(stem, ".sprite.json: rect outside the picture; ignored");
      }
    }
  }
  return sprite;
}

}  // namespace eng
