#pragma once
// The tests' Java VM: one per process (a VM cannot be made twice), created
// before the first test with the JNI invocation API and -Xcheck:jni, and
// destroyed after the last. Everything the VM prints passes through a hook,
// so a test can see the checker's warnings.
#include <jni.h>

#include <string>
#include <string_view>

namespace hc::test {

class Jvm {
 public:
  static JavaVM* vm();
  /// The main thread's environment (the thread that made the VM).
  static JNIEnv* env();
  /// What the VM printed since the last Take.
  static std::string TakeOutput();

  /// A class of the test class path by its dotted name (a local reference).
  static jclass Class(const char* dotted);
  /// A new object of a test class made with its no-argument constructor (a local reference).
  static jobject New(const char* dotted);
  /// Plain ASCII text as a Java string (modified UTF-8 is the same for it).
  static jstring Ascii(std::string_view text);
  /// A Java string read as UTF-16 units and shown as plain ASCII ("\u75c5" for others).
  static std::string Read(jstring s);
  /// Fails the current test with the description when a Java exception is pending, and clears it.
  static void ExpectNoException(const char* where);
};

/// Pushes a local frame for the scope, so test code leaves no local reference behind.
class LocalFrame {
 public:
  explicit LocalFrame(int capacity = 16);
  ~LocalFrame();
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;
};

}  // namespace hc::test
