#pragma once
// Browser: what the web page gives the engine in the browser build, with
// native stand-ins so the same code runs (and is tested) everywhere.
//
//   main loop        the browser calls the frame once per animation frame
//   page messages    the page script sends (object, method, text); they are
//                    delivered by name at the start of the next frame
//   storage          the settings file lives in a folder the page keeps in the
//                    browser's storage; changed files are copied there after the
//                    frame that changed them and when the page is hidden
//   page visibility  hiding the page saves at once and pauses the game
//   touches          the page script forwards touch events once asked to
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

namespace Browser {

/// True in the browser build.
bool IsBrowserBuild();

/// Calls `frame` until it returns false. Natively a plain loop that returns
/// afterwards; in the browser once per animation frame, and it never returns
/// (the caller's stack stays as it is while the page runs).
void RunMainLoop(std::function<bool()> frame);

/// The folder the page keeps across visits; empty natively.
std::string PersistentFolder();

/// Copies the persistent folder to the browser's storage when a file in it
/// changed since the last copy (one copy at a time; a change during a copy
/// gets another one). Does nothing natively.
void SyncStorage();

/// Called when the page is hidden (true) or shown again (false).
void SetVisibilityHandler(std::function<void(bool hidden)> handler);
/// What the page calls on a visibility change (natively: tests).
void NotifyVisibility(bool hidden);

/// Asks the page script to forward touch events as page messages. False with
/// the reason when the page has no such script. Natively there is no page:
/// true, and tests post the messages themselves.
bool StartTouchForwarding(std::string& error);

}  // namespace Browser

/// Named messages from the web page: queued as they arrive (the page's event
/// handlers run between frames) and delivered at the start of the next frame
/// to every component of the named active object that has the method.
class PageBridge : public EngineSystem {
 public:
  PageBridge();
  ~PageBridge() override;

  /// The bridge of the current engine (null when none is installed).
  static PageBridge* Current();

  /// Queues one message. Past kMaxQueued the oldest waiting one is dropped with a log line.
  void Post(std::string object, std::string method, std::string argument);
  size_t queued() const;

  void OnHostMessages() override;

  static constexpr size_t kMaxQueued = 4096;

 private:
  struct Message {
    std::string object, method, argument;
  };
  mutable std::mutex mutex_;
  std::vector<Message> queue_;
  bool warnedFull_ = false;
};

}  // namespace eng
