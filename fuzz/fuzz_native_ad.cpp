// Native ad messages and ad-unit parameters are host JSON read by field
// name: no crash on any shape, caps respected, and what is read survives
// being written back for the log. Every message that reads is then laid out
// by both views of the game's ad canvas: a shown ad carries its id, a message
// that shows nothing leaves no card up, no card starts more downloads than it
// has picture slots, and every close control and icon card stays on screen.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameRunner.h"
#include "bridge/ADCanvasIconInfo.h"
#include "bridge/ADCanvasInfo.h"
#include "bridge/NativeAdData.h"
#include "bridge/RpkADInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/net/ImageDownloader.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

/// Takes downloads and never answers them: the layout step is what is fuzzed.
class SilentFetcher : public eng::ImageFetcher {
 public:
  const char* name() const override { return "silent"; }
  void Start(eng::FetchRequest) override {}
  void Cancel(uint64_t) override {}
  void TakeFinished(std::vector<eng::FetchResult>&) override {}
};

struct Views {
  std::unique_ptr<eng::Engine> engine;
  hc::ADCanvasInfo* card = nullptr;
  hc::ADCanvasIconInfo* icon = nullptr;
};

Views& Rig() {
  static Views v = [] {
    Views r;
    eng::Log::SetQuiet(true);
    hc::RegisterAllComponents();
    eng::Screen::Set(1280, 720, 96);
    r.engine = std::make_unique<eng::Engine>();
    r.engine->AddSystem<eng::ImageDownloader>(std::make_unique<SilentFetcher>());
    eng::SceneObject* canvas = eng::InstantiatePrefab("Prefabs/AdCanvas");
    if (!canvas) {
      std::fprintf(stderr, "fuzz_native_ad: no Prefabs/AdCanvas in %s (build the game's data first)\n",
                   eng::Resources::DataDir().c_str());
      std::abort();
    }
    r.engine->Step(1.0 / 60);
    r.card = canvas->GetComponent<hc::ADCanvasInfo>();
    r.icon = canvas->GetComponent<hc::ADCanvasIconInfo>();
    if (!r.card || !r.icon) std::abort();
    return r;
  }();
  return v;
}

/// Whether `inner` lies within `outer` on screen (a little slack for rounding).
bool Inside(const eng::SceneObject* inner, const eng::SceneObject* outer) {
  auto* a = inner->GetComponent<eng::RectTransform>();
  auto* b = outer->GetComponent<eng::RectTransform>();
  eng::Vec3 p[4], q[4];
  a->GetWorldCorners(p);
  b->GetWorldCorners(q);
  const float e = 0.05f;
  return p[0].x >= q[0].x - e && p[2].x <= q[2].x + e && p[0].y >= q[0].y - e && p[2].y <= q[2].y + e;
}

void CheckView(hc::NativeAdView& view, const hc::ZkLNaviteAdData& ad, eng::SceneObject* close, eng::SceneObject* placed,
               size_t slots) {
  bool present = ad.code == 200 && !ad.adList.empty();
  if (view.adShown() && (!present || view.adId != ad.adList.front().adId)) std::abort();
  if (!present && !view.adId.empty()) std::abort();
  if (view.picturesLoading() > slots) std::abort();
  eng::Canvas::EnsureLayout();
  if (close && close->activeInHierarchy()) {
    auto* rt = close->GetComponent<eng::RectTransform>();
    if (!Inside(close, close->parent())) std::abort();
    float room = close->parent()->GetComponent<eng::RectTransform>()->rect().width;
    if (room >= hc::NativeAdView::kMinCloseSize && rt->rect().width < hc::NativeAdView::kMinCloseSize - 0.01f)
      std::abort();
  }
  if (placed && placed->activeInHierarchy() && !Inside(placed, placed->parent())) std::abort();
  view.onNativeClose();
  if (!view.adId.empty() || view.adShown()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string payload(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> problems;
  hc::ZkLNaviteAdData ad;
  if (hc::ReadNativeAdData(payload, ad, problems)) {
    if (ad.adList.size() > hc::kMaxNativeAds) std::abort();
    for (const auto& item : ad.adList)
      if (item.imgUrlList.size() > hc::kMaxNativeAdUrls) std::abort();
    std::string written = hc::ToJson(ad);
    hc::ToJson(ad.config);
    if (written.size() <= hc::kMaxNativeAdPayload) {  // defaults written out can outgrow the cap
      hc::ZkLNaviteAdData back;
      std::vector<std::string> backProblems;
      if (!hc::ReadNativeAdData(written, back, backProblems)) std::abort();
      if (!backProblems.empty() || back.code != ad.code || back.adList.size() != ad.adList.size() ||
          back.config.closePosY != ad.config.closePosY || back.icon.type != ad.icon.type)
        std::abort();
      for (size_t i = 0; i < ad.adList.size(); ++i)
        if (back.adList[i].creativeType != ad.adList[i].creativeType ||
            back.adList[i].imgUrlList.size() != ad.adList[i].imgUrlList.size())
          std::abort();
    }

    Views& v = Rig();
    v.card->showNativeAD(ad);
    CheckView(*v.card, ad, v.card->AdCloseBtn.get(), nullptr, v.card->AdThreeImages.size());
    v.icon->showNativeAD(ad);
    eng::SceneObject* iconClose = ad.icon.type == 2 ? v.icon->Icon_miniAdCloseBtn.get() : v.icon->Icon_AdCloseBtn.get();
    eng::SceneObject* placed = ad.icon.type == 2 ? v.icon->Icon_miniAD.get() : v.icon->Icon_NativeAd.get();
    CheckView(*v.icon, ad, iconClose, placed, 1);
    v.engine->Step(1.0 / 60);  // deferred work of the frame (nothing may be left half done)
  }
  hc::RpkADInfo info;
  problems.clear();
  hc::ReadRpkADInfo(payload, info, problems);
  return 0;
}
