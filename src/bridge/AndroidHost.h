#pragma once
// AndroidHost: the host of the Android application (declaration only; the
// JNI side comes later). Call() looks up the activity's public method named
// after the operation and calls it with one java.lang.String, releasing every
// local reference also when the call throws (the pending Java exception is
// cleared and reported as a failed HostResult). The activity answers by
// calling a native method (receiver, callback, payload) on its own threads;
// that method only does HostBridge::Post, which is thread-safe, and the
// answers are delivered on the game's main thread at the next frame.
#ifdef __ANDROID__
#include <jni.h>

#include "engine/platform/Host.h"

namespace hc {

class AndroidHost : public eng::NativeHost {
 public:
  AndroidHost(JavaVM* vm, jobject activity);
  ~AndroidHost() override;
  const char* name() const override { return "android"; }
  eng::HostResult Call(const std::string& operation, const std::string& argument) override;

 private:
  JavaVM* vm_;
  jobject activity_;  // global reference
};

}  // namespace hc
#endif
