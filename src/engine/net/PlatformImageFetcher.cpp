// Which transfer backend a platform's downloads use.
#include <vector>

#include "engine/net/CurlImageFetcher.h"
#include "engine/net/ImageDownloader.h"

namespace eng {
#ifdef __EMSCRIPTEN__
namespace {

/// For a platform without a backend yet: every download fails, saying so.
class UnavailableImageFetcher final : public ImageFetcher {
 public:
  const char* name() const override { return "none"; }
  void Start(FetchRequest request) override {
    FetchResult r;
    r.id = request.id;
    r.error = "picture downloads are not available on this platform";
    finished_.push_back(std::move(r));
  }
  void Cancel(uint64_t) override {}
  void TakeFinished(std::vector<FetchResult>& out) override {
    for (auto& r : finished_) out.push_back(std::move(r));
    finished_.clear();
  }

 private:
  std::vector<FetchResult> finished_;
};

}  // namespace
#endif

std::unique_ptr<ImageFetcher> MakePlatformImageFetcher() {
#ifdef __EMSCRIPTEN__
  return std::make_unique<UnavailableImageFetcher>();
#else
  return MakeCurlImageFetcher();
#endif
}

}  // namespace eng
