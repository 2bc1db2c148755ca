/*
 * Carries calls from the game to the installed host and brings the host's answers back to scene
 * objects. Call runs the host at once and records the outcome, while Post only appends to a queue
 * under the mutex. OnHostMessages empties that queue and passes each message to DeliverNow, which
 * looks the receiver up by name.
 */
#include "engine/platform/Host.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

HostBridge::HostBridge() = default;
HostBridge::~HostBridge() = default;

HostBridge* HostBridge::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<HostBridge>() : nullptr;
}

void HostBridge::SetHost(std::unique_ptr<NativeHost> host) {
  // The old host loses its back pointer before it is destroyed, so its destructor sees a null
  // bridge(); a new host has none until its constructor is done.
  if (host_) host_->bridge_ = nullptr;
  host_ = std::move(host);
  if (host_) host_->bridge_ = this;
}

HostResult HostBridge::Call(const std::string& operation, const std::string& argument) {
  HostResult r;
  if (tap_) tap_->OnCall(operation, argument);
  if (!host_) {
    r = HostResult::Fail("no host is installed");
  } else {
    // Exceptions become failed results, so the record, the tap and the log below still get their
    // entry.
    try {
      r = host_->Call(operation, argument);
    } catch (const std::exception& e) {
      r = HostResult::Fail(std::string("the host threw: ") + e.what());
    } catch (...) {
      r = HostResult::Fail("the host threw an unknown error");
    }
  }
  // Drops the oldest half in one go, so the shift is rare: at 4096 entries 2048 stay, and the new
  // call makes 2049.
  if (calls_.size() >= kMaxRecorded) calls_.erase(calls_.begin(), calls_.begin() + kMaxRecorded / 2);
  calls_.push_back({operation, argument, Time::frameCount(), r.ok, r.error});
  if (tap_) tap_->OnResult(r);
  if (!r.ok) Log::Error("host call \"", operation, "\" (\"", argument, "\") failed: ", r.error);
  return r;
}

void HostBridge::Post(std::string receiver, std::string callback, std::string payload) {
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.push_back({std::move(receiver), std::move(callback), std::move(payload)});
}

void HostBridge::Post(std::string callback, std::string payload) {
  Post(receiverName_, std::move(callback), std::move(payload));
}

size_t HostBridge::queued() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size();
}

std::vector<HostMessage> HostBridge::TakeQueued() {
  std::vector<HostMessage> out;
  std::lock_guard<std::mutex> lock(mutex_);
  // The swap keeps the lock short, and delivery then runs without it, so a callback may call Post
  // without deadlock.
  out.swap(queue_);
  return out;
}

int HostBridge::DeliverNow(const std::string& receiver, const std::string& callback, const std::string& payload) {
  // The tap is told before the lookup, so it also sees answers that end up dropped.
  if (tap_) tap_->OnDeliver({receiver, callback, payload});
  Engine* e = Engine::Current();
  SceneObject* target = e ? e->Find(receiver) : nullptr;
  if (!target) {
    Log::Warning("host answer ", callback, " dropped: no active object \"", receiver, "\" to receive it");
    return 0;
  }
  int handled = target->SendMessage(callback, payload);
  if (handled == 0) Log::Warning("host answer ", callback, " dropped: no component of \"", receiver, "\" handles it");
  return handled;
}

void HostBridge::OnHostMessages() {
  // The host updates first, so answers it posts here still go out in this frame.
  if (host_) host_->Update();
  std::vector<HostMessage> batch = TakeQueued();
  // Answers posted while these run (a callback asking the host again) wait for the next frame.
  for (auto& m : batch) DeliverNow(m.receiver, m.callback, m.payload);
}

}  // namespace eng
