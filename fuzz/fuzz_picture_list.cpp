// The picture message "<n>_ZkL_<Base64 PNG/JPEG>" comes from the host: the
// reader must refuse bad numbers, bad Base64 and bad pictures without a crash,
// respect the size caps, and answer exactly one waiting requester.
#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bridge/ClientIdeMessage.h"
#include "bridge/PictureMessage.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool init = [] {
    eng::Log::SetQuiet(true);
    // SDL keeps its error text in a per-thread buffer made on first use, and the
    // decoders load on first use: make both before inputs are checked for leaks.
    SDL_SetError("start");
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    return true;
  }();
  (void)init;
  std::string payload(reinterpret_cast<const char*>(data), size);

  hc::PictureAnswer a = hc::ReadPictureMessage(payload, 3);
  if (a.surface && (a.surface->w > hc::kMaxPictureSide || a.surface->h > hc::kMaxPictureSide)) std::abort();
  if (a.builtIn && a.error.empty() && (a.index < 1 || a.index > 3)) std::abort();

  // The bytes themselves also go straight to the decoder (a host may send any).
  std::string err;
  hc::SurfacePtr raw = hc::DecodePictureBytes(payload, err);
  if (raw && (raw->w > hc::kMaxPictureSide || raw->h > hc::kMaxPictureSide)) std::abort();

  eng::Engine engine;
  auto* receiver = engine.CreateObject("ClientIdeMessage")->AddComponent<hc::ClientIdeMessage>();
  hc::ClientIdeMessage::builtInPictures = [] {
    return std::vector<hc::Picture>{eng::Sprite::Solid(2, 2, {1, 1, 1, 1}), nullptr,
                                    eng::Sprite::Solid(3, 3, {0, 0, 0, 1})};
  };
  int answered = 0;
  receiver->ParkPicture([&](hc::Picture) { ++answered; });
  receiver->ParkPicture([&](hc::Picture) { answered += 100; });
  receiver->callImgArr(payload);
  hc::ClientIdeMessage::builtInPictures = nullptr;
  if (answered != 1 || receiver->ActionIMG.size() != 1) std::abort();
  return 0;
}
