// Sprites from files and from bytes: decoding, limits and the settings file.
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace hc::test {
namespace {

// Paints a surface in one opaque colour, has SDL_image write it to a temporary file, reads the
// bytes back and deletes the file. The process id in the name keeps test processes that run side
// by side off each other's file. If reading fails the result is an empty string.
std::string PngBytes(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
  std::string out;
  const std::string file = "/tmp/hc_sprite_test_" + std::to_string(::getpid()) + ".png";
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "wb");
  // The 1 hands rw over to SDL_image, which closes it after writing, so the file is complete
  // before ReadFile opens it.
  IMG_SavePNG_RW(s, rw, 1);
  SDL_FreeSurface(s);
  auto bytes = eng::Resources::ReadFile(file);
  std::remove(file.c_str());
  return bytes ? *bytes : std::string();
}

TEST(SpriteTest, DecodesPicturesFromBytesAndRefusesBadOnesWithALogLine) {
  std::string png = PngBytes(7, 5);
  auto ok = eng::Sprite::FromPngBytes(png, "seven");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->width(), 7);
  EXPECT_EQ(ok->height(), 5);
  EXPECT_EQ(ok->texture->width(), 7);

  // A header claiming 100000 x 100000 pixels must not be decoded at all.
  std::string huge = png;
  // Writes v with its highest byte first, as PNG stores numbers: 100000 is 0x000186A0 and becomes
  // 00 01 86 A0.
  auto put32 = [&](size_t at, unsigned v) {
    for (int i = 0; i < 4; ++i) huge[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
  };
  // In a PNG the width sits at byte 16 and the height at byte 20, after the 8-byte signature and
  // the first chunk's length and type. The chunk's checksum is left stale, so the size must be
  // judged without it.
  put32(16, 100000);
  put32(20, 100000);
  struct Bad {
    const char* what;
    std::string bytes;
    const char* message;
  };
  // Forty bytes keep the signature and the whole header chunk, which end at byte 33, so that case
  // passes the format check and fails in the decoder. The JPEG bytes contain zeros, hence the
  // explicit length of 11.
  const Bad bad[] = {
      {"empty", "", "not a PNG or JPEG"},
      {"text", "hello, I am not a picture", "not a PNG or JPEG"},
      {"truncated", png.substr(0, 40), "cannot decode"},
      {"absurd size", huge, "refused"},
      {"jpeg header only", std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\x00\x10\x00\x10", 11), "cannot decode"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    eng::LogCapture log;
    EXPECT_EQ(eng::Sprite::FromImageBytes(b.bytes, "pic"), nullptr);
    EXPECT_NE(log.text().find(b.message), std::string::npos) << log.text();
  }
  int w = 0, h = 0;
  EXPECT_TRUE(eng::PeekImageSize(huge, w, h));
  EXPECT_EQ(w, 100000);
}

TEST(SpriteTest, LoadsByNameWithItsSettingsFile) {
  std::string previous = eng::Resources::DataDir();
  eng::Resources::SetDataDir(std::string(HC_TEST_DATA_DIR) + "/ui_sample");
  auto panel = eng::Resources::Load<eng::Sprite>("panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->border.left, 32);
  EXPECT_EQ(panel->border.top, 32);
  EXPECT_EQ(panel->name, "panel");
  auto star = eng::Resources::Load<eng::Sprite>("star");
  ASSERT_NE(star, nullptr);
  EXPECT_TRUE(star->border.empty());
  EXPECT_EQ(star->pivot, (eng::Vec2{0.5f, 0.5f}));
  EXPECT_EQ(eng::Resources::Load<eng::Sprite>("panel"), panel);  // cached: same identity
  // Loads are cached by name, so the sample's "panel" has to go before another data folder is set.
  eng::Resources::ClearCache();
  eng::Resources::SetDataDir(previous);
}

TEST(SpriteTest, DataFolderPicturesDecodeWhenFirstUsedAndManyAtOnce) {
  std::string png = PngBytes(7, 5);
  auto deferred = eng::Sprite::FromImageBytesDeferred(png, "seven");
  ASSERT_NE(deferred, nullptr);
  EXPECT_EQ(deferred->width(), 7);  // from the header
  EXPECT_TRUE(deferred->texture->pending());
  // Asking for the surface is what decodes a pending texture.
  SDL_Surface* px = deferred->texture->surface();
  ASSERT_NE(px, nullptr);
  EXPECT_FALSE(deferred->texture->pending());
  EXPECT_EQ(px->w, 7);
  SDL_Color c;
  // Reading through the surface's own format makes the channel order irrelevant; 20 is the green
  // that PngBytes painted.
  SDL_GetRGBA(static_cast<Uint32*>(px->pixels)[0], px->format, &c.r, &c.g, &c.b, &c.a);
  EXPECT_EQ(c.g, 20);

  // Side by side: every one decoded, the broken one logged and left without pixels.
  std::vector<std::shared_ptr<eng::Sprite>> sprites;
  for (int i = 0; i < 9; ++i) sprites.push_back(eng::Sprite::FromImageBytesDeferred(png, "copy"));
  // The zeros keep the length unchanged and leave the header whole, so the damage shows up when
  // the pixels are decoded.
  std::string broken = png.substr(0, 60) + std::string(png.size() - 60, '\0');
  sprites.push_back(eng::Sprite::FromImageBytesDeferred(broken, "broken"));
  ASSERT_NE(sprites.back(), nullptr);  // the header alone is fine
  eng::LogCapture log;
  std::vector<eng::Texture*> textures;
  for (auto& sp : sprites) textures.push_back(sp->texture.get());
  textures.push_back(textures.front());  // asked twice
  eng::Texture::DecodePending(textures);
  for (int i = 0; i < 9; ++i) {
    EXPECT_FALSE(sprites[i]->texture->pending());
    EXPECT_NE(sprites[i]->texture->surface(), nullptr);
  }
  EXPECT_EQ(sprites.back()->texture->surface(), nullptr);
  EXPECT_NE(log.text().find("broken: cannot decode"), std::string::npos) << log.text();

  // Refusals on the header stay immediate.
  EXPECT_EQ(eng::Sprite::FromImageBytesDeferred("not a picture", "pic"), nullptr);
}

}  // namespace
}  // namespace hc::test
