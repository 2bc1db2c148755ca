/*
 * Accepts picture downloads, passes them to a transfer backend and hands back decoded sprites or
 * an error text. Get files an entry under a fresh id, then either queues a refusal or starts the
 * backend; OnHostMessages later matches results to entries by id and runs the callbacks. An id
 * without an entry counts as cancelled, so erasing the entry is enough to silence a callback. The
 * free functions check and decode the bytes without touching downloader state.
 */
#include "engine/net/ImageDownloader.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace eng {
namespace {

const unsigned char kPngMagic[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

bool LooksLikeImageStart(const std::string& b) {
  auto* p = reinterpret_cast<const unsigned char*>(b.data());
  size_t n = b.size();
  if (n >= 2 && p[0] == 0xFF && p[1] == 0xD8) return true;
  // Only the bytes received so far are compared: after three bytes of a PNG just those three must
  // match, and an empty body passes.
  return std::equal(p, p + std::min<size_t>(n, 8), kPngMagic);
}

std::string SizeProblem(int w, int h, const DownloadLimits& l) {
  if (w <= 0 || h <= 0) return "the picture says it is " + std::to_string(w) + "x" + std::to_string(h) + " px";
  // The product is widened to long long before multiplying, so huge sides cannot overflow int.
  // With the default limits 4096x4096 is exactly maxPixels and still passes.
  if (w > l.maxSide || h > l.maxSide || static_cast<long long>(w) * h > l.maxPixels)
    return "the picture is " + std::to_string(w) + "x" + std::to_string(h) + " px, over the limit of " +
           std::to_string(l.maxSide) + " px a side and " + std::to_string(l.maxPixels) + " px in all";
  return {};
}

}  // namespace

std::string CheckImageStart(const std::string& b, const DownloadLimits& limits) {
  if (!LooksLikeImageStart(b)) return "the answer is not a PNG or JPEG picture";
  int w = 0, h = 0;
  // Until the header yields a size there is nothing to measure, and the empty string lets the
  // transfer go on.
  if (PeekImageSize(b, w, h)) return SizeProblem(w, h, limits);
  return {};
}

OwnedSurface DecodeDownloadedImage(const std::string& bytes, const DownloadLimits& limits, std::string& error) {
  int w = 0, h = 0;
  if (!PeekImageSize(bytes, w, h)) {
    error = "the answer (" + std::to_string(bytes.size()) + " bytes) is not a PNG or JPEG picture";
    return nullptr;
  }
  // The size claimed by the header is checked before DecodePixels runs, so an oversized picture
  // costs no pixel memory.
  if (std::string p = SizeProblem(w, h, limits); !p.empty()) {
    error = p;
    return nullptr;
  }
  OwnedSurface s(DecodePixels(bytes, w, h, error));
  if (!s) {
    error = "the picture cannot be decoded: " + error;
    return nullptr;
  }
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    OwnedSurface conv(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!conv) {
      error = std::string("the picture's pixels cannot be converted: ") + SDL_GetError();
      return nullptr;
    }
    s = std::move(conv);
  }
  return s;
}

// ---------------------------------------------------------------- ImageDownloader

ImageDownloader::ImageDownloader(std::unique_ptr<ImageFetcher> fetcher)
    : fetcher_(fetcher ? std::move(fetcher) : MakePlatformImageFetcher()) {}

ImageDownloader::~ImageDownloader() = default;

ImageDownloader* ImageDownloader::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<ImageDownloader>() : nullptr;
}

std::string ImageDownloader::CheckAddress(const std::string& url, const DownloadLimits& limits) {
  if (url.empty()) return "no address";
  if (url.size() > limits.maxUrlLength)
    return "the address is " + std::to_string(url.size()) + " characters long, over " +
           std::to_string(limits.maxUrlLength);
  // Taken as unsigned, bytes from 0x80 up do not turn negative and get mistaken for control
  // characters.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return "the address holds a blank or a control character";
  size_t colon = url.find(':');
  std::string scheme = colon == std::string::npos ? std::string() : url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  // This also catches an address without a colon, whose scheme is empty. The compare below would
  // throw if colon were npos.
  if (scheme != "http" && scheme != "https")
    return scheme.empty() ? "the address names no scheme (only http and https are fetched)"
                          : "the scheme " + Log::Quote(scheme, 16) + " is refused (only http and https are fetched)";
  if (url.compare(colon, 3, "://") != 0 || url.size() <= colon + 3) return "the address names no host";
  return {};
}

uint64_t ImageDownloader::Get(const std::string& url, const Object* owner, Done done) {
  uint64_t id = ++nextId_;
  Waiting w{url, std::move(done), {}, owner != nullptr};
  if (owner) w.owner = owner->token();
  // The entry is filed before the address check because a refused download is delivered through it
  // too. The callback therefore never runs inside Get.
  pending_.emplace(id, std::move(w));
  if (std::string why = CheckAddress(url, limits); !why.empty()) {
    FetchResult r;
    r.id = id;
    r.error = why;
    refused_.push_back(std::move(r));
    return id;
  }
  // The backend decodes on its own thread; the codecs are set up here first.
  PrepareImageCodecs();
  fetcher_->Start(FetchRequest{id, url, limits});
  return id;
}

void ImageDownloader::Cancel(uint64_t id) {
  if (pending_.erase(id)) fetcher_->Cancel(id);
}

void ImageDownloader::OnHostMessages() {
  // Taking the list out first means that a Get refused inside a callback lands in the emptied
  // refused_ and waits for the next delivery.
  std::vector<FetchResult> done = std::move(refused_);
  refused_.clear();
  fetcher_->TakeFinished(done);
  for (FetchResult& r : done) {
    auto it = pending_.find(r.id);
    if (it == pending_.end()) continue;  // cancelled
    // The entry leaves the map before its callback runs, so the callback may call Get or Cancel
    // freely and already sees this id as no longer pending.
    Waiting w = std::move(it->second);
    pending_.erase(it);
    // An empty weak_ptr also reads as expired, so the owned flag is what keeps ownerless downloads
    // from being dropped here.
    if (w.owned && w.owner.expired()) continue;
    DownloadedImage d;
    d.id = r.id;
    d.url = std::move(w.url);
    if (r.surface) {
      d.sprite = Sprite::FromSurface(r.surface.release(), "download");
      if (!d.sprite) d.error = "the picture could not be kept";
    } else {
      d.error = r.error.empty() ? std::string("the download failed") : std::move(r.error);
    }
    if (w.done) w.done(d);
  }
}

void InstallImageDownloader(Engine& engine, SdlPlatform&) { engine.AddSystem<ImageDownloader>(); }

}  // namespace eng
