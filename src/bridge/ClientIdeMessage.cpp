/*
 * Receives the host's messages by method name and turns them into callbacks and signals. A request
 * is parked first and gets an id; when its answer comes, the matching method reads the payload,
 * takes the request out of its slot or queue and runs its callback. Video and string requests have
 * one slot each, the other kinds a queue served oldest first. Messages that answer no request go
 * out as signals whose listeners report whether they handled them. The same object outlives scene
 * changes and fits the main camera and the canvases to the screen.
 */
#include "bridge/ClientIdeMessage.h"

#include "bridge/ClientIde.h"
#include "bridge/ClientIdeSystem.h"
#include "bridge/HostPayload.h"
#include "bridge/JAutomaticPollingAd.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Application.h"
#include "engine/platform/Host.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace hc {

// Set by the first receiver to wake and cleared only by that same one.
eng::Ref<ClientIdeMessage> ClientIdeMessage::Instance;
// The orthographic size the main camera had when its scene was loaded, before any fitting; 0 means
// none has been seen yet.
float ClientIdeMessage::OldorthographicSize = 0;

namespace {

// Runs a callback taken out of its slot. The slot is emptied first, so a
// callback that asks the host again parks its new request safely.
template <class... A, class... V>
void Answer(Parked<A...> p, const char* message, V&&... values) {
  // A request may be parked with an empty callback. It still holds its place in the queue, so its
  // answer is used up here and does not go to the next requester.
  if (!p.fn) return;
  if (p.fn.ownerGone()) {
    eng::Log::Warning(message, ": answer dropped, the object that asked for it is gone");
    return;
  }
  p.fn(std::forward<V>(values)...);
}

// Moves the request out and removes it before returning, so the caller runs the callback with the
// queue already in its new state.
template <class T>
std::optional<T> TakeFront(std::deque<T>& list) {
  if (list.empty()) return std::nullopt;
  T front = std::move(list.front());
  list.pop_front();
  return front;
}

template <class T>
bool EraseId(std::deque<T>& list, unsigned long long id) {
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->id == id) {
      // Erasing invalidates the iterator, so the search has to end here.
      list.erase(it);
      return true;
    }
  return false;
}

void LogProblems(const std::vector<std::string>& problems) {
  for (const auto& p : problems) eng::Log::Error(p);
}


}  // namespace

// The quoted names are what the host addresses. A C++ method can be renamed, but its string here
// must stay or the host's message no longer finds it.
void ClientIdeMessage::Reflect(eng::TypeBuilder<ClientIdeMessage>& t) {
  t.Field("receiverName", &ClientIdeMessage::receiverName)
      .Field("width", &ClientIdeMessage::width)
      .Field("height", &ClientIdeMessage::height)
      .Method("callMsg", &ClientIdeMessage::callMsg)
      .Method("callFail", &ClientIdeMessage::callFail)
      .Method("callChannel", &ClientIdeMessage::callChannel)
      .Method("callImgArr", &ClientIdeMessage::callImgArr)
      .Method("callBool", &ClientIdeMessage::callBool)
      .Method("callYSVal", &ClientIdeMessage::callYSVal)
      .Method("callRpkAdInfo", &ClientIdeMessage::callRpkAdInfo)
      .Method("callNaviteData", &ClientIdeMessage::callNaviteData)
      .Method("hideNavite", &ClientIdeMessage::hideNavite)
      .Method("callIconNaviteData", &ClientIdeMessage::callIconNaviteData)
      .Method("hideIconNavite", &ClientIdeMessage::hideIconNavite)
      .Method("IconSetActive", &ClientIdeMessage::IconSetActive)
      .Method("ADDetailsShow", &ClientIdeMessage::ADDetailsShow)
      .Method("abMask", &ClientIdeMessage::abMask)
      .Method("callAcceptOperate", &ClientIdeMessage::callAcceptOperate)
      .Method("SetAutoVideoAd", &ClientIdeMessage::SetAutoVideoAd)
      .Method("callSHowPP", &ClientIdeMessage::callSHowPP)
      .Method("OpenPrivacyPolicy", &ClientIdeMessage::OpenPrivacyPolicy)
      .Method("AdjustCanvasScalers", &ClientIdeMessage::AdjustCanvasScalers)
      .Method("AgentVivoAd", &ClientIdeMessage::AgentVivoAd);
}

// ------------------------------------------------------------------ lifecycle

void ClientIdeMessage::Awake() {
  eng::Engine* engine = eng::Engine::Current();
  // A second receiver leaves here, before it can set the bridge's receiver name, create the
  // prefabs again or send a second Ready. The first one stays in charge, with the requests already
  // parked in it.
  if (Instance && Instance.get() != this) {
    eng::Log::Info("销毁自身");
    // Inactive at once, so answers addressed by name reach the run's receiver and not this copy.
    gameObject()->SetActive(false);
    engine->Destroy(gameObject());
    return;
  }
  eng::Log::Info("赋值自身instance");
  Instance = this;
  // Requests can be answered after a scene change, so the object that holds them must survive it.
  engine->DontDestroyOnLoad(gameObject());
  if (eng::HostBridge* bridge = eng::HostBridge::Current()) bridge->SetReceiverName(receiverName);
  if (gameObject()->name() != receiverName)
    eng::Log::Warning("ClientIdeMessage on \"", gameObject()->name(), "\" expects host answers addressed to \"",
                      receiverName, "\"; they will not find it");

  if (eng::Resources::Exists<eng::Prefab>("Prefabs/DPrivacyPolicy")) {
    eng::InstantiatePrefab("Prefabs/DPrivacyPolicy", gameObject());
  } else {
    eng::Log::Error("没有添加隐私政策UI!");
  }
  if (eng::Resources::Exists<eng::Prefab>("Prefabs/JOperate")) {
    eng::InstantiatePrefab("Prefabs/JOperate", gameObject());
  } else {
    eng::Log::Error("Failed to load prefab from Resources!");
  }

  stored.initChannel = Channel::Null;
  stored.showSideCard = stored.showMail = stored.moreGames = stored.ysclBtn = false;
  stored.showAdIcon = stored.showLogout = false;
  stored.platform = Platform::Null;
  stored.safeSize = 0;
  stored.mail.clear();

  // Sent last, so that Instance, the receiver name, the prefabs and the default configuration are
  // in place before the host learns that the game is listening.
  ClientIdeSystem::Control(ClientIde::Ready);
}

void ClientIdeMessage::Start() {
  eng::Engine::Current()->sceneLoaded.Connect(this, [this](eng::Scene* s, eng::LoadSceneMode) { OnSceneLoaded(s); });
  // The scene this receiver came with was loaded before it listened: left as
  // designed, a 4:3 or 21:9 screen would crop it or show bands.
  OnSceneLoaded(eng::Engine::Current()->activeScene());
  // A window resized or maximised, or a browser canvas resized, is fitted
  // while the frame's events are read, before anything of the frame runs.
  eng::Screen::resized().Connect(this, [this] { AdjustCanvasScalers(""); });
}

void ClientIdeMessage::OnDestroy() {
  // A duplicate destroyed by Awake also comes through here and must not clear the Instance of the
  // receiver that stays.
  if (Instance.get() == this) Instance = nullptr;
}

void ClientIdeMessage::OnSceneLoaded(eng::Scene*) {
  // This must come before the fit, which overwrites the camera's size; read afterwards, the fitted
  // size would pass for the designed one. Without an orthographic main camera the earlier value
  // stays.
  if (eng::Camera* cam = eng::Camera::main(); cam && cam->orthographic) OldorthographicSize = cam->orthographicSize;
  AdjustCanvasScalers("");
}

// ------------------------------------------------------------------ parking

unsigned long long ClientIdeMessage::ParkVideo(HostCallback<bool> cb) {
  // A newer video request fails the unanswered one at once, so no button waits forever.
  for (int guard = 0; Action && guard < 16; ++guard) {
    // The slot is emptied before the callback runs, because a failed caller may ask for a new
    // video at once and park it in Action again. The loop then fails that one too, and the limit
    // of 16 rounds keeps a caller that always asks again from holding the game here.
    Parked<bool> old = std::move(*Action);
    Action.reset();
    if (old.fn) eng::Log::Warning("rewarded video: a newer request replaces an unanswered one, which fails now");
    Answer(std::move(old), "rewarded video", false);
  }
  unsigned long long id = NextId();
  Action = Parked<bool>{id, std::move(cb)};
  return id;
}

// The host's bool answers carry no id, so order is the only link between request and answer: the
// first parked gets the first callBool. The returned id serves only to withdraw the request
// through Unpark.
unsigned long long ClientIdeMessage::ParkBool(HostCallback<bool> cb) {
  unsigned long long id = NextId();
  ActionBool.push_back({id, std::move(cb)});
  return id;
}

unsigned long long ClientIdeMessage::ParkChannel(HostCallback<const ChannelObj&> cb) {
  unsigned long long id = NextId();
  ActionCh.push_back({id, std::move(cb)});
  return id;
}

unsigned long long ClientIdeMessage::ParkPicture(HostCallback<Picture> cb) {
  unsigned long long id = NextId();
  ActionIMG.push_back({id, std::move(cb)});
  return id;
}

unsigned long long ClientIdeMessage::ParkString(HostCallback<const std::string&> cb) {
  unsigned long long id = NextId();
  // There is one slot, so a newer request replaces an unanswered one, whose callback is then not
  // run.
  ActionString = Parked<const std::string&>{id, std::move(cb)};
  return id;
}

unsigned long long ClientIdeMessage::ParkRpkAd(HostCallback<const RpkADInfo&> cb) {
  unsigned long long id = NextId();
  ActionRpkAd.push_back({id, std::move(cb)});
  return id;
}

// Withdraws a request whose host call failed and so will get no answer. A video request is told
// false, as its caller waits for a result; the other kinds are removed without running their
// callback.
void ClientIdeMessage::Unpark(unsigned long long id) {
  if (Action && Action->id == id) {
    Parked<bool> p = std::move(*Action);
    Action.reset();
    eng::Log::Warning("rewarded video: the host call failed; the request fails");
    Answer(std::move(p), "rewarded video", false);
    return;
  }
  if (ActionString && ActionString->id == id) {
    ActionString.reset();
    return;
  }
  // The chain stops at the first queue that held the id. Removal by id keeps the rest in step:
  // with 5, 6 and 7 waiting and 6 withdrawn, the next two answers go to 5 and 7. An id that was
  // already answered is found nowhere, and nothing happens.
  EraseId(ActionBool, id) || EraseId(ActionCh, id) || EraseId(ActionIMG, id) || EraseId(ActionRpkAd, id);
}

// ------------------------------------------------------------------ answers

void ClientIdeMessage::callMsg(const std::string& text) {
  eng::Log::Info("接收成功");
  // Only a non-empty text counts as success; an empty one leaves the request parked for a later
  // callMsg or callFail.
  if (text.empty() || !Action) return;
  Parked<bool> p = std::move(*Action);
  Action.reset();
  Answer(std::move(p), "callMsg", true);
}

void ClientIdeMessage::callFail(const std::string& text) {
  eng::Log::Info("err：", text);
  // Unlike callMsg, the text does not matter here: even an empty one fails the waiting request.
  if (!Action) return;
  Parked<bool> p = std::move(*Action);
  Action.reset();
  Answer(std::move(p), "callFail", false);
}

void ClientIdeMessage::callChannel(const std::string& payload) {
  // An empty payload leaves `stored` as it is, which means the values set in Awake or those of the
  // last answer that could be read.
  if (payload.empty()) {
    eng::Log::Info("使用默认参数");
  } else {
    std::vector<std::string> problems;
    ReadChannelPayload(payload, stored, problems);
    LogProblems(problems);
  }
  // Emitted for every answer, asked for or not, and before the requester's callback, so the
  // listeners have already seen the configuration when that callback runs.
  onChannelStored.Emit(stored);
  // Every answer serves the oldest request, also after a bad payload, so answers never shift to the wrong requester.
  if (auto p = TakeFront(ActionCh)) Answer(std::move(*p), "callChannel", stored.ToChannelObj());
}

void ClientIdeMessage::callImgArr(const std::string& payload) {
  if (ActionIMG.empty()) {
    eng::Log::Error("callImgArr: no picture request is waiting");
    return;
  }
  // Without a provider the list is empty, and the reader is told that there are 0 built-in
  // pictures to choose from.
  std::vector<Picture> builtIn = builtInPictures ? builtInPictures() : std::vector<Picture>{};
  PictureAnswer a = ReadPictureMessage(payload, static_cast<int>(builtIn.size()));
  Picture picture;
  if (!a.error.empty()) {
    // A bad number, bad Base64 or bad image still answers (with no picture), so the next answer is not shifted.
    eng::Log::Error("callImgArr: ", a.error, "; the request gets no picture");
  } else if (a.builtIn) {
    // The host counts from 1, so index 3 is builtIn[2]. There is no range check at this point: it
    // relies on ReadPictureMessage, which was given the count, to report other numbers as an
    // error.
    picture = builtIn[static_cast<size_t>(a.index - 1)];
    eng::Log::Info("没有自定义图片使用默认参数");
  } else {
    picture = MakePicture(std::move(a.surface), "host picture");
  }
  Parked<Picture> p = std::move(ActionIMG.front());
  // Removed before the callback runs, since that callback may ask for another picture and add to
  // this queue.
  ActionIMG.pop_front();
  Answer(std::move(p), "callImgArr", std::move(picture));
}

void ClientIdeMessage::callBool(const std::string& payload) {
  auto p = TakeFront(ActionBool);
  if (!p) {
    // Only the first 32 characters are logged, so a long stray payload does not flood the log.
    eng::Log::Error("callBool: no request is waiting for \"", payload.substr(0, 32), "\"");
    return;
  }
  Answer(std::move(*p), "callBool", PayloadIsTrue(payload));
}

void ClientIdeMessage::callYSVal(const std::string& text) {
  if (text.empty()) eng::Log::Info("没有接收到参数");
  if (!ActionString) return;
  Parked<const std::string&> p = std::move(*ActionString);
  ActionString.reset();
  // An empty text is still delivered, as an empty string, so the requester is not left waiting.
  Answer(std::move(p), "callYSVal", text);
}

void ClientIdeMessage::callRpkAdInfo(const std::string& payload) {
  std::vector<std::string> problems;
  RpkADInfo info;
  bool read = ReadRpkADInfo(payload, info, problems);
  LogProblems(problems);
  if (!read) {
    eng::Log::Info("未获取到参数");
    return;
  }
  // Stored and emitted before the queue is looked at, so information that nobody asked for still
  // reaches the listeners; only the lack of a requester is logged as an error.
  rpkAdInfo = info;
  eng::Log::Info("callRpkAdInfo: bannerInterval ", info.bannerInterval, ", BannerId \"", info.BannerId, "\"");
  onRpkAdInfo.Emit(rpkAdInfo);
  auto p = TakeFront(ActionRpkAd);
  if (!p) {
    eng::Log::Error("callRpkAdInfo: no request is waiting");
    return;
  }
  Answer(std::move(*p), "callRpkAdInfo", rpkAdInfo);
}

namespace {
// Both native ad messages carry the same record; only their listeners and failure line differ.
void DeliverNativeAd(const std::string& payload, eng::Signal<const ZkLNaviteAdData&, bool&>& listeners,
                     const char* failedLine) {
  eng::Log::Info("接受到调用命令================>");
  ZkLNaviteAdData data;
  std::vector<std::string> problems;
  bool read = ReadNativeAdData(payload, data, problems);
  LogProblems(problems);
  if (!read) {
    eng::Log::Info(failedLine);
    return;
  }
  bool handled = false;
  // All listeners share the one `handled` flag by reference. A view that takes the ad sets it,
  // later ones can see that it is taken, and if it is still false at the end no view was there to
  // show it.
  listeners.Emit(data, handled);
  if (!handled) eng::Log::Info("请添加广告预制体");
}
}  // namespace

void ClientIdeMessage::callNaviteData(const std::string& payload) { DeliverNativeAd(payload, onNativeAd, "原生加载失败"); }

// The payload is ignored; the parameter is there because each method the host can call takes one
// string.
void ClientIdeMessage::hideNavite(const std::string&) {
  bool handled = false;
  onHideNative.Emit(handled);
  if (!handled) eng::Log::Info("请添加广告预制体");
}

void ClientIdeMessage::callIconNaviteData(const std::string& payload) {
  DeliverNativeAd(payload, onIconNativeAd, "原生ICON加载失败");
}

void ClientIdeMessage::hideIconNavite(const std::string&) {
  bool handled = false;
  onHideIconNative.Emit(handled);
  if (!handled) eng::Log::Info("请添加ICON广告预制体");
}

void ClientIdeMessage::IconSetActive(const std::string& payload) {
  bool handled = false;
  onIconSetActive.Emit(PayloadIsTrue(payload), handled);
  if (!handled) eng::Log::Error("IconSetActive: there is no icon ad view");
}

void ClientIdeMessage::ADDetailsShow(const std::string&) {
  // One ad canvas per run: a second would show every ad twice and report it twice.
  if (adCanvas_) {
    eng::Log::Info("ADDetailsShow: the native ad canvas is already there");
    return;
  }
  // When the prefab is not found adCanvas_ stays empty, so a later message tries again.
  if (!eng::Resources::Exists<eng::Prefab>("Prefabs/AdCanvas")) {
    eng::Log::Error("没有添加广告UI!");
    return;
  }
  adCanvas_ = eng::InstantiatePrefab("Prefabs/AdCanvas", gameObject());
}

void ClientIdeMessage::abMask(const std::string&) {
  bool handled = false;
  onAdMask.Emit(handled);
  if (!handled) eng::Log::Error("abMask: there is no ad mask view");
}

void ClientIdeMessage::callAcceptOperate(const std::string& type) {
  bool handled = false;
  onAcceptOperate.Emit(type, handled);
  if (!handled) eng::Log::Error("callAcceptOperate: there is no operate component for \"", type.substr(0, 64), "\"");
}

void ClientIdeMessage::SetAutoVideoAd(const std::string& seconds) {
  auto* button = eng::Engine::Current()->FindObjectOfType<JAutomaticPollingAd>();
  if (!button) {
    eng::Log::Error("SetAutoVideoAd: there is no automatic video button");
    return;
  }
  // The text goes on unparsed; reading it as a number is left to the button.
  button->OnChengeShow(true, seconds);
}

void ClientIdeMessage::callSHowPP(const std::string& payload) {
  bool handled = false;
  // Only the exact text "jump" gives true; "Jump" or an empty payload gives false.
  onShowPrivacy.Emit(payload == "jump", handled);
  if (!handled) eng::Log::Error("callSHowPP: there is no privacy gate component");
}

void ClientIdeMessage::OpenPrivacyPolicy(const std::string&) { eng::Engine::Current()->LoadScene("JPrivacyPolicy"); }

// Scene loads and window resizes call this with an empty payload and get the real screen size. The
// host can send its own size instead: "1920_1080" fits to 1920 by 1080.
void ClientIdeMessage::AdjustCanvasScalers(const std::string& payload) {
  int w = eng::Screen::width(), h = eng::Screen::height();
  if (!payload.empty()) {
    // Only two positive integers replace the screen size.
    if (auto size = ParseCanvasFitPayload(payload)) {
      w = size->width;
      h = size->height;
    } else {
      eng::Log::Warning("AdjustCanvasScalers: \"", payload.substr(0, 32),
                        "\" is not a width and height joined by \"_\"; the screen size is used");
    }
  }
  FitTo(w, h, true);
}

// Refits the canvases alone; the false leaves the camera's size untouched.
void ClientIdeMessage::FitCanvasScalers() { FitTo(eng::Screen::width(), eng::Screen::height(), false); }

void ClientIdeMessage::FitTo(int w, int h, bool camera) {
  // Works from the stored designed size and not from the camera's current one, so repeated fits,
  // as while a window is being dragged, do not build on each other's result.
  auto fit = ComputeCanvasFit(w, h, width, height, OldorthographicSize);
  if (!fit) {
    eng::Log::Error("AdjustCanvasScalers: design resolution ", width, " x ", height, " or screen ", w, " x ", h,
                    " is not positive");
    return;
  }
  // Before the first scene's designed size is known there is nothing to widen from.
  if (eng::Camera* cam = eng::Camera::main(); camera && cam && cam->orthographic && OldorthographicSize > 0)
    cam->orthographicSize = fit->cameraSize;
  for (eng::CanvasScaler* scaler : eng::Engine::Current()->FindObjectsOfType<eng::CanvasScaler>()) {
    // A scaler with no Canvas on its own object is left alone.
    if (!scaler->GetComponent<eng::Canvas>()) continue;
    // Only the match value changes; the reference resolution is logged but keeps the value the
    // canvas was designed with.
    scaler->matchWidthOrHeight = fit->match;
    eng::Log::Info("Canvas ReferenceResolution: (", scaler->referenceResolution.x, ", ", scaler->referenceResolution.y,
                   ")");
  }
}

void ClientIdeMessage::AgentVivoAd(const std::string&) {}

}  // namespace hc
