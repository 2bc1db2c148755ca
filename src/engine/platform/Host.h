#pragma once
// The native host seam. The game calls the host by operation name with one
// string; the host answers later with messages (receiver object name +
// callback name + one string payload) that the HostBridge delivers on the
// main thread at the start of a frame, to every component of the receiver
// object that has a method of that name.
//
//   NativeHost   what a platform implements (desktop, scripted, Android)
//   HostTap      sees every call, its result and every delivered answer (recording)
//   HostBridge   the engine system: calls, the call record, the answer queue
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

class HostBridge;

/// Outcome of one host call; a failed call carries the reason.
struct HostResult {
  bool ok = true;
  std::string error;
  static HostResult Fail(std::string why) { return {false, std::move(why)}; }
};

/// One call made to the host, as recorded by the bridge.
struct HostCall {
  std::string operation;
  std::string argument;
  long long frame = 0;
  bool ok = true;
  std::string error;
};

/// One answer waiting for delivery.
struct HostMessage {
  std::string receiver;
  std::string callback;
  std::string payload;
};

/// A platform's host. Calls arrive on the main thread; answers go back through
/// bridge()->Post (any thread) or bridge()->DeliverNow (main thread only, may
/// be used from inside Call: the caller has parked its callback before calling).
class NativeHost {
 public:
  virtual ~NativeHost() = default;
  virtual const char* name() const = 0;
  /// Runs the operation; a failure is reported, never thrown (throwing is caught and logged).
  virtual HostResult Call(const std::string& operation, const std::string& argument) = 0;
  /// Once per frame on the main thread, before queued answers are delivered.
  virtual void Update() {}

 protected:
  HostBridge* bridge() const { return bridge_; }

 private:
  friend class HostBridge;
  HostBridge* bridge_ = nullptr;
};

/// Watches the bridge on the main thread, in the order things happen: a call,
/// the answers delivered while it runs (a host may answer from inside it), its
/// result. Answers delivered outside any call come at the start of a frame.
class HostTap {
 public:
  virtual ~HostTap() = default;
  virtual void OnCall(const std::string& operation, const std::string& argument) = 0;
  virtual void OnResult(const HostResult& result) = 0;
  virtual void OnDeliver(const HostMessage& message) = 0;
};

class HostBridge : public EngineSystem {
 public:
  HostBridge();
  ~HostBridge() override;

  /// The bridge of the current engine (null when none is installed).
  static HostBridge* Current();

  void SetHost(std::unique_ptr<NativeHost> host);
  NativeHost* host() const { return host_.get(); }
  /// Not owned; null removes it. It must outlive the bridge or be removed first.
  void SetTap(HostTap* tap) { tap_ = tap; }

  /// The object name the host addresses its answers to (scene data of the receiver).
  void SetReceiverName(std::string name) { receiverName_ = std::move(name); }
  const std::string& receiverName() const { return receiverName_; }

  /// Calls the host and records the call. With no host, or when the host
  /// fails or throws, the result says why (and a log line was written).
  HostResult Call(const std::string& operation, const std::string& argument);

  /// Queues an answer for the next delivery. Safe from any thread.
  void Post(std::string receiver, std::string callback, std::string payload);
  /// Queues an answer to receiverName().
  void Post(std::string callback, std::string payload);
  /// Delivers at once (main thread; re-entrant from inside a host call).
  /// Returns how many components handled it; 0 when the answer was dropped.
  int DeliverNow(const std::string& receiver, const std::string& callback, const std::string& payload);

  /// Every call so far (the most recent kMaxRecorded).
  const std::vector<HostCall>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  size_t queued() const;
  /// Takes the queued answers without delivering them.
  std::vector<HostMessage> TakeQueued();

  /// The host's frame work, then every answer queued before this point.
  void OnHostMessages() override;

  static constexpr size_t kMaxRecorded = 4096;

 private:
  std::unique_ptr<NativeHost> host_;
  HostTap* tap_ = nullptr;
  std::string receiverName_ = "ClientIdeMessage";
  std::vector<HostCall> calls_;
  mutable std::mutex mutex_;
  std::vector<HostMessage> queue_;
};

}  // namespace eng
