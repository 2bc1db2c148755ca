#pragma once
// AndroidHost: the host of the Android application, over JNI.
//
// Calls: each operation is a call of the host object's method of that name
// taking one java.lang.String and returning void (the object is usually the
// activity, implementing com.handclinic.host.HostOperations). Calls are made
// on the game's main thread, the one that created the host. Every local
// reference of a call is released (one local frame per call); a Java
// exception is cleared and reported as a failed HostResult, so the bridge's
// failed-call handling runs (a rewarded video is answered false).
//
// Answers: Java code on any thread calls the one native method
// com.handclinic.host.HostAnswers.post(receiver, callback, payload). It only
// copies the strings into a process-wide inbox (never into the engine, which
// may not exist yet or any more); Update(), on the main thread at the start of
// a frame, hands them to the HostBridge, which delivers them in that frame.
// Answers posted before a host exists wait in the inbox for the first one.
//
// Text crosses as UTF-16 (JavaText), never as JNI's modified UTF-8, so NULs
// and characters outside the BMP survive both ways.
#include <jni.h>

#include <memory>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/platform/Host.h"

namespace hc {

class AndroidHost : public eng::NativeHost {
 public:
  /// The Java names the game relies on.
  static constexpr const char* kOperationsClass = "com.handclinic.host.HostOperations";
  static constexpr const char* kAnswersClass = "com.handclinic.host.HostAnswers";
  /// Limits: one argument or answer payload, and all answers waiting at once.
  static constexpr size_t kMaxTextBytes = 32u << 20;
  static constexpr size_t kMaxQueuedBytes = 64u << 20;
  static constexpr size_t kMaxQueuedAnswers = 65536;

  /// Makes the host on the calling thread, which becomes the thread of every
  /// call. `host` (a local or global reference) must implement HostOperations;
  /// its class loader must see HostAnswers, whose native method is bound here.
  /// Null, with the reason in `error`, when that is not so.
  static std::unique_ptr<AndroidHost> Create(JavaVM* vm, jobject host, std::string& error);
  ~AndroidHost() override;
  AndroidHost(const AndroidHost&) = delete;
  AndroidHost& operator=(const AndroidHost&) = delete;

  const char* name() const override { return "android"; }
  eng::HostResult Call(const std::string& operation, const std::string& argument) override;
  /// Hands the answers posted since the last frame to the bridge.
  void Update() override;

  /// Answers waiting in the process-wide inbox (posted, not yet handed over).
  static size_t Waiting();

 private:
  AndroidHost(JavaVM* vm, jobject host, jclass hostClass, jmethodID toString);
  /// The calling thread's JNIEnv, attaching the thread if it was not (null if that fails).
  JNIEnv* Env() const;

  JavaVM* vm_;
  jobject host_;        // global reference
  jclass hostClass_;    // global reference
  jmethodID toString_;  // Object.toString, for describing exceptions
  std::thread::id mainThread_;
  std::unordered_map<std::string, jmethodID> methods_;
};

}  // namespace hc
