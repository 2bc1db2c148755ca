/*
 * Runs the picture downloads of one card and puts each result into its image slots. Load starts a
 * transfer and records it in running_; Landed removes that record and either fills the targets,
 * logs the failure or drops the result. serial_ ties the two together: Begin, Clear and Abandon
 * raise it, so a result carrying an older number is known to be stale. Begin has to come before
 * the Load calls of a new ad, since it cancels whatever is running.
 */
#include "bridge/NativeAdPictures.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/net/ImageDownloader.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace hc {

NativeAdPictures::NativeAdPictures(const char* view, bool failuresAsErrors, bool detailedLog)
    : view_(view), failuresAsErrors_(failuresAsErrors), detailedLog_(detailedLog) {}

// The download callbacks hold a plain `this`, so running transfers are cancelled before the object
// goes.
NativeAdPictures::~NativeAdPictures() { DropRunning(nullptr); }

void NativeAdPictures::DropRunning(const char* why) {
  // The downloader may be absent; nothing is cancelled then, but the list is still emptied.
  eng::ImageDownloader* d = eng::ImageDownloader::Current();
  for (const Running& r : running_) {
    if (why)
      eng::Log::Info(view_, ": picture ", eng::Log::Quote(r.url), " of ad ", eng::Log::Quote(adId_, 64),
                     " dropped before it arrived: ", why);
    if (d) d->Cancel(r.id);
  }
  running_.clear();
}

void NativeAdPictures::Abandon() {
  DropRunning(nullptr);
  ++serial_;
}

void NativeAdPictures::Begin(const std::string& adId) {
  // Runs before adId_ changes, because its log lines must name the ad the pictures were meant for.
  DropRunning("the card changed");
  ++serial_;
  adId_ = adId;
}

void NativeAdPictures::Clear() {
  DropRunning("the card changed");
  ++serial_;
  adId_.clear();
}

bool NativeAdPictures::Load(const std::string& url, std::vector<eng::Ref<eng::Image>> targets,
                            const eng::Object* owner) {
  eng::ImageDownloader* downloader = eng::ImageDownloader::Current();
  if (!downloader) {
    eng::Log::Error(view_, ": no picture downloader is installed; ", eng::Log::Quote(url), " is not loaded");
    return false;
  }
  // Counts transfers, not targets: one address for two images takes up one slot.
  if (running_.size() >= slots_) {
    eng::Log::Warning(view_, ": the card's ", slots_, " picture slots are all loading; ", eng::Log::Quote(url),
                      " is not loaded");
    return false;
  }
  if (detailedLog_) eng::Log::Info("开始加载图片", eng::Log::Quote(url, 256));
  // A copy taken at the start. If it is 4 and Begin then raises serial_ to 5, the late result
  // carries 4 and is dropped.
  uint64_t serial = serial_;
  uint64_t id = downloader->Get(url, owner, [this, serial, targets](const eng::DownloadedImage& d) {
    Landed(serial, targets, d);
  });
  running_.push_back({id, url});
  if (detailedLog_) eng::Log::Info("请求中");
  return true;
}

void NativeAdPictures::Landed(uint64_t serial, const std::vector<eng::Ref<eng::Image>>& targets,
                              const eng::DownloadedImage& d) {
  // Done first, so the slot is free again whether the result is used, stale or failed.
  std::erase_if(running_, [&](const Running& r) { return r.id == d.id; });
  if (detailedLog_) eng::Log::Info("True 请求完毕");
  if (serial != serial_) {
    // Cancelled downloads do not report; this guards a result that was already on its way.
    eng::Log::Info(view_, ": picture ", eng::Log::Quote(d.url), " arrived for an earlier ad; dropped");
    return;
  }
  // Must come before the sprite is touched below, as a failed download is only good for its error
  // text.
  if (!d.ok()) {
    std::string line = view_ + std::string(": ad ") + eng::Log::Quote(adId_, 64) + ", picture " +
                       eng::Log::Quote(d.url) + ": " + d.error + "-----------------";
    if (failuresAsErrors_) eng::Log::Error(line);
    else eng::Log::Info(line);
    return;
  }
  // The picture covers the whole texture with its pivot at the lower-left corner.
  d.sprite->pivot = {0, 0};
  d.sprite->name = "ad picture";
  size_t placed = 0;
  // Targets are references checked one by one, since an image may have gone while the picture was
  // loading. Those that remain share one sprite.
  for (const auto& t : targets)
    if (eng::Image* image = t.get()) {
      image->SetSprite(d.sprite);
      ++placed;
    }
  if (placed == 0) {
    eng::Log::Warning(view_, ": picture ", eng::Log::Quote(d.url), " arrived but its picture slot is gone");
    return;
  }
  if (detailedLog_)
    eng::Log::Info("图片加载完成", d.sprite->name, " ", d.sprite->texture->width(), "x", d.sprite->texture->height());
}

}  // namespace hc
