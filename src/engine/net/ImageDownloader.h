#pragma once
// ImageDownloader: pictures fetched over HTTP(S) without blocking the frame.
//
//   uint64_t id = ImageDownloader::Current()->Get(url, this, [this](const DownloadedImage& d) { ... });
//
// The callback runs once, on the main thread at the start of a later frame,
// with the decoded picture or the reason there is none. It does not run when
// the download is cancelled or its owner is gone by then.
//
// The transfer itself belongs to a platform backend (ImageFetcher): libcurl's
// multi interface on a worker thread wherever libcurl exists; a platform
// without it (the browser) supplies its own. This system checks the address,
// hands the limits to the backend and delivers the results.
//
// Every download is bounded: http and https only (redirects too, and at most
// maxRedirects of them), a connect and a total timeout, a cap on the body and
// on the picture's width, height and pixel count (read from the header, so an
// oversized picture is refused before it is decoded). Nothing is retried.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace eng {

class Sprite;

/// The bounds every download is held to.
struct DownloadLimits {
  int connectTimeoutMs = 5000;
  int totalTimeoutMs = 15000;
  size_t maxBytes = 8 * 1024 * 1024;
  int maxSide = 4096;
  long long maxPixels = 16LL * 1024 * 1024;
  int maxRedirects = 3;
  size_t maxUrlLength = 4096;
  /// Transfers running at once over the whole game; later ones wait their turn.
  int maxActive = 6;
};

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using OwnedSurface = std::unique_ptr<SDL_Surface, SurfaceFree>;

/// One transfer handed to a backend.
struct FetchRequest {
  uint64_t id = 0;
  std::string url;
  DownloadLimits limits;
};

/// What a backend reports back: decoded pixels, or why there are none.
struct FetchResult {
  uint64_t id = 0;
  OwnedSurface surface;
  std::string error;
  long httpStatus = 0;
};

/// A platform's transfer backend. Start, Cancel and TakeFinished are called on
/// the main thread; the backend may work on any thread in between.
class ImageFetcher {
 public:
  virtual ~ImageFetcher() = default;
  virtual const char* name() const = 0;
  /// Begins a transfer (the address has been checked).
  virtual void Start(FetchRequest request) = 0;
  /// The result of `id` is no longer wanted; a result already made may still be reported.
  virtual void Cancel(uint64_t id) = 0;
  /// Moves every finished result into `out`.
  virtual void TakeFinished(std::vector<FetchResult>& out) = 0;
};

/// The backend of this platform (libcurl; a refusing one where there is none).
std::unique_ptr<ImageFetcher> MakePlatformImageFetcher();

/// Decodes downloaded PNG or JPEG bytes within the limits (any thread). Null
/// with the reason in `error` for other bytes or an oversized picture.
OwnedSurface DecodeDownloadedImage(const std::string& bytes, const DownloadLimits& limits, std::string& error);
/// Checks downloaded bytes as they arrive: "" while they may still be a picture
/// within the limits, else the reason to stop the transfer now.
std::string CheckImageStart(const std::string& bytesSoFar, const DownloadLimits& limits);

/// What a caller gets back.
struct DownloadedImage {
  uint64_t id = 0;
  std::string url;
  std::shared_ptr<Sprite> sprite;  // over the whole picture; null when it failed
  std::string error;
  bool ok() const { return sprite != nullptr; }
};

class ImageDownloader : public EngineSystem {
 public:
  using Done = std::function<void(const DownloadedImage&)>;

  /// `fetcher` null: the platform's backend.
  explicit ImageDownloader(std::unique_ptr<ImageFetcher> fetcher = nullptr);
  ~ImageDownloader() override;

  /// The downloader of the current engine (null when none is installed).
  static ImageDownloader* Current();

  /// Applies to downloads started after the change.
  DownloadLimits limits;

  /// Starts a download of `url` for `owner` (null: no owner). Returns its id
  /// (never 0). A refused address is reported through `done` like a failure.
  uint64_t Get(const std::string& url, const Object* owner, Done done);
  /// Drops a download: its callback will not run.
  void Cancel(uint64_t id);
  /// Downloads started and not yet reported or cancelled.
  size_t pending() const { return pending_.size(); }
  bool IsPending(uint64_t id) const { return pending_.count(id) != 0; }

  /// "" when `url` may be fetched under `limits`, else why not.
  static std::string CheckAddress(const std::string& url, const DownloadLimits& limits);

  /// Delivers finished downloads (start of every frame).
  void OnHostMessages() override;

 private:
  struct Waiting {
    std::string url;
    Done done;
    std::weak_ptr<char> owner;
    bool owned = false;
  };
  std::unique_ptr<ImageFetcher> fetcher_;
  std::map<uint64_t, Waiting> pending_;
  std::vector<FetchResult> refused_;  // reported at the next delivery, like any result
  uint64_t nextId_ = 0;
};

/// Installs the downloader in the running game.
class SdlPlatform;
void InstallImageDownloader(Engine& engine, SdlPlatform& platform);

}  // namespace eng
