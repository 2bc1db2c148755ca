#include "android/Jvm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace hc::test {
namespace {

JavaVM* theVm = nullptr;
JNIEnv* theEnv = nullptr;
std::mutex outputMutex;
std::string output;

jint JNICALL PrintHook(FILE* stream, const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  char buffer[4096];
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  std::vfprintf(stream ? stream : stderr, format, copy);
  va_end(copy);
  if (n > 0) {
    std::lock_guard lock(outputMutex);
    output.append(buffer, std::min<size_t>(static_cast<size_t>(n), sizeof buffer - 1));
  }
  return n;
}

class JvmEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    std::vector<std::string> texts = {
        std::string("-Djava.class.path=") + HC_ANDROID_TEST_CLASSES,
        std::string("-Dstandin.filePaths=") + HC_SHARE_PATHS_XML,
        "-Xcheck:jni",  // JNI misuse, a pending exception ignored, local references over capacity
        "-Xmx320m",
        "-XX:+UseSerialGC",
    };
    std::vector<JavaVMOption> options;
    for (auto& t : texts) options.push_back({t.data(), nullptr});
    options.push_back({const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&PrintHook)});
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;
    void* env = nullptr;
    jint made = JNI_CreateJavaVM(&theVm, &env, &args);
    ASSERT_EQ(made, JNI_OK) << "the Java VM could not be made";
    theEnv = static_cast<JNIEnv*>(env);
    // As the app does before anything else, from one of its own classes (the
    // loader of the calling class owns the library): load the game's library,
    // which binds HostAnswers.post by its exported name. Here the library is
    // this executable, announced to the VM by JNI_OnLoad_handclinic below.
    jclass probe = theEnv->FindClass("com/handclinic/host/test/Probe");
    jmethodID load = probe ? theEnv->GetStaticMethodID(probe, "loadGameLibrary", "()V") : nullptr;
    if (load) theEnv->CallStaticVoidMethod(probe, load);
    Jvm::ExpectNoException("Probe.loadGameLibrary");
    theEnv->DeleteLocalRef(probe);
  }
  void TearDown() override {
    if (theVm) theVm->DestroyJavaVM();
    theVm = nullptr;
    theEnv = nullptr;
  }
};

[[maybe_unused]] auto* const registered = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

}  // namespace

// A library linked into the executable is "built in" for the VM when it has
// this entry; System.loadLibrary then finds native methods among the
// executable's exported symbols.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_handclinic(JavaVM*, void*) { return JNI_VERSION_1_8; }

JavaVM* Jvm::vm() { return theVm; }
JNIEnv* Jvm::env() { return theEnv; }

std::string Jvm::TakeOutput() {
  std::lock_guard lock(outputMutex);
  return std::exchange(output, {});
}

jclass Jvm::Class(const char* dotted) {
  std::string slashed(dotted);
  for (char& c : slashed)
    if (c == '.') c = '/';
  jclass c = theEnv->FindClass(slashed.c_str());
  ExpectNoException(dotted);
  return c;
}

jobject Jvm::New(const char* dotted) {
  jclass c = Class(dotted);
  if (!c) return nullptr;
  jmethodID init = theEnv->GetMethodID(c, "<init>", "()V");
  jobject o = init ? theEnv->NewObject(c, init) : nullptr;
  ExpectNoException(dotted);
  theEnv->DeleteLocalRef(c);
  return o;
}

jstring Jvm::Ascii(std::string_view text) {
  std::string s(text);
  return theEnv->NewStringUTF(s.c_str());
}

std::string Jvm::Read(jstring s) {
  if (!s) return "(null)";
  const jsize n = theEnv->GetStringLength(s);
  std::vector<jchar> units(static_cast<size_t>(n));
  theEnv->GetStringRegion(s, 0, n, units.data());
  std::string out;
  for (jchar u : units) {
    if (u >= 0x20 && u < 0x7F) {
      out += static_cast<char>(u);
    } else if (u == '\n') {
      out += '\n';
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\u%04x", u);
      out += hex;
    }
  }
  return out;
}

void Jvm::ExpectNoException(const char* where) {
  if (!theEnv->ExceptionCheck()) return;
  theEnv->ExceptionDescribe();  // prints and clears
  ADD_FAILURE() << "a Java exception at " << where;
}

LocalFrame::LocalFrame(int capacity) { EXPECT_EQ(Jvm::env()->PushLocalFrame(capacity), 0); }
LocalFrame::~LocalFrame() { Jvm::env()->PopLocalFrame(nullptr); }

}  // namespace hc::test
