/*
 * Answers the game's native requests on a desktop, with simulated ads, toasts and pages built from
 * engine UI objects. Requests enter through Call, which posts its answer to the bridge at once,
 * except for a rewarded video: that opens an overlay, and the answer follows when Update or the
 * close button ends it. Update also hides the toast, sends the scheduled operate events and reads
 * close taps, all on unscaled time. The canvases outlive scene loads and are held through refs,
 * which are tested before use because something else may destroy them. CheckConfigFile validates a
 * configuration and yields the three values the constructor takes.
 */
#include "bridge/DesktopHost.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "bridge/AdShow.h"
#include "bridge/ClientIdeSystem.h"
#include "bridge/NativeAdData.h"
#include "bridge/JOperate.h"
#include "bridge/PrivacyText.h"
#include "bridge/SharedPicture.h"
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
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace hc {
namespace {

// The video uses this order, the toast one more and the policy page one less. A toast therefore
// shows over a running video, and a video covers an open policy page.
constexpr int kOverlayOrder = 32000;  // above every game canvas

// With equal anchors, size is the rectangle's own size. With anchors stretched from 0 to 1 it is
// added to the parent's size, so {-24, 0} inside a 720 wide panel gives 696, a margin of 12 on
// each side.
eng::RectTransform* AddRect(eng::SceneObject* o, eng::Vec2 anchorMin, eng::Vec2 anchorMax, eng::Vec2 size,
                            eng::Vec2 pos) {
  auto* rt = o->AddComponent<eng::RectTransform>();
  rt->SetAnchorMin(anchorMin);
  rt->SetAnchorMax(anchorMax);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

// Labels are no raycast target, so a tap on the "X" reaches the button under it. Text is centred
// here; the policy body changes its alignment afterwards.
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

// Without an event system in the scene the host's buttons hear no clicks; the tap is read here.
bool TappedWithoutEvents(eng::SceneObject* button) {
  // With an event system present the buttons' own onClick does the work, so this answers false and
  // one tap is not handled twice.
  if (eng::EventSystem::current() || !button) return false;
  // Layout must be current before the hit test, as the button may have been created or moved since
  // the last layout.
  eng::Canvas::EnsureLayout();
  auto* rt = button->GetComponent<eng::RectTransform>();
  return rt && eng::Input::GetMouseButtonUp(0) &&
         eng::RectTransformUtility::RectangleContainsScreenPoint(rt, eng::Input::mousePosition());
}

// "HandClinic-20261224-213000": the moment the picture was kept, local time.
std::string PictureStem() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The result has 26 characters plus the terminating zero, which fits in 32. It is a stem: no
  // folder and no extension.
  char buf[32];
  std::strftime(buf, sizeof buf, "HandClinic-%Y%m%d-%H%M%S", &local);
  return buf;
}

// The path as a person reads it: the home folder as "~".
std::string ShortPath(const std::string& path) {
  const char* home = std::getenv("HOME");
  std::string h = home ? home : "";
  while (h.size() > 1 && h.back() == '/') h.pop_back();
  // The added slash makes the match end at a folder boundary: with HOME "/home/u",
  // "/home/u/Pictures/a.png" becomes "~/Pictures/a.png" while "/home/u2/a.png" stays whole. An
  // unset HOME, or a HOME of just "/", leaves the path unchanged.
  if (h.size() > 1 && path.rfind(h + "/", 0) == 0) return "~" + path.substr(h.size());
  return path;
}

std::string CountdownText(int seconds) {
  return AdShow::AdFanYi("奖励倒计时 " + std::to_string(seconds) + " 秒", "Reward in " + std::to_string(seconds) + " s");
}

}  // namespace

DesktopHost::DesktopHost(std::string channelPayload, SampleAds samples, std::vector<OperateEvent> operate)
    : channelPayload_(std::move(channelPayload)), samples_(std::move(samples)), operate_(std::move(operate)) {
  // Update looks at the front entry alone, so the list must be in time order. The stable sort
  // keeps events with equal times in the order they were configured.
  std::stable_sort(operate_.begin(), operate_.end(),
                   [](const OperateEvent& a, const OperateEvent& b) { return a.afterSeconds < b.afterSeconds; });
}

DesktopHost::~DesktopHost() = default;

// Works on local copies and writes the outputs at the very end, so a rejected file leaves the
// caller's values untouched. Any output pointer may be null, which makes this a pure check.
std::string DesktopHost::CheckConfigFile(const std::string& file, std::string* payload, SampleAds* samples,
                                         std::vector<OperateEvent>* operate) {
  std::string error;
  auto text = eng::Resources::ReadFile(file, kMaxConfigBytes, error);
  if (!text) return "cannot read the file: " + error;
  std::string why;
  auto doc = eng::ParseJson(*text, &why);
  if (doc.is_discarded() || !doc.is_object())
    return "expected a JSON object in the channel configuration format" + (why.empty() ? "" : " (" + why + ")");
  SampleAds found;
  // Each sample is validated and then removed from the document, so that it does not travel to the
  // game inside the channel payload. A missing key is fine and leaves that sample empty.
  for (auto [key, out] : {std::pair{"nativeAd", &found.nativeAd}, std::pair{"iconAd", &found.iconAd}}) {
    auto it = doc.find(key);
    if (it == doc.end()) continue;
    if (!it->is_object()) return std::string("\"") + key + "\" should be a native ad message (a JSON object)";
    *out = it->dump();
    // The parsed ad is discarded; the read serves to collect problems, of which the first is
    // reported. What the host keeps is the message text itself.
    ZkLNaviteAdData ad;
    std::vector<std::string> problems;
    ReadNativeAdData(*out, ad, problems);
    if (!problems.empty()) return std::string("\"") + key + "\": " + problems.front();
    doc.erase(it);
  }
  std::vector<OperateEvent> events;
  if (doc.contains("operateEvents")) {
    if (std::string err = ReadOperateEvents(doc["operateEvents"].dump(), events); !err.empty())
      return "\"operateEvents\": " + err;
    doc.erase("operateEvents");  // the host's own entry, not part of the channel configuration
  }
  // Only the keys not taken out above remain. A file holding nothing but sample ads gives "{}"
  // here, not an empty string.
  if (payload) *payload = doc.dump();
  if (samples) *samples = std::move(found);
  if (operate) *operate = std::move(events);
  return {};
}

// Stops at the first bad entry and names its index, counted from 0. On such a failure out still
// holds the entries before it, so callers should use out only when the returned reason is empty;
// CheckConfigFile passes a local vector for that.
std::string DesktopHost::ReadOperateEvents(const std::string& json, std::vector<OperateEvent>& out) {
  constexpr size_t kMaxEvents = 256;
  constexpr double kMaxSeconds = 24 * 3600;
  out.clear();
  auto doc = eng::ParseJson(json);
  if (doc.is_discarded() || !doc.is_array()) return "expected an array of {\"afterSeconds\": N, \"type\": TYPE}";
  if (doc.size() > kMaxEvents) return "more than " + std::to_string(kMaxEvents) + " events";
  for (size_t i = 0; i < doc.size(); ++i) {
    const auto& e = doc[i];
    std::string at = "entry " + std::to_string(i) + ": ";
    if (!e.is_object()) return at + "expected an object";
    if (!e.contains("afterSeconds") || !e["afterSeconds"].is_number()) return at + "\"afterSeconds\" must be a number";
    double seconds = e["afterSeconds"].get<double>();
    // Both ends are allowed: 0 is due at the first Update, 86400 is a full day. The check comes
    // before the narrowing to float below.
    if (!std::isfinite(seconds) || seconds < 0 || seconds > kMaxSeconds)
      return at + "\"afterSeconds\" must lie between 0 and " + std::to_string(static_cast<int>(kMaxSeconds));
    if (!e.contains("type") || !e["type"].is_string()) return at + "\"type\" must be a string";
    std::string type = e["type"].get<std::string>();
    if (type != JOperate::RP && type != JOperate::LBR)
      return at + "\"type\" must be \"" + JOperate::RP + "\" or \"" + JOperate::LBR + "\"";
    // Both required keys are known to be present by now, so any size other than 2 means an extra
    // key, such as a misspelt option.
    if (e.size() != 2) return at + "only \"afterSeconds\" and \"type\" are known";
    out.push_back({static_cast<float>(seconds), std::move(type)});
  }
  return {};
}

// Dispatches on the operation name. Failure is reported just for an empty name or a missing
// bridge; a name without a branch falls through and returns the same plain result as a handled
// one, with nothing posted.
eng::HostResult DesktopHost::Call(const std::string& operation, const std::string& argument) {
  if (operation.empty()) return eng::HostResult::Fail("no operation named");
  if (!bridge()) return eng::HostResult::Fail("the desktop host is not attached to a bridge");
  // Video names are tested first, by the same IsVideo that the bridge offers. Their answer is
  // posted later by EndVideo, not from here.
  if (ClientIdeSystem::IsVideo(operation)) {
    StartVideo(argument);
  } else if (operation == "ADShowAlert") {
    ShowToast(argument);
  } else if (operation == "onChannelInfo") {
    bridge()->Post("callChannel", channelPayload_);
  } else if (operation == "CustomizeImg") {
    // The request's argument goes back in front of the mark with nothing behind it: "3" is
    // answered with "3_ZkL_".
    bridge()->Post("callImgArr", argument + "_ZkL_");  // no customised picture: the built-in one
  } else if (operation == "onInstallShortcut") {
    eng::Log::Info("desktop host: a desktop shortcut would be created now");
    bridge()->Post("callBool", "true");
  } else if (operation == "onHasShortcutInstalled" || operation == "isStartupByShortcut") {
    // No shortcut state is kept, so this stays "false" even after onInstallShortcut was answered
    // with "true".
    bridge()->Post("callBool", "false");
  } else if (operation == "YinSiZhengCeVal") {
    bridge()->Post("callYSVal", "-1");  // no text of the host's own: the view shows the game's
  } else if (operation == "YinSiZhengCe") {
    ShowPolicy();
  } else if (operation == "onVibrateShort" || operation == "onVibrateLong") {
    eng::Log::Info("desktop host: ", operation == "onVibrateLong" ? "long" : "short", " vibration");
  } else if (operation == "onReady") {
    // The game's receiver is up: the ad canvas comes first, so the sample ads have their views.
    if (!samples_.nativeAd.empty() || !samples_.iconAd.empty()) bridge()->Post("ADDetailsShow", "");
  } else if ((operation == "ADShowNative" || operation == "TestADShowNative") && !samples_.nativeAd.empty()) {
    // The sample test applies to both names. Without a sample native ad the request matches no
    // branch and gets no post.
    eng::Log::Info("desktop host: the sample native ad for placement ", argument);
    bridge()->Post("callNaviteData", samples_.nativeAd);
  } else if (operation == "showIconNavtive" && !samples_.iconAd.empty()) {
    eng::Log::Info("desktop host: the sample icon ad");
    bridge()->Post("callIconNaviteData", samples_.iconAd);
  } else if (operation == "ShareScreenshot") {
    KeepSharedScreenshot(argument);
  } else if (operation == "ADShowQuit") {
    eng::Log::Info("desktop host: quit");
    eng::Application::Quit();
  }
  return {};
}

// The tag is used for the log line alone. Replacing a running video posts nothing for the old one;
// all video state is overwritten below.
void DesktopHost::StartVideo(const std::string& tag) {
  // A new request restarts the video; the receiver has already failed the older one.
  if (eng::SceneObject* old = overlay_.get()) eng::Engine::Current()->Destroy(old);
  eng::Log::Info("desktop host: simulated rewarded video for \"", tag, "\"");
  eng::SceneObject* root = MakeCanvas("HostVideoOverlay", kOverlayOrder);
  eng::Engine* e = eng::Engine::Current();

  // Created before the other children so that the title, countdown and button lie over this nearly
  // opaque sheet.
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
  // Goes through CloseVideo, whose playing check makes a late click harmless.
  close->AddComponent<eng::Button>()->onClick.Connect(root, [this] { CloseVideo(); });
  eng::SceneObject* cross = e->CreateObject("Label", close);
  AddRect(cross, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  AddLabel(cross, "X", 44, {1, 1, 1, 1});

  overlay_ = root;
  close_ = close;
  playing_ = true;
  videoLeft_ = kVideoSeconds;
  // Matches the number already in the label, so Update first rewrites the text when the count
  // drops to 4.
  shownSeconds_ = static_cast<int>(std::ceil(kVideoSeconds));
}

// Without the check, a call with no video running would post a callFail that belongs to no
// request.
void DesktopHost::CloseVideo() {
  if (playing_) EndVideo(false);
}

// The single place where a video's outcome is posted: one message per ended video, callMsg or
// callFail. All state is cleared before the post, so if the receiver starts another video in
// response, its new overlay and countdown are not wiped.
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
  // The canvas is built once and then reused; it is built again only if the old one was destroyed.
  // A new alert replaces the text of a visible one and restarts its two seconds.
  if (!toast_) {
    eng::Engine* e = eng::Engine::Current();
    eng::SceneObject* root = MakeCanvas("HostToast", kOverlayOrder + 1);
    eng::SceneObject* panel = e->CreateObject("Panel", root);
    AddRect(panel, {0.5f, 0}, {0.5f, 0}, {720, 72}, {0, 90});
    auto* bg = panel->AddComponent<eng::Image>();
    bg->color = {0.1f, 0.1f, 0.1f, 0.82f};
    // Taps on the toast go through to whatever lies beneath it.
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

// Opening the page again replaces the old one, which also puts the text back at its top. Nothing
// is posted to the game, neither here nor on closing.
void DesktopHost::ShowPolicy() {
  eng::Log::Info("desktop host: privacy policy page");
  if (eng::SceneObject* old = policy_.get()) eng::Engine::Current()->Destroy(old);
  eng::Engine* e = eng::Engine::Current();
  eng::SceneObject* root = MakeCanvas("HostPolicyPage", kOverlayOrder - 1);
  auto* scaler = root->AddComponent<eng::CanvasScaler>();
  // The page below has a fixed size of 940 by 640, so the canvas is scaled against a 1280 by 720
  // reference to keep it in proportion to the screen.
  scaler->referenceResolution = {1280, 720};
  scaler->matchWidthOrHeight = 0.5f;

  eng::SceneObject* backdrop = e->CreateObject("Backdrop", root);
  AddRect(backdrop, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  backdrop->AddComponent<eng::Image>()->color = {0.06f, 0.1f, 0.16f, 0.8f};  // also blocks taps to the game

  eng::SceneObject* page = e->CreateObject("Page", root);
  AddRect(page, {0.5f, 0.5f}, {0.5f, 0.5f}, {940, 640}, {0, 0});
  page->AddComponent<eng::Image>()->color = {1, 0.98f, 0.94f, 1};

  eng::SceneObject* title = e->CreateObject("Title", page);
  AddRect(title, {0, 1}, {1, 1}, {-140, 70}, {0, -46});
  auto* t = AddLabel(title, AdShow::AdFanYi("隐私政策", "Privacy policy"), 40, {0.23f, 0.16f, 0.1f, 1});
  t->fontStyle = eng::Text::FontStyle::Bold;

  eng::SceneObject* view = e->CreateObject("Viewport", page);
  // Inside the 940 by 640 page this gives 860 by 510, shifted down by 25: 90 units stay free at
  // the top for the title and 40 at the bottom.
  AddRect(view, {0, 0}, {1, 1}, {-80, -130}, {0, -25});
  view->AddComponent<eng::Image>()->color = {1, 1, 1, 0.001f};  // catches the drags and the wheel
  view->AddComponent<eng::RectMask2D>();
  eng::SceneObject* body = e->CreateObject("Text", view);
  auto* rt = AddRect(body, {0, 1}, {1, 1}, {0, 0}, {0, 0});
  // Anchored and pivoted at the top edge, the text grows downwards as the size fitter sets its
  // height, so reading starts at the first line.
  rt->SetPivot({0.5f, 1});
  auto* text = AddLabel(body, GamePrivacyPolicy(), 26, {0.23f, 0.16f, 0.1f, 1});
  text->alignment = eng::TextAnchor::UpperLeft;
  text->lineSpacing = 1.15f;
  // The rectangle was created with height 0; the fitter takes the height from the text, which
  // gives the scroll view its range.
  body->AddComponent<eng::ContentSizeFitter>()->verticalFit = eng::ContentSizeFitter::FitMode::PreferredSize;
  auto* scroll = view->AddComponent<eng::ScrollRect>();
  scroll->content = rt;
  scroll->horizontal = false;
  scroll->movementType = eng::ScrollRect::MovementType::Clamped;
  scroll->scrollSensitivity = 40;

  eng::SceneObject* close = e->CreateObject("CloseButton", page);
  AddRect(close, {1, 1}, {1, 1}, {84, 84}, {-50, -50});
  close->AddComponent<eng::Image>()->color = {0.85f, 0.25f, 0.25f, 1};
  close->AddComponent<eng::Button>()->onClick.Connect(root, [this] { ClosePolicy(); });
  eng::SceneObject* cross = e->CreateObject("Label", close);
  AddRect(cross, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  AddLabel(cross, "X", 40, {1, 1, 1, 1});

  policy_ = root;
  policyClose_ = close;
}

// May be called with no page open: it then just clears refs that are already empty.
void DesktopHost::ClosePolicy() {
  if (eng::SceneObject* p = policy_.get()) eng::Engine::Current()->Destroy(p);
  policy_ = nullptr;
  policyClose_ = nullptr;
}

bool DesktopHost::policyShown() const { return policy_.get() != nullptr; }

eng::SceneObject* DesktopHost::policyCloseButton() const { return policyClose_.get(); }

// Shared by the scheduled events and the debug keys. Without a bridge the event is dropped, not
// kept for later.
void DesktopHost::SendOperate(const std::string& type) {
  if (!bridge()) return;
  eng::Log::Info("desktop host: operate event \"", type, "\"");
  bridge()->Post("callAcceptOperate", type);
}

void DesktopHost::KeepSharedScreenshot(const std::string& path) {
  // Cleared first, so that after a failure lastSharedPicture does not return the path of an
  // earlier picture.
  lastShared_.clear();
  PicturesFolderChoice where = ChoosePicturesFolder(std::getenv, eng::Application::persistentDataPath());
  // A missing folder is turned into a result with an empty path and a reason, so it takes the same
  // failure branch as a copy that went wrong.
  KeptPicture kept = where.folder.empty() ? KeptPicture{{}, "no pictures folder and no game folder to keep it in"}
                                          : KeepSharedPicture(path, where.folder, PictureStem());
  if (kept.path.empty()) {
    eng::Log::Error("desktop host: the shared picture is not kept: ", kept.error);
    ShowToast(AdShow::AdFanYi("图片没能保存", "The picture could not be saved"));
    return;
  }
  lastShared_ = kept.path;
  // The log gets the full path, while the toast shows the short form with "~".
  eng::Log::Info("desktop host: shared picture saved to ", kept.path, where.usersPictures ? "" : " (no pictures folder: the game's folder)");
  ShowToast(AdShow::AdFanYi("图片已保存：" + ShortPath(kept.path), "Picture saved: " + ShortPath(kept.path)));
}

bool DesktopHost::toastVisible() const { return toast_ && toast_->activeSelf() && toastLeft_ > 0; }

// The label keeps its text after the toast is hidden, so this returns the last alert; toastVisible
// tells whether it is on screen.
std::string DesktopHost::toastText() const { return toastLabel_ ? toastLabel_->text : std::string(); }

void DesktopHost::Update() {
  float dt = eng::Time::unscaledDeltaTime();  // the video plays while the game is paused
  // Entered only while time is left, so the toast is switched off once, in the frame that crosses
  // zero.
  if (toastLeft_ > 0) {
    toastLeft_ -= dt;
    if (toastLeft_ <= 0 && toast_) toast_->SetActive(false);
  }
  clock_ += dt;
  // A loop, because one long frame can pass several times: with events at 30, 30 and 31, a clock
  // going from 29.9 to 31.2 sends all three, in order.
  while (!operate_.empty() && operate_.front().afterSeconds <= clock_) {
    SendOperate(operate_.front().type);
    // Removed after sending, since SendOperate reads the type from the entry in place.
    operate_.erase(operate_.begin());
  }
#ifndef NDEBUG
  // Debug builds: start the lucky-bag events by hand.
  if (eng::Input::GetKeyDown("f7")) SendOperate(JOperate::RP);
  if (eng::Input::GetKeyDown("f8")) SendOperate(JOperate::LBR);
#endif
  // The page ignores taps and Escape while a video plays over it. With both open, the first Escape
  // closes the video and the next one the page.
  if (policy_ && !playing_ && (TappedWithoutEvents(policyClose_.get()) || eng::Input::GetKeyDown("escape"))) {
    ClosePolicy();
    return;
  }
  if (!playing_) return;
  if (!overlay_) {  // something removed the overlay: the video counts as closed
    EndVideo(false);
    return;
  }
  // Read before the countdown moves, so a tap in the very frame that would finish the video counts
  // as closing it early.
  if (TappedWithoutEvents(close_.get()) || eng::Input::GetKeyDown("escape")) {
    EndVideo(false);
    return;
  }
  videoLeft_ -= dt;
  if (videoLeft_ <= 0) {
    EndVideo(true);
    return;
  }
  // Rounding up shows 5 for 4.98 and 1 for 0.02; 0 is not shown, as the video has ended by then.
  // The text is rebuilt when the whole second changes, not every frame.
  int seconds = static_cast<int>(std::ceil(videoLeft_));
  if (seconds != shownSeconds_) {
    shownSeconds_ = seconds;
    if (eng::Text* t = countdown_.get()) t->text = CountdownText(seconds);
  }
}

}  // namespace hc
