#pragma once
// NativeAdPictures: the picture downloads of one native ad card. Every
// download is tagged with the ad it was started for; when the card changes
// (a new ad, a reset, a close) the downloads still running are cancelled, and
// a result that still arrives for an earlier ad is dropped, so a late picture
// never lands on a later ad. A card runs at most as many downloads as it has
// picture slots; one address shown in two slots is fetched once.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace eng {
class Image;
struct DownloadedImage;
}  // namespace eng

namespace hc {

class NativeAdPictures {
 public:
  /// `view` names the card in log lines; `failuresAsErrors`: failed downloads
  /// are logged as errors (else as ordinary lines); `detailedLog`: the
  /// request's progress lines as well.
  NativeAdPictures(const char* view, bool failuresAsErrors, bool detailedLog);
  ~NativeAdPictures();
  NativeAdPictures(const NativeAdPictures&) = delete;
  NativeAdPictures& operator=(const NativeAdPictures&) = delete;

  /// How many downloads the card may run at once (its picture slots).
  void SetSlots(size_t slots) { slots_ = slots; }
  /// The card now shows ad `adId`: downloads of the previous ad are dropped.
  void Begin(const std::string& adId);
  /// The card shows nothing any more: downloads still running are dropped.
  void Clear();
  /// Like Clear, without log lines (the card itself goes).
  void Abandon();
  /// Downloads `url` into every target (one transfer for all of them) for
  /// `owner`, tagged with the current ad. False when it cannot start (no
  /// downloader, or the card's slots are all busy), with a log line.
  bool Load(const std::string& url, std::vector<eng::Ref<eng::Image>> targets, const eng::Object* owner);
  /// Downloads of the current ad still running.
  size_t running() const { return running_.size(); }

 private:
  struct Running {
    uint64_t id;
    std::string url;
  };
  void DropRunning(const char* why);  // why null: no log lines
  void Landed(uint64_t serial, const std::vector<eng::Ref<eng::Image>>& targets, const eng::DownloadedImage& d);

  const char* view_;
  bool failuresAsErrors_;
  bool detailedLog_;
  size_t slots_ = 1;
  uint64_t serial_ = 0;  // which ad the card shows; the tag of every download
  std::string adId_;
  std::vector<Running> running_;
};

}  // namespace hc
