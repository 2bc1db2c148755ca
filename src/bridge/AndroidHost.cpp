/*
 * Carries operations to the Java host and its answers back. Create checks the Java classes, binds
 * the native post method and remembers the calling thread; Call then runs the host's Java methods
 * on that thread. Answers travel the other way through one process-wide inbox guarded by a mutex:
 * post fills it and counts what it refuses, and Update empties it and passes the answers to the
 * bridge. The inbox belongs to no AndroidHost, so it outlives each of them.
 */
#include "bridge/AndroidHost.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "bridge/JavaText.h"
#include "engine/core/Log.h"

// The one native method of com.handclinic.host.HostAnswers. Exported under its
// JNI name so System.loadLibrary binds it; Create() also binds it explicitly,
// for a library the class loader did not load itself.
extern "C" JNIEXPORT jboolean JNICALL Java_com_handclinic_host_HostAnswers_post(JNIEnv* env, jclass, jstring receiver,
                                                                               jstring callback, jstring payload);

namespace hc {
namespace {

constexpr size_t kMaxNameBytes = 1024;  // receiver and callback names
constexpr const char* kMethodSignature = "(Ljava/lang/String;)V";
constexpr const char* kPostSignature = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z";

struct Answer {
  std::string receiver, callback, payload;
};

// Filled by Java threads, emptied by the host on the main thread. Never
// destroyed: a Java thread may still post while the process exits.
struct Inbox {
  std::mutex mutex;
  std::vector<Answer> answers;
  // Sum of the string sizes of the waiting answers. It must change together with the vector under
  // the mutex, or the limit check in post goes wrong.
  size_t bytes = 0;
  // Refusals since the last Update, which logs them and sets them back to zero.
  size_t refusedNoCallback = 0, refusedTooLarge = 0, refusedFull = 0;
};

// Initialisation of a function-local static is thread-safe, so the first caller may be any thread.
Inbox& TheInbox() {
  static Inbox* inbox = new Inbox;
  return *inbox;
}

// The two jni.h flavours declare AttachCurrentThread's out-parameter as void**
// (the JDK's) or JNIEnv** (Android's); this converts to whichever is asked for.
struct EnvOut {
  JNIEnv** env;
  operator void**() const { return reinterpret_cast<void**>(env); }
  operator JNIEnv**() const { return env; }
};

// A thread this code attached is detached when it ends (an attached thread
// that exits without detaching aborts on Android).
struct AttachedThread {
  // Stays null on threads that were already attached, so the destructor detaches only threads that
  // EnvFor attached itself.
  JavaVM* vm = nullptr;
  ~AttachedThread() {
    if (vm) vm->DetachCurrentThread();
  }
};
thread_local AttachedThread attachedThread;

// Asks for an existing environment first and attaches only when the answer is JNI_EDETACHED;
// another error, such as an unsupported JNI version, gives null. The thread-local is set only
// after a successful attach, so that a failed one is not followed by a detach.
JNIEnv* EnvFor(JavaVM* vm) {
  JNIEnv* env = nullptr;
  jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (got == JNI_OK) return env;
  if (got != JNI_EDETACHED || vm->AttachCurrentThread(EnvOut{&env}, nullptr) != JNI_OK) return nullptr;
  attachedThread.vm = vm;
  return env;
}

// Java text of at most `maxBytes` UTF-8 bytes; false when it is longer.
bool ReadJavaString(JNIEnv* env, jstring s, size_t maxBytes, std::string& out) {
  out.clear();
  // A null string reads as empty and succeeds: a null receiver then acts like an empty one, and a
  // null callback is refused later for having no name.
  if (!s) return true;
  const jsize units = env->GetStringLength(s);
  // Each UTF-16 unit is at least one UTF-8 byte: a longer string cannot fit.
  if (units < 0 || static_cast<size_t>(units) > maxBytes) return false;
  std::u16string text(static_cast<size_t>(units), u'\0');
  env->GetStringRegion(s, 0, units, reinterpret_cast<jchar*>(text.data()));
  out = JavaText::FromUtf16(text);
  // The length test above is only a lower bound. With a limit of 1024, 600 letters "é" pass it,
  // but become 1200 UTF-8 bytes and are refused here.
  return out.size() <= maxBytes;
}

// Clears the pending exception and says what it was, releasing what it made.
std::string DescribeAndClear(JNIEnv* env, jmethodID toString) {
  jthrowable thrown = env->ExceptionOccurred();
  // The exception is cleared before anything else, because JNI forbids most calls, toString among
  // them, while one is pending.
  env->ExceptionClear();
  if (!thrown) return "a Java exception";
  std::string text = "a Java exception";
  if (toString) {
    // toString is Java code and may throw too; that second exception is also cleared, so none is
    // left pending on return.
    auto description = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    if (env->ExceptionCheck()) {
      env->ExceptionClear();
      text = "a Java exception whose description failed";
    } else if (description) {
      // Only the start: a message may be a whole payload.
      const jsize units = std::min<jsize>(env->GetStringLength(description), 1024);
      std::u16string start(static_cast<size_t>(units), u'\0');
      env->GetStringRegion(description, 0, units, reinterpret_cast<jchar*>(start.data()));
      if (units > 0) text = eng::Log::Quote(JavaText::FromUtf16(start), 400);
    }
    if (description) env->DeleteLocalRef(description);
  }
  // The references are deleted one by one because Call also uses this function before it has
  // pushed a local frame.
  env->DeleteLocalRef(thrown);
  return text;
}

// Accepts only ASCII letters, digits, "_" and "$", with no leading digit: "iconNative" passes,
// "2x" and "a.b" do not. Plain ASCII can also go to GetMethodID as it is, since modified UTF-8
// encodes it the same way.
bool IsJavaMethodName(const std::string& name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
    if (!ok) return false;
  }
  return true;
}

// Class.forName(name, false, loader): the class as the host object's loader sees it.
jclass LoadClass(JNIEnv* env, jobject loader, const char* dottedName) {
  // On failure this returns null and leaves the Java exception pending for the caller to describe.
  // The local references it makes are left to the caller's frame. FindClass serves only for the
  // system class here: on a thread attached from native code it would not see the application's
  // classes.
  jclass classClass = env->FindClass("java/lang/Class");
  if (!classClass) return nullptr;
  jmethodID forName =
      env->GetStaticMethodID(classClass, "forName", "(Ljava/lang/String;ZLjava/lang/ClassLoader;)Ljava/lang/Class;");
  if (!forName) return nullptr;
  jstring name = env->NewStringUTF(dottedName);  // plain ASCII: modified UTF-8 is the same
  if (!name) return nullptr;
  // JNI_FALSE means the class is not initialised by this lookup, so its static initialisers do not
  // run yet.
  auto found = static_cast<jclass>(env->CallStaticObjectMethod(classClass, forName, name, JNI_FALSE, loader));
  return env->ExceptionCheck() ? nullptr : found;
}

}  // namespace

// Takes over both global references, which the destructor deletes, and fixes the constructing
// thread as the one Call accepts.
AndroidHost::AndroidHost(JavaVM* vm, jobject host, jclass hostClass, jmethodID toString)
    : vm_(vm), host_(host), hostClass_(hostClass), toString_(toString), mainThread_(std::this_thread::get_id()) {}

std::unique_ptr<AndroidHost> AndroidHost::Create(JavaVM* vm, jobject host, std::string& error) {
  error.clear();
  if (!vm || !host) {
    error = "no Java VM or no host object was handed over";
    return nullptr;
  }
  JNIEnv* env = EnvFor(vm);
  if (!env) {
    error = "this thread cannot be attached to the Java VM";
    return nullptr;
  }
  // Makes room for the local references of the lookups below; they are all released together by
  // the single PopLocalFrame at the end.
  if (env->PushLocalFrame(16) != 0) {
    error = "no room for local references: " + DescribeAndClear(env, nullptr);
    return nullptr;
  }
  std::unique_ptr<AndroidHost> made;
  jmethodID toString = nullptr;
  // Every JNI step below leaves a Java exception pending when it fails.
  auto failed = [&](const std::string& what) {
    error = env->ExceptionCheck() ? what + ": " + DescribeAndClear(env, toString) : what;
  };
  // The steps run in a lambda called on the spot, so that "return failed(...)" leaves only the
  // lambda and the frame is still popped.
  [&] {
    jclass objectClass = env->FindClass("java/lang/Object");
    // Looked up first so that later failures can be described with it. The id stays valid after
    // the frame is popped, since java.lang.Object is never unloaded.
    if (objectClass) toString = env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;");
    if (!toString) return failed("java.lang.Object.toString is not to be found");
    jclass hostClass = env->GetObjectClass(host);
    jclass classClass = env->FindClass("java/lang/Class");
    jmethodID getLoader =
        classClass ? env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;") : nullptr;
    if (!hostClass || !getLoader) return failed("the host object's class cannot be read");
    jobject loader = env->CallObjectMethod(hostClass, getLoader);
    if (env->ExceptionCheck()) return failed("the host object's class loader cannot be read");
    jclass operations = LoadClass(env, loader, kOperationsClass);
    if (!operations) return failed(std::string(kOperationsClass) + " is not to be found by the host's class loader");
    if (!env->IsInstanceOf(host, operations))
      return failed(std::string("the host object does not implement ") + kOperationsClass);
    jclass answers = LoadClass(env, loader, kAnswersClass);
    if (!answers) return failed(std::string(kAnswersClass) + " is not to be found by the host's class loader");
    JNINativeMethod post{};
    post.name = const_cast<char*>("post");
    post.signature = const_cast<char*>(kPostSignature);
    post.fnPtr = reinterpret_cast<void*>(&Java_com_handclinic_host_HostAnswers_post);
    if (env->RegisterNatives(answers, &post, 1) != 0)
      return failed(std::string("the native method ") + kAnswersClass + ".post cannot be bound");
    // The local references end with the frame, so the host needs global ones. The one on the class
    // also keeps it loaded, which the method ids cached in methods_ depend on.
    jobject hostRef = env->NewGlobalRef(host);
    auto classRef = static_cast<jclass>(env->NewGlobalRef(hostClass));
    // If only one of the two was made, it is deleted here, as no AndroidHost exists yet to own it.
    if (!hostRef || !classRef) {
      if (hostRef) env->DeleteGlobalRef(hostRef);
      if (classRef) env->DeleteGlobalRef(classRef);
      return failed("no room for global references");
    }
    made.reset(new AndroidHost(vm, hostRef, classRef, toString));
  }();
  env->PopLocalFrame(nullptr);
  return made;
}

AndroidHost::~AndroidHost() {
  if (JNIEnv* env = Env()) {
    env->DeleteGlobalRef(host_);
    env->DeleteGlobalRef(hostClass_);
  }
}

JNIEnv* AndroidHost::Env() const { return EnvFor(vm_); }

// The thread, name and size are checked before any JNI work, so a bad request never reaches Java.
// From then on each failure clears its Java exception and becomes a failed HostResult.
eng::HostResult AndroidHost::Call(const std::string& operation, const std::string& argument) {
  using eng::HostResult;
  if (std::this_thread::get_id() != mainThread_)
    return HostResult::Fail("host calls are made on the game's main thread; this one came from another thread");
  if (!IsJavaMethodName(operation)) return HostResult::Fail("the operation name is no Java method name");
  // The limit counts UTF-8 bytes and is inclusive: an argument of exactly 33554432 bytes still
  // passes.
  if (argument.size() > kMaxTextBytes) return HostResult::Fail("the argument is too long for the host");
  JNIEnv* env = Env();
  if (!env) return HostResult::Fail("the main thread cannot be attached to the Java VM");
  if (env->ExceptionCheck()) {
    // Someone else's JNI call left it; calling on with it pending is undefined.
    eng::Log::Warning("android host: a Java exception was left pending before \"", operation,
                      "\": ", DescribeAndClear(env, toString_), "; cleared");
  }
  if (env->PushLocalFrame(4) != 0)
    return HostResult::Fail("no room for the call's local references: " + DescribeAndClear(env, toString_));
  HostResult result;
  [&] {
    jmethodID method = nullptr;
    // Method ids are cached by operation name. A failed lookup is not stored, so the same unknown
    // operation is looked up again next time.
    if (auto known = methods_.find(operation); known != methods_.end()) {
      method = known->second;
    } else {
      method = env->GetMethodID(hostClass_, operation.c_str(), kMethodSignature);
      if (!method) {
        result = HostResult::Fail("the host has no method void " + operation +
                                  "(String): " + DescribeAndClear(env, toString_));
        return;
      }
      methods_.emplace(operation, method);
    }
    const std::u16string text = JavaText::ToUtf16(argument);
    jstring javaArgument = env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    if (!javaArgument) {
      result = HostResult::Fail("the argument cannot be made a Java string: " + DescribeAndClear(env, toString_));
      return;
    }
    env->CallVoidMethod(host_, method, javaArgument);
    // Changes the result only when the method threw; otherwise the default-constructed HostResult
    // is returned.
    if (env->ExceptionCheck()) result = HostResult::Fail("the host method threw " + DescribeAndClear(env, toString_));
  }();
  env->PopLocalFrame(nullptr);
  return result;
}

// Takes the whole queue by a swap, so posting threads are held up only briefly. Delivery happens
// after the lock is released: code reached from it may post again without a deadlock, and such an
// answer waits for the next Update.
void AndroidHost::Update() {
  Inbox& inbox = TheInbox();
  std::vector<Answer> answers;
  size_t noCallback, tooLarge, full;
  {
    std::lock_guard lock(inbox.mutex);
    answers.swap(inbox.answers);
    inbox.bytes = 0;
    noCallback = std::exchange(inbox.refusedNoCallback, 0);
    tooLarge = std::exchange(inbox.refusedTooLarge, 0);
    full = std::exchange(inbox.refusedFull, 0);
  }
  // Logged here, on the main thread: the Java threads only count.
  if (noCallback) eng::Log::Error("android host: ", noCallback, " answer(s) refused: no callback name");
  if (tooLarge)
    eng::Log::Error("android host: ", tooLarge, " answer(s) refused: a name over ", kMaxNameBytes,
                    " bytes or a payload over ", kMaxTextBytes, " bytes");
  if (full)
    eng::Log::Error("android host: ", full, " answer(s) refused: ", kMaxQueuedAnswers, " answers or ",
                    kMaxQueuedBytes, " bytes were already waiting");
  // Answers are handed over in the order they were queued. An empty receiver selects the Post
  // overload that takes only a callback and a payload.
  for (Answer& a : answers) {
    if (a.receiver.empty()) {
      bridge()->Post(std::move(a.callback), std::move(a.payload));
    } else {
      bridge()->Post(std::move(a.receiver), std::move(a.callback), std::move(a.payload));
    }
  }
}

size_t AndroidHost::Waiting() {
  Inbox& inbox = TheInbox();
  std::lock_guard lock(inbox.mutex);
  return inbox.answers.size();
}

}  // namespace hc

// Runs on the calling Java thread. True means that the answer was queued, not that it was
// delivered; false means that it was dropped and counted.
extern "C" JNIEXPORT jboolean JNICALL Java_com_handclinic_host_HostAnswers_post(JNIEnv* env, jclass, jstring receiver,
                                                                               jstring callback, jstring payload) {
  using namespace hc;
  Inbox& inbox = TheInbox();
  Answer a;
  // The strings are copied before the lock is taken, so a long payload does not block other
  // threads. Reading stops at the first string that is too long.
  const bool fits = ReadJavaString(env, receiver, kMaxNameBytes, a.receiver) &&
                    ReadJavaString(env, callback, kMaxNameBytes, a.callback) &&
                    ReadJavaString(env, payload, AndroidHost::kMaxTextBytes, a.payload);
  std::lock_guard lock(inbox.mutex);
  if (!fits) {
    ++inbox.refusedTooLarge;
    return JNI_FALSE;
  }
  if (a.callback.empty()) {
    ++inbox.refusedNoCallback;
    return JNI_FALSE;
  }
  const size_t size = a.receiver.size() + a.callback.size() + a.payload.size();
  // Exactly 65536 answers or 64 MiB may wait. Two answers with full 32 MiB payloads do not fit
  // together, because their callback names push the sum over the limit.
  if (inbox.answers.size() >= AndroidHost::kMaxQueuedAnswers || inbox.bytes + size > AndroidHost::kMaxQueuedBytes) {
    ++inbox.refusedFull;
    return JNI_FALSE;
  }
  inbox.bytes += size;
  inbox.answers.push_back(std::move(a));
  return JNI_TRUE;
}
