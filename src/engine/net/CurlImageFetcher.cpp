/*
 * Downloads pictures with libcurl on one background thread and hands back decoded surfaces or
 * error texts; Emscripten builds leave it out. Start and Cancel only queue work and wake the
 * worker. The worker runs the transfers on a single multi handle, checks the bytes as they arrive,
 * decodes finished pictures and stores the results until TakeFinished collects them. One mutex
 * guards the queues between the threads, and network work and decoding happen outside it.
 */
#include "engine/net/CurlImageFetcher.h"

#ifndef __EMSCRIPTEN__

#include <curl/curl.h>

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/render/Sprite.h"

namespace eng {
namespace {

// curl_global_init is not thread-safe and must precede every other call: one
// process-wide count, changed on the main thread only.
std::mutex gGlobalMutex;
int gGlobalUsers = 0;

bool AcquireCurl() {
  std::lock_guard lock(gGlobalMutex);
  // A failed init leaves the count at 0, so the next fetcher tries again.
  if (gGlobalUsers == 0 && curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return false;
  ++gGlobalUsers;
  return true;
}

// Must pair with a successful AcquireCurl, or the count would go below zero; the destructor checks
// ready_ for that.
void ReleaseCurl() {
  std::lock_guard lock(gGlobalMutex);
  if (--gGlobalUsers == 0) curl_global_cleanup();
}

/// How far an answer is read before a picture's size must have shown itself
/// (a JPEG may carry metadata before its frame header).
constexpr size_t kHeaderWindow = 256 * 1024;

// The state of one download. libcurl keeps pointers to this object and to errorText while the
// transfer runs, so it lives behind a unique_ptr and must not change its address.
struct Transfer {
  FetchRequest request;
  CURL* easy = nullptr;
  std::string body;
  std::string refused;  // why the write callback stopped the transfer
  bool sizeKnown = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

// libcurl calls this on the worker for each piece of the body. Returning anything but n aborts the
// transfer, and refused keeps the reason for Describe.
size_t OnBytes(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  long status = 0;
  curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status >= 300) {
    t->refused = "the server answered HTTP " + std::to_string(status);
    return 0;
  }
  const DownloadLimits& l = t->request.limits;
  // Checked before appending, so body never grows past maxBytes. The count is needed because a
  // server may not announce a length.
  if (t->body.size() + n > l.maxBytes) {
    t->refused = "the answer is longer than " + std::to_string(l.maxBytes) + " bytes";
    return 0;
  }
  t->body.append(data, n);
  // Once the size has been found, later pieces skip these checks and are just collected.
  if (!t->sizeKnown) {
    std::string why = CheckImageStart(t->body, l);
    if (!why.empty()) {
      t->refused = why;
      return 0;
    }
    int w = 0, h = 0;
    if (PeekImageSize(t->body, w, h)) {
      t->sizeKnown = true;
    } else if (t->body.size() > kHeaderWindow) {
      t->refused = "no picture size in the first " + std::to_string(kHeaderWindow) + " bytes";
      return 0;
    }
  }
  return n;
}

std::string Describe(CURLcode code, const Transfer& t) {
  // Our own reason comes first, because libcurl would report no more than a failed write.
  if (!t.refused.empty()) return t.refused;
  std::string text = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return "timed out: " + text;
    case CURLE_UNSUPPORTED_PROTOCOL: return "refused: " + text + " (only http and https are fetched)";
    case CURLE_TOO_MANY_REDIRECTS: return "refused: " + text;
    case CURLE_FILESIZE_EXCEEDED:
      return "refused: the answer is longer than " + std::to_string(t.request.limits.maxBytes) + " bytes";
    default: return text;
  }
}

class CurlImageFetcher final : public ImageFetcher {
 public:
  CurlImageFetcher() : ready_(AcquireCurl()) {
    // multi_ stays null when either step fails, and Start turns that into an error result.
    if (ready_) multi_ = curl_multi_init();
  }

  // The order matters: the flag is set under the lock, the wake-up ends the worker's poll, and
  // only after the join may the multi handle go, as the worker uses it until then. The global
  // release comes last.
  ~CurlImageFetcher() override {
    if (worker_.joinable()) {
      {
        std::lock_guard lock(mutex_);
        stop_ = true;
      }
      curl_multi_wakeup(multi_);
      worker_.join();
    }
    if (multi_) curl_multi_cleanup(multi_);
    if (ready_) ReleaseCurl();
  }

  const char* name() const override { return "libcurl"; }

  void Start(FetchRequest request) override {
    if (!multi_) {
      // The failure travels through the finished list like any other, so callers have one place to
      // look for results.
      FetchResult r;
      r.id = request.id;
      r.error = "libcurl could not be started";
      std::lock_guard lock(mutex_);
      finished_.push_back(std::move(r));
      return;
    }
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back(std::move(request));
    }
    // worker_ is not covered by the mutex, so calls to Start must not overlap each other or the
    // destructor.
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });  // started when first needed
    curl_multi_wakeup(multi_);
  }

  // Takes effect on the worker's next round. A request dropped there yields no result, but one
  // already finished is still delivered, so callers must cope with a late result for a cancelled
  // id.
  void Cancel(uint64_t id) override {
    if (!multi_) return;
    {
      std::lock_guard lock(mutex_);
      cancelled_.push_back(id);
    }
    curl_multi_wakeup(multi_);
  }

  // Appends to out without clearing it; results come in order of completion, not of request.
  void TakeFinished(std::vector<FetchResult>& out) override {
    std::lock_guard lock(mutex_);
    for (auto& r : finished_) out.push_back(std::move(r));
    finished_.clear();
  }

 private:
  // ---- worker thread from here on; only it touches the easy handles and the multi's transfers

  void Run() {
    std::deque<FetchRequest> waiting;
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    for (;;) {
      std::vector<uint64_t> cancels;
      {
        std::lock_guard lock(mutex_);
        if (stop_) break;
        for (auto& r : incoming_) waiting.push_back(std::move(r));
        incoming_.clear();
        // Swapping takes the whole list at once, so the cancelling itself runs without the lock.
        cancels.swap(cancelled_);
      }
      // Handled after the incoming requests were moved to waiting, so a request started and
      // cancelled within the same round is still caught.
      for (uint64_t id : cancels) {
        std::erase_if(waiting, [id](const FetchRequest& r) { return r.id == id; });
        for (auto it = active.begin(); it != active.end(); ++it)
          if (it->second->request.id == id) {
            Drop(it->first);
            active.erase(it);
            break;
          }
      }
      // The limit comes from the request at the front, and at least one transfer is allowed so
      // that a limit of 0 cannot stall the queue.
      while (!waiting.empty() && static_cast<int>(active.size()) < std::max(1, waiting.front().limits.maxActive)) {
        auto t = std::make_unique<Transfer>();
        t->request = std::move(waiting.front());
        waiting.pop_front();
        if (std::string why = Begin(*t); !why.empty()) {
          // A transfer that failed to begin never reaches active, so its handle is freed here.
          if (t->easy) curl_easy_cleanup(t->easy);
          Finish(*t, why);
          continue;
        }
        CURL* easy = t->easy;
        active.emplace(easy, std::move(t));
      }
      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      bool finishedSome = false;
      while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = active.find(msg->easy_handle);
        if (it == active.end()) continue;
        // Copied now because msg becomes invalid once the handle is removed from the multi.
        CURLcode code = msg->data.result;
        std::unique_ptr<Transfer> t = std::move(it->second);
        active.erase(it);
        curl_multi_remove_handle(multi_, t->easy);
        // Runs before the cleanup because it still reads the response code from the easy handle.
        Complete(*t, code);
        curl_easy_cleanup(t->easy);
        finishedSome = true;
      }
      // A finished transfer frees a place: start the next waiting one before sleeping.
      if (finishedSome && !waiting.empty()) continue;
      // Sleeps until a socket has something to do, a wake-up arrives or a second has passed. A
      // wake-up sent just before this call makes it return at once, so no request is left waiting.
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    // Transfers still running at shutdown end without a result, as do the waiting ones.
    for (auto& [easy, t] : active) Drop(easy);
    // Decoding may have left an error message that SDL keeps for this thread.
    SDL_TLSCleanup();
  }

  /// Sets up the easy handle; "" when it was added to the multi, else why not
  /// (the caller then frees the handle).
  std::string Begin(Transfer& t) {
    const DownloadLimits& l = t.request.limits;
    t.easy = curl_easy_init();
    if (!t.easy) return "libcurl could not make a transfer";
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    // Keeps libcurl from using signals for its timeouts, which does not suit a program with
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    // Only http and https, for the first address and every redirect.
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(e, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    // With maxRedirects at 0 or below a redirect is not followed, and its 3xx status is then
    // reported as an error.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, l.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, l.maxRedirects)));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(1, l.connectTimeoutMs)));
    // libcurl takes 0 to mean no time limit, so the smallest value passed is 1 ms.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1, l.totalTimeoutMs)));
    // Ends the transfer early when the announced length is too large; OnBytes counts what really
    // arrives.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(l.maxBytes));
    curl_easy_setopt(e, CURLOPT_USERAGENT, "HandClinic/1.0");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBytes);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    if (curl_easy_setopt(e, CURLOPT_URL, t.request.url.c_str()) != CURLE_OK) return "libcurl refuses the address";
    if (curl_multi_add_handle(multi_, e) != CURLM_OK) return "libcurl could not start the transfer";
    return {};
  }

  void Complete(Transfer& t, CURLcode code) {
    if (code != CURLE_OK) {
      long status = 0;
      curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
      Finish(t, Describe(code, t), status);
      return;
    }
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    // Needed besides the test in OnBytes, which is never called for an answer without a body, such
    // as an empty 404.
    if (status < 200 || status >= 300) {
      Finish(t, "the server answered HTTP " + std::to_string(status), status);
      return;
    }
    FetchResult r;
    r.id = t.request.id;
    r.httpStatus = status;
    std::string error;
    // Decoding happens before the lock is taken, so a large picture does not hold up TakeFinished
    // or Start.
    r.surface = DecodeDownloadedImage(t.body, t.request.limits, error);
    if (!r.surface) r.error = error;
    // Swapping with an empty string gives the memory back at once, whereas clear may keep the
    // capacity.
    std::string().swap(t.body);
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(r));
  }

  void Finish(Transfer& t, std::string error, long status = 0) {
    FetchResult r;
    r.id = t.request.id;
    r.error = std::move(error);
    r.httpStatus = status;
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(r));
  }

  // The handle must leave the multi before it is freed. The caller still has to erase its entry
  // from active.
  void Drop(CURL* easy) {
    if (!easy) return;
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);
  }

  bool ready_ = false;
  // Used by the worker while it runs; other threads only call curl_multi_wakeup on it, which
  // libcurl allows.
  CURLM* multi_ = nullptr;
  std::thread worker_;
  // Guards incoming_, cancelled_, finished_ and stop_.
  std::mutex mutex_;
  std::deque<FetchRequest> incoming_;
  std::vector<uint64_t> cancelled_;
  std::vector<FetchResult> finished_;
  bool stop_ = false;
};

}  // namespace

// Returns a fetcher even if libcurl failed to start; each Start then reports the error as a
// result.
std::unique_ptr<ImageFetcher> MakeCurlImageFetcher() { return std::make_unique<CurlImageFetcher>(); }

}  // namespace eng

#endif  // __EMSCRIPTEN__
