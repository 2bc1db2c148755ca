#include "bridge/DesktopHost.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "bridge/AdShow.h"
#include "bridge/ClientIdeSystem.h"
#include "bridge/NativeAdData.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Json.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace hc {
namespace {

constexpr int kOverlayOrder = 32000;  // above every game canvas

eng::RectTransform* AddRect(eng::SceneObject* o, eng::Vec2 anchorMin, eng::Vec2 anchorMax, eng::Vec2 size,
                            eng::Vec2 pos) {
  auto* rt = o->AddComponent<eng::RectTransform>();
  rt->SetAnchorMin(anchorMin);
  rt->SetAnchorMax(anchorMax);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

eng::Text* AddLabel(eng::SceneObject* o, const std::string& text, int size, eng::Color colour) {
  auto* t = o->AddComponent<eng::Text>();
  t->text = text;
  t->fontSize = size;
  t->color = colour;
  t->alignment = eng::TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

// A screen-overlay canvas kept across scene loads.
eng::SceneObject* MakeCanvas(const char* name, int order) {
  eng::Engine* e = eng::Engine::Current();
  eng::SceneObject* root = e->CreateObject(name);
  e->DontDestroyOnLoad(root);
  root->AddComponent<eng::RectTransform>();
  auto* canvas = root->AddComponent<eng::Canvas>();
  canvas->renderMode = eng::RenderMode::ScreenSpaceOverlay;
  canvas->sortingOrder = order;
  return root;
}

std::string CountdownText(int seconds) {
  return AdShow::AdFanYi("奖励倒计时 " + std::to_string(seconds) + " 秒", "Reward in " + std::to_string(seconds) + " s");
}

}  // namespace

DesktopHost::DesktopHost(std::string channelPayload, SampleAds samples)
    : channelPayload_(std::move(channelPayload)), samples_(std::move(samples)) {}

DesktopHost::~DesktopHost() = default;

std::string DesktopHost::CheckConfigFile(const std::string& file, std::string* payload, SampleAds* samples) {
  std::string error;
  auto text = eng::Resources::ReadFile(file, kMaxConfigBytes, error);
  if (!text) return "cannot read the file: " + error;
  std::string why;
  auto doc = eng::ParseJson(*text, &why);
  if (doc.is_discarded() || !doc.is_object())
    return "expected a JSON object in the channel configuration format" + (why.empty() ? "" : " (" + why + ")");
  SampleAds found;
  for (auto [key, out] : {std::pair{"nativeAd", &found.nativeAd}, std::pair{"iconAd", &found.iconAd}}) {
    auto it = doc.find(key);
    if (it == doc.end()) continue;
    if (!it->is_object()) return std::string("\"") + key + "\" should be a native ad message (a JSON object)";
    *out = it->dump();
    ZkLNaviteAdData ad;
    std::vector<std::string> problems;
    ReadNativeAdData(*out, ad, problems);
    if (!problems.empty()) return std::string("\"") + key + "\": " + problems.front();
    doc.erase(it);
  }
  if (payload) *payload = doc.dump();
  if (samples) *samples = std::move(found);
  return {};
}

eng::HostResult DesktopHost::Call(const std::string& operation, const std::string& argument) {
  if (operation.empty()) return eng::HostResult::Fail("no operation named");
  if (!bridge()) return eng::HostResult::Fail("the desktop host is not attached to a bridge");
  if (ClientIdeSystem::IsVideo(operation)) {
    StartVideo(argument);
  } else if (operation == "ADShowAlert") {
    ShowToast(argument);
  } else if (operation == "onChannelInfo") {
    bridge()->Post("callChannel", channelPayload_);
  } else if (operation == "CustomizeImg") {
    bridge()->Post("callImgArr", argument + "_ZkL_");  // no customised picture: the built-in one
  } else if (operation == "onInstallShortcut") {
    eng::Log::Info("desktop host: a desktop shortcut would be created now");
    bridge()->Post("callBool", "true");
  } else if (operation == "onHasShortcutInstalled" || operation == "isStartupByShortcut") {
    bridge()->Post("callBool", "false");
  } else if (operation == "YinSiZhengCeVal") {
    bridge()->Post("callYSVal", "-1");  // no policy text here: the view keeps its own
  } else if (operation == "onVibrateShort" || operation == "onVibrateLong") {
    eng::Log::Info("desktop host: ", operation == "onVibrateLong" ? "long" : "short", " vibration");
  } else if (operation == "onReady") {
    // The game's receiver is up: the ad canvas comes first, so the sample ads have their views.
    if (!samples_.nativeAd.empty() || !samples_.iconAd.empty()) bridge()->Post("ADDetailsShow", "");
  } else if ((operation == "ADShowNative" || operation == "TestADShowNative") && !samples_.nativeAd.empty()) {
    eng::Log::Info("desktop host: the sample native ad for placement ", argument);
    bridge()->Post("callNaviteData", samples_.nativeAd);
  } else if (operation == "showIconNavtive" && !samples_.iconAd.empty()) {
    eng::Log::Info("desktop host: the sample icon ad");
    bridge()->Post("callIconNaviteData", samples_.iconAd);
  } else if (operation == "ADShowQuit") {
    eng::Log::Info("desktop host: quit");
    eng::Application::Quit();
  }
  return {};
}

void DesktopHost::StartVideo(const std::string& tag) {
  // A new request restarts the video; the receiver has already failed the older one.
  if (eng::SceneObject* old = overlay_.get()) eng::Engine::Current()->Destroy(old);
  eng::Log::Info("desktop host: simulated rewarded video for \"", tag, "\"");
  eng::SceneObject* root = MakeCanvas("HostVideoOverlay", kOverlayOrder);
  eng::Engine* e = eng::Engine::Current();

  eng::SceneObject* backdrop = e->CreateObject("Backdrop", root);
  AddRect(backdrop, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  backdrop->AddComponent<eng::Image>()->color = {0.06f, 0.08f, 0.14f, 0.94f};  // also blocks taps to the game

  eng::SceneObject* title = e->CreateObject("Title", root);
  AddRect(title, {0, 0.5f}, {1, 0.5f}, {0, 80}, {0, 60});
  AddLabel(title, AdShow::AdFanYi("激励视频（模拟）", "Rewarded video (simulated)"), 40, {1, 1, 1, 1});

  eng::SceneObject* count = e->CreateObject("Countdown", root);
  AddRect(count, {0, 0.5f}, {1, 0.5f}, {0, 60}, {0, -20});
  countdown_ = AddLabel(count, CountdownText(static_cast<int>(std::ceil(kVideoSeconds))), 30, {1, 0.85f, 0.3f, 1});

  eng::SceneObject* close = e->CreateObject("CloseButton", root);
  AddRect(close, {1, 1}, {1, 1}, {96, 96}, {-70, -70});
  close->AddComponent<eng::Image>()->color = {0.85f, 0.25f, 0.25f, 1};
  close->AddComponent<eng::Button>()->onClick.Connect(root, [this] { CloseVideo(); });
  eng::SceneObject* cross = e->CreateObject("Label", close);
  AddRect(cross, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  AddLabel(cross, "X", 44, {1, 1, 1, 1});

  overlay_ = root;
  close_ = close;
  playing_ = true;
  videoLeft_ = kVideoSeconds;
  shownSeconds_ = static_cast<int>(std::ceil(kVideoSeconds));
}

void DesktopHost::CloseVideo() {
  if (playing_) EndVideo(false);
}

void DesktopHost::EndVideo(bool watched) {
  playing_ = false;
  videoLeft_ = 0;
  if (eng::SceneObject* o = overlay_.get()) eng::Engine::Current()->Destroy(o);
  overlay_ = nullptr;
  close_ = nullptr;
  countdown_ = nullptr;
  if (!bridge()) return;
  if (watched) {
    eng::Log::Info("desktop host: video watched to the end");
    bridge()->Post("callMsg", "reward");
  } else {
    eng::Log::Info("desktop host: video closed early");
    bridge()->Post("callFail", "the video was closed before its end");
  }
}

eng::SceneObject* DesktopHost::closeButton() const { return close_.get(); }

void DesktopHost::ShowToast(const std::string& text) {
  eng::Log::Info("desktop host: alert \"", text, "\"");
  if (!toast_) {
    eng::Engine* e = eng::Engine::Current();
    eng::SceneObject* root = MakeCanvas("HostToast", kOverlayOrder + 1);
    eng::SceneObject* panel = e->CreateObject("Panel", root);
    AddRect(panel, {0.5f, 0}, {0.5f, 0}, {720, 72}, {0, 90});
    auto* bg = panel->AddComponent<eng::Image>();
    bg->color = {0.1f, 0.1f, 0.1f, 0.82f};
    bg->raycastTarget = false;
    eng::SceneObject* label = e->CreateObject("Text", panel);
    AddRect(label, {0, 0}, {1, 1}, {-24, 0}, {0, 0});
    toastLabel_ = AddLabel(label, "", 28, {1, 1, 1, 1});
    toast_ = root;
  }
  if (eng::Text* t = toastLabel_.get()) t->text = text;
  toast_->SetActive(true);
  toastLeft_ = kToastSeconds;
}

bool DesktopHost::toastVisible() const { return toast_ && toast_->activeSelf() && toastLeft_ > 0; }

std::string DesktopHost::toastText() const { return toastLabel_ ? toastLabel_->text : std::string(); }

void DesktopHost::Update() {
  float dt = eng::Time::unscaledDeltaTime();  // the video plays while the game is paused
  if (toastLeft_ > 0) {
    toastLeft_ -= dt;
    if (toastLeft_ <= 0 && toast_) toast_->SetActive(false);
  }
  if (!playing_) return;
  if (!overlay_) {  // something removed the overlay: the video counts as closed
    EndVideo(false);
    return;
  }
  // Without an event system in the scene the close button hears no clicks; read the tap here.
  bool tapped = false;
  if (!eng::EventSystem::current()) {
    eng::Canvas::EnsureLayout();
    eng::RectTransform* rt = close_ ? close_->GetComponent<eng::RectTransform>() : nullptr;
    tapped = rt && eng::Input::GetMouseButtonUp(0) &&
             eng::RectTransformUtility::RectangleContainsScreenPoint(rt, eng::Input::mousePosition());
  }
  if (tapped || eng::Input::GetKeyDown("escape")) {
    EndVideo(false);
    return;
  }
  videoLeft_ -= dt;
  if (videoLeft_ <= 0) {
    EndVideo(true);
    return;
  }
  int seconds = static_cast<int>(std::ceil(videoLeft_));
  if (seconds != shownSeconds_) {
    shownSeconds_ = seconds;
    if (eng::Text* t = countdown_.get()) t->text = CountdownText(seconds);
  }
}

}  // namespace hc
