#pragma once
// Texture and Sprite: decoded pictures and the sub-rectangles drawn from them.
//
// A Texture keeps its decoded SDL_Surface (CPU pixels) and makes the
// SDL_Texture lazily for the renderer that draws it, so the same asset works
// headless (software renderer) and windowed, and survives a renderer change.
// Sprites from the data folder keep their file's bytes and decode the pixels
// only when first drawn or read: their size comes from the header, so a run
// that draws nothing (headless) decodes nothing, and a frame that needs many
// pictures at once decodes them side by side (Texture::DecodePending).
// --validate-data decodes every picture, so a broken file is still caught.
// Sprites load by name from data/sprites/<name>.png (or .jpg); an optional
// data/sprites/<name>.sprite.json gives {"pivot": [x, y], "border": [l, b, r, t],
// "pixelsPerUnit": 100, "rect": [x, y, w, h]}.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/math/Math.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace eng {

class Renderer;

/// Decoded pixels plus the GPU copy made on demand. Not copyable; share it.
class Texture {
 public:
  /// Takes ownership of `surface` (converted to ARGB8888). Null when `surface` is null.
  static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name = {});
  /// PNG or JPEG bytes whose header says `width` x `height`; decoded on first use.
  static std::shared_ptr<Texture> FromEncoded(std::string bytes, int width, int height, std::string name = {});
  /// Decodes the still encoded ones among `textures` on worker threads, all at once.
  static void DecodePending(std::vector<Texture*> textures);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  /// CPU pixels (ARGB8888), decoded now if still encoded; stays valid for the
  /// texture's life. Null when the pixels could not be decoded (logged).
  SDL_Surface* surface() const;
  /// Whether the pixels are still encoded.
  bool pending() const { return !encoded_.empty(); }
  /// The SDL texture for `r`'s renderer, created (or rebuilt) when needed; null on failure.
  SDL_Texture* Get(Renderer& r);
  /// Call after changing surface() pixels: the GPU copy is refreshed on next use.
  void MarkDirty() { dirty_ = true; }

 private:
  Texture() = default;
  void Adopt(SDL_Surface* decoded) const;
  mutable std::string encoded_;  // file bytes until decoded
  mutable SDL_Surface* surface_ = nullptr;
  SDL_Texture* gpu_ = nullptr;
  unsigned long long gpuGeneration_ = 0;  // which Renderer instance made gpu_
  bool gpuSmooth_ = false;                // filter set on gpu_
  int width_ = 0, height_ = 0;
  bool dirty_ = false;
  std::string name_;
};

/// Nine-slice borders in texture pixels.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

/// A rectangle of a texture with a pivot; compared by identity.
class Sprite {
 public:
  std::shared_ptr<Texture> texture;
  Rect rect;                    // pixels in the texture, origin top-left (as stored)
  Vec2 pivot{0.5f, 0.5f};       // normalised, origin bottom-left
  SpriteBorder border;          // for sliced images
  float pixelsPerUnit = 100;
  std::string name;

  float width() const { return rect.width; }
  float height() const { return rect.height; }
  /// Normalised texture coordinates of `rect` (u right, v down).
  Rect uv() const;

  /// Whole-texture sprite from a surface (ownership taken); null when `surface` is null.
  static std::shared_ptr<Sprite> FromSurface(SDL_Surface* surface, std::string name = {});
  /// Decodes PNG or JPEG bytes (host pictures, downloads). Refuses unknown formats and
  /// pictures larger than kMaxSide on a side or kMaxPixels in total, with a log line
  /// (or, when `error` is given, the reason there instead).
  static std::shared_ptr<Sprite> FromImageBytes(const std::string& bytes, std::string name = {},
                                                std::string* error = nullptr);
  /// The same checks on the header only; the pixels are decoded when first used (data-folder files).
  static std::shared_ptr<Sprite> FromImageBytesDeferred(std::string bytes, std::string name = {});
  static std::shared_ptr<Sprite> FromPngBytes(const std::string& bytes, std::string name = {}) {
    return FromImageBytes(bytes, std::move(name));
  }
  /// Solid-colour sprite (placeholders, tests).
  static std::shared_ptr<Sprite> Solid(int w, int h, Color c, std::string name = {});

  static constexpr int kMaxSide = 8192;
  static constexpr long long kMaxPixels = 32LL * 1024 * 1024;
};

/// Pixels of PNG or JPEG bytes whose header said w x h; null when they cannot be
/// decoded or turn out another size, with the reason in `error`. Any thread,
/// once the image codecs have been set up on the main thread (PrepareImageCodecs).
SDL_Surface* DecodePixels(const std::string& bytes, int w, int h, std::string& error);
/// Opens and sets up the image codecs (main thread); false when they cannot be opened.
bool PrepareImageCodecs();

/// Reads width and height from a PNG or JPEG header without decoding; false when neither.
bool PeekImageSize(const std::string& bytes, int& width, int& height);

/// Decodes every picture under the data folder as the sprite loader would; one
/// line (file: reason) per picture that a run could not show.
std::vector<std::string> ValidatePictures();

template <>
struct ResourceTraits<Sprite> {
  static constexpr const char* kKind = "sprite";
  static constexpr const char* kFolder = "sprites/";
  static std::vector<std::string> Extensions() { return {".png", ".jpg", ".jpeg"}; }
  static constexpr size_t kMaxBytes = Resources::kMaxAssetBytes;
  static std::shared_ptr<Sprite> Decode(const std::string& file, std::string bytes);
};

}  // namespace eng
