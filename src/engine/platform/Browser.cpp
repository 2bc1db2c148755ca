/*
 * Lets the same game run inside a web page or as a native program: it drives the frame loop, has
 * changed files saved through the page, and passes on visibility changes. Page messages take two
 * steps: Post puts them in a locked queue, and OnHostMessages later takes the whole batch and
 * sends each to the scene object it names. The page script calls in through the extern "C"
 * functions at the end.
 */
#include "engine/platform/Browser.h"

#include <filesystem>

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {
namespace {

std::function<void(bool)>& VisibilityHandler() {
  static std::function<void(bool)> handler;
  return handler;
}

#ifdef __EMSCRIPTEN__
constexpr const char* kPersistentFolder = "/prefs";

// The page side: Module.hcSyncStorage in web/pre.js, hcStartTouches and hcFirstFrame in web/page.js.
EM_JS(void, hc_js_sync_storage, (), {
  if (Module.hcSyncStorage) Module.hcSyncStorage();
});
EM_JS(int, hc_js_start_touches, (), {
  return Module.hcStartTouches ? Module.hcStartTouches() : 0;
});
EM_JS(void, hc_js_first_frame, (), {
  if (Module.hcFirstFrame) Module.hcFirstFrame();
});

// Emscripten calls LoopStep through a plain function pointer, which carries no state, so the frame
// callback is kept here.
std::function<bool()>& LoopFrame() {
  static std::function<bool()> frame;
  return frame;
}

void LoopStep() {
  static bool first = true;
  const bool more = LoopFrame()();
  // Reported after the first frame has run, so the loading screen stays up while that frame does
  // its work.
  if (first) {
    first = false;
    hc_js_first_frame();  // the page takes its loading screen away
  }
  if (!more) {
    emscripten_cancel_main_loop();
    Log::Info("the game has stopped");
  }
}

/// Sizes and change times of the persistent folder's files: a change of any means a copy is due.
std::string FolderSignature() {
  namespace fs = std::filesystem;
  // Errors go into codes instead of exceptions: a folder that cannot be opened gives an empty
  // signature.
  std::error_code ec;
  std::string sig;
  for (auto it = fs::directory_iterator(kPersistentFolder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code e2;
    auto size = static_cast<unsigned long long>(it->is_regular_file(e2) ? it->file_size(e2) : 0);
    auto time = static_cast<long long>(it->last_write_time(e2).time_since_epoch().count());
    sig += it->path().filename().string() + ':' + std::to_string(size) + ':' + std::to_string(time) + ';';
  }
  return sig;
}
#endif

}  // namespace

namespace Browser {

bool IsBrowserBuild() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  return false;
#endif
}

// A native build returns once frame gives false. In the browser, simulating an infinite loop makes
// Emscripten abandon the caller at this call, so code placed after it does not run there.
void RunMainLoop(std::function<bool()> frame) {
#ifdef __EMSCRIPTEN__
  LoopFrame() = std::move(frame);
  // 0 frames per second: the browser's animation frames pace the loop.
  emscripten_set_main_loop(LoopStep, 0, /*simulate_infinite_loop=*/1);
#else
  while (frame()) {
  }
#endif
}

std::string PersistentFolder() {
#ifdef __EMSCRIPTEN__
  return kPersistentFolder;
#else
  return "";
#endif
}

void SyncStorage() {
#ifdef __EMSCRIPTEN__
  static std::string last;  // the first call copies what start-up wrote
  std::string now = FolderSignature();
  // Repeated calls cost a folder listing but no copy while names, sizes and times stay the same.
  if (now == last) return;
  last = std::move(now);
  hc_js_sync_storage();
#endif
}

void SetVisibilityHandler(std::function<void(bool hidden)> handler) { VisibilityHandler() = std::move(handler); }

void NotifyVisibility(bool hidden) {
  if (VisibilityHandler()) VisibilityHandler()(hidden);
}

bool StartTouchForwarding(std::string& error) {
#ifdef __EMSCRIPTEN__
  if (hc_js_start_touches()) return true;
  error = "the page has no touch forwarding script";
  return false;
#else
  (void)error;
  return true;
#endif
}

}  // namespace Browser

// ---------------------------------------------------------------- page messages

namespace {
PageBridge* g_bridge = nullptr;
}

PageBridge::PageBridge() {
  // The first bridge built holds the pointer until it is destroyed; a later one does not replace
  // it.
  if (!g_bridge) g_bridge = this;
}

PageBridge::~PageBridge() {
  if (g_bridge == this) g_bridge = nullptr;
}

PageBridge* PageBridge::Current() {
  Engine* e = Engine::Current();
  PageBridge* b = e ? e->GetSystem<PageBridge>() : nullptr;
  // The current engine's own bridge comes first; the global one serves when there is no engine or
  // it has no such system.
  return b ? b : g_bridge;
}

void PageBridge::Post(std::string object, std::string method, std::string argument) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (queue_.size() >= kMaxQueued) {
    // A page that sends faster than frames run (a stalled tab) must not grow memory without end.
    if (!warnedFull_) Log::Warning("page messages: more than ", kMaxQueued, " waiting; the oldest are dropped");
    // Gives one warning per backlog: OnHostMessages clears the flag when it empties the queue.
    warnedFull_ = true;
    queue_.erase(queue_.begin());
  }
  queue_.push_back({std::move(object), std::move(method), std::move(argument)});
}

size_t PageBridge::queued() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size();
}

void PageBridge::OnHostMessages() {
  std::vector<Message> batch;
  {
    // Held just for the swap. Handlers run unlocked, so one that calls Post does not deadlock, and
    // its message waits for the next batch.
    std::lock_guard<std::mutex> lock(mutex_);
    batch.swap(queue_);
    warnedFull_ = false;
  }
  Engine* e = Engine::Current();
  for (auto& m : batch) {
    // Looked up per message, since an earlier one in the batch may have changed the scene.
    SceneObject* target = e ? e->Find(m.object) : nullptr;
    if (!target) {
      Log::Warning("page message ", m.method, " dropped: no active object ", Log::Quote(m.object));
      continue;
    }
    if (target->SendMessage(m.method, m.argument) == 0)
      Log::Warning("page message ", Log::Quote(m.method), " dropped: no component of ", Log::Quote(m.object), " handles it");
  }
}

}  // namespace eng

#ifdef __EMSCRIPTEN__
// Entry points for the page script (web/page.js).
extern "C" {
// Null arguments become empty strings, because building a std::string from null is undefined. With
// no bridge the message is dropped.
EMSCRIPTEN_KEEPALIVE void hc_page_message(const char* object, const char* method, const char* argument) {
  if (eng::PageBridge* b = eng::PageBridge::Current())
    b->Post(object ? object : "", method ? method : "", argument ? argument : "");
}
EMSCRIPTEN_KEEPALIVE void hc_page_visibility(int hidden) { eng::Browser::NotifyVisibility(hidden != 0); }
}
#endif
