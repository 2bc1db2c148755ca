/*
 * Runs the Android host bridge against real Java test classes in the process's own VM. Calls go
 * from the bridge through AndroidHost to a Java object, which records them or throws. Answers come
 * back from Java threads into a queue that is shared by the process, and a frame step hands them
 * to callbacks parked on the receiver. Most tests therefore follow one order: install a host, park
 * a callback or make a call, wait for the posts, step, then check.
 */
#include "bridge/AndroidHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <thread>

#include "android/Jvm.h"
#include "bridge/BridgeFixture.h"
#include "bridge/ClientIdeSystem.h"
#include "engine/core/Log.h"

namespace hc::test {
namespace {

using Sys = ClientIdeSystem;

// Every operation the game sends, then the catalogue's names that no game code sends.
const std::vector<std::string> kSent = {
    "ADShowNative",       "TestADShowNative",   "TestADInterstitial", "showIconNavtive",    "ADShowVideo",
    "TestADShowVideo",    "reportAdShow",       "reportAdClick",      "startDownload",      "reportAdclose",
    "icon_reportAdShow",  "icon_reportAdClick", "icon_startDownload", "icon_reportAdclose", "onChannelInfo",
    "CustomizeImg",       "YinSiZhengCeVal",    "ADShowAlert",        "onInstallShortcut",  "onHasShortcutInstalled",
    "isStartupByShortcut", "ADShowQuit",        "onLogout",           "YinSiZhengCe",       "ADShowMoreExciting",
    "onShowSideCardView", "onVibrateLong",      "onVibrateShort",     "onReady",            "onEnterGame",
    "ShareScreenshot"};
const std::vector<std::string> kCatalogueOnly = {
    "ADInterstitial", "ADShowNativeNt", "showBanner", "hideBanner", "getAdInfo", "ADHideNative",
    "ADShowTost",     "onAbPath",       "onReqOperate", "onInit",  "PlayMusic", "PlaySound",
    "OpenMusic",      "OpenSound",      "StopMusic",  "StopSound", "PauseMusic", "PauseSound"};

// The static methods of kRecording also serve while kThrowing is installed, so its worker and its
// argument tracking work with either host.
constexpr const char* kRecording = "com.handclinic.host.test.RecordingHost";
constexpr const char* kThrowing = "com.handclinic.host.test.ThrowingHost";
constexpr const char* kProbe = "com.handclinic.host.test.Probe";

// Empty text gives an empty list and a closing newline adds no entry: "a\nb\n" gives two lines.
// Checks that no call was made rely on this.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// A test begins with the fixture's scripted host and changes to a Java one by calling Install.
class AndroidHostTest : public BridgeFixture {
 public:
  void SetUp() override {
    BridgeFixture::SetUp();
    // A fatal check, since every JNI call below would go through a null environment if the VM had
    // not been made.
    ASSERT_NE(Jvm::env(), nullptr);
    env = Jvm::env();
  }
  void TearDown() override {
    if (android) {
      // Answers still on their way belong to this test, not the next one.
      DrainWorker();
      Step();
    }
    // The fixture goes down before the output is read, so warnings printed during its teardown
    // count too.
    BridgeFixture::TearDown();
    // -Xcheck:jni reports misuse (an exception left pending, too many local references) as warnings.
    std::string said = Jvm::TakeOutput();
    EXPECT_EQ(said.find("WARNING"), std::string::npos) << said;
  }

  // Replaces the bridge's host with one around a new Java object and returns a pointer to it for
  // direct calls.
  AndroidHost* Install(const char* javaClass = kRecording) {
    // The local reference to the Java object ends with this frame, so the host has to hold a
    // reference of its own to be callable afterwards.
    LocalFrame frame;
    jobject object = Jvm::New(javaClass);
    std::string error;
    auto made = AndroidHost::Create(Jvm::vm(), object, error);
    EXPECT_TRUE(made) << error;
    // Taken before the move below, which leaves made empty.
    android = made.get();
    bridge->SetHost(std::move(made));
    // The Java record is static and outlives a test, so older entries are dropped here.
    TakeCalls();
    return android;
  }

  /// Calls a static method of a test class taking and returning what `signature` says.
  template <class... A>
  jvalue Static(const char* dotted, const char* method, const char* signature, A... args) {
    jclass c = Jvm::Class(dotted);
    jmethodID m = env->GetStaticMethodID(c, method, signature);
    jvalue result{};
    std::string sig(signature);
    char kind = sig[sig.find(')') + 1];
    if (kind == 'V') env->CallStaticVoidMethod(c, m, args...);
    if (kind == 'Z') result.z = env->CallStaticBooleanMethod(c, m, args...);
    if (kind == 'I') result.i = env->CallStaticIntMethod(c, m, args...);
    // The object returned is a local reference, so a caller has to read it before its own
    // LocalFrame ends.
    if (kind == 'L') result.l = env->CallStaticObjectMethod(c, m, args...);
    Jvm::ExpectNoException(method);
    env->DeleteLocalRef(c);
    return result;
  }
  std::string StaticString(const char* dotted, const char* method) {
    LocalFrame frame;
    return Jvm::Read(static_cast<jstring>(Static(dotted, method, "()Ljava/lang/String;").l));
  }
  /// The host's calls since the last take, "operation|method|code points|thread".
  std::vector<std::string> TakeCalls() { return Lines(StaticString(kRecording, "takeCalls")); }
  void DrainWorker() { Static(kRecording, "drainWorker", "()V"); }
  // Posts one answer from a Java thread and tells whether it was accepted, not whether it was
  // delivered. A null receiver or callback is passed on as a Java null. The payload belongs to the
  // caller's frame.
  bool PostFromThread(const char* receiver, const char* callback, jstring payload) {
    LocalFrame frame;
    jstring r = receiver ? Jvm::Ascii(receiver) : nullptr;
    jstring c = callback ? Jvm::Ascii(callback) : nullptr;
    return Static(kProbe, "postFromThread", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z", r, c, payload)
        .z;
  }

  JNIEnv* env = nullptr;
  // Borrowed: the bridge owns the host. Null until Install, which is how TearDown knows whether
  // there is a worker to drain.
  AndroidHost* android = nullptr;
};

// Gives the form in which the Java side records arguments: "AD" becomes "U+0041 U+0044". One byte
// is one code point only in ASCII, so other characters are appended by hand.
std::string CodePointsOfAscii(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%sU+%04X", out.empty() ? "" : " ", c);
    out += buf;
  }
  return out;
}

TEST_F(AndroidHostTest, EveryOperationReachesTheJavaMethodOfItsNameWithItsArgument) {
  std::vector<std::string> all = kSent;
  all.insert(all.end(), kCatalogueOnly.begin(), kCatalogueOnly.end());
  std::vector<std::string> sorted = all;
  // Sorted in a copy, because the Java side's names are compared as one sorted, comma-separated
  // string.
  std::sort(sorted.begin(), sorted.end());
  std::string joined;
  for (const auto& n : sorted) joined += (joined.empty() ? "" : ",") + n;
  EXPECT_EQ(StaticString(kProbe, "operationNames"), joined) << "the Java interface and the game's names differ";

  Install();
  for (const std::string& op : all) {
    SCOPED_TRACE(op);
    // The argument carries the name and a Chinese character, so a mixed-up call shows.
    eng::HostResult r = bridge->Call(op, op + " 病");
    EXPECT_TRUE(r.ok) << r.error;
    auto calls = TakeCalls();
    // Fatal, because calls[0] does not exist if nothing was recorded.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], op + "|" + op + "|" + CodePointsOfAscii(op + " ") + " U+75C5|main");
  }
}

TEST_F(AndroidHostTest, AnswersFromAJavaThreadArriveAtTheNextFrameOnTheMainThread) {
  Install();
  const auto mainThread = std::this_thread::get_id();
  struct Got {
    std::string what;
    std::thread::id thread;
    long long frame;
  };
  std::vector<Got> got;
  // Notes the thread and frame at the moment of delivery, so the checks below can tell a callback
  // run directly on the Java worker from one run in a frame.
  auto note = [&](std::string what) { got.push_back({std::move(what), std::this_thread::get_id(), engine->frame()}); };

  Sys::Control("ADShowVideo", "Coins", true, [&](bool ok) { note(ok ? "video ok" : "video failed"); });
  Sys::Control("onChannelInfo", [&](const ChannelObj& c) { note("channel " + std::string(ToString(c.initChannel()))); });
  Sys::Control("CustomizeImg", 2, [&](Picture p) { note(p ? "picture" : "no picture"); });
  Sys::Control("YinSiZhengCeVal", [&](const std::string& text) { note("privacy " + text); });
  Sys::Control("onInstallShortcut", [&](bool made) { note(made ? "shortcut" : "no shortcut"); });
  EXPECT_EQ(TakeCalls().size(), 5u);
  DrainWorker();  // the reference host's worker thread has posted all five
  EXPECT_EQ(AndroidHost::Waiting(), 5u);
  EXPECT_TRUE(got.empty()) << "nothing is delivered between frames";

  const long long before = engine->frame();
  Step();
  ASSERT_EQ(got.size(), 5u);
  // The order matters as well as the values: answers arrive in the order in which the requests
  // were made.
  const char* expected[] = {"video ok", "channel Null", "no picture", "privacy -1", "no shortcut"};
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].what, expected[i]);
    EXPECT_EQ(got[i].thread, mainThread);
    EXPECT_EQ(got[i].frame, before + 1);
  }
  // An answer uses up its callback, so nothing may stay parked once all five have arrived.
  EXPECT_FALSE(receiver->Action);
  EXPECT_TRUE(receiver->ActionCh.empty() && receiver->ActionIMG.empty() && receiver->ActionBool.empty());

  // Posted by name to the receiver object, and from many threads at once: each arrives once.
  std::string text;
  // Parks a callback directly, so the post can be tested without a host call that would produce an
  // answer of its own.
  receiver->ParkString([&](const std::string& t) { text = t; });
  {
    LocalFrame frame;
    EXPECT_TRUE(PostFromThread("ClientIdeMessage", "callYSVal", Jvm::Ascii("the policy")));
  }
  // One callback for each post below, 3 threads with 100 each. A lost answer would leave a
  // callback parked and fewer than 300 notes.
  for (int i = 0; i < 300; ++i) receiver->ParkBool([&](bool b) { note(b ? "yes" : "no"); });
  got.clear();
  LocalFrame frame;
  EXPECT_EQ(Static(kProbe, "postMany", "(II)I", 3, 100).i, 300);
  EXPECT_TRUE(text.empty());
  Step();
  EXPECT_EQ(text, "the policy");
  EXPECT_EQ(got.size(), 300u);
  EXPECT_TRUE(std::all_of(got.begin(), got.end(), [&](const Got& g) { return g.what == "yes" && g.thread == mainThread; }));
  EXPECT_TRUE(receiver->ActionBool.empty());
}

TEST_F(AndroidHostTest, AnswersPostedBeforeThereIsAHostWaitForTheFirstOne) {
  std::string text;
  Sys::Control("YinSiZhengCeVal", [&](const std::string& t) { text = t; });  // the scripted host never answers
  {
    LocalFrame frame;
    EXPECT_TRUE(PostFromThread(nullptr, "callYSVal", Jvm::Ascii("early")));
  }
  // A step without a Java host must leave the early answer in the queue; dropping it here would
  // make the last check fail.
  Step();
  EXPECT_TRUE(text.empty());
  Install();
  Step();
  EXPECT_EQ(text, "early");
}

TEST_F(AndroidHostTest, AJavaExceptionFailsTheCallAndTakesItsCallbackBack) {
  Install(kThrowing);
  std::vector<std::string> got;
  Sys::Control("ADShowVideo", "Coins", false, [&](bool ok) { got.push_back(ok ? "reward" : "no reward"); });
  EXPECT_EQ(got, std::vector<std::string>{"no reward"}) << "a failed call answers the video at once";
  EXPECT_FALSE(receiver->Action);
  ASSERT_FALSE(bridge->calls().empty());
  EXPECT_FALSE(bridge->calls().back().ok);
  // The error has to carry the Java class name and message, since that text is what the call log
  // keeps.
  EXPECT_NE(bridge->calls().back().error.find("java.lang.IllegalStateException: no video for Coins"), std::string::npos)
      << bridge->calls().back().error;
  // The host queued a reward before it threw; with no video waiting it changes nothing.
  DrainWorker();
  Step();
  EXPECT_EQ(got.size(), 1u);

  struct Case {
    std::string operation, error;
  };
  // The first four cases fail in Java: a throw whose own description throws too, an Error rather
  // than an Exception, a message with Chinese text, and a missing method. The last three contain a
  // blank, are empty or start with a digit, so they cannot be Java identifiers and get an error of
  // their own.
  const Case cases[] = {
      {"TestADShowVideo", "a Java exception whose description failed"},
      {"onChannelInfo", "java.lang.StackOverflowError: deep"},
      {"CustomizeImg", "java.lang.RuntimeException: 图片 7 不在"},
      {"noSuchOperation", "the host has no method void noSuchOperation(String): \"java.lang.NoSuchMethodError"},
      {"AD Show", "no Java method name"},
      {"", "no Java method name"},
      {"9lives", "no Java method name"},
  };
  eng::HostResult longOne = bridge->Call("ADShowAlert", "long");
  EXPECT_NE(longOne.error.find("java.lang.IllegalArgumentException: zzzz"), std::string::npos) << longOne.error;
  EXPECT_LT(longOne.error.size(), 600u) << "a long message is cut for the log";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    eng::HostResult r = bridge->Call(c.operation, "7");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    // An exception left pending would make the next JNI call invalid, so each failure has to clear
    // its own.
    EXPECT_FALSE(env->ExceptionCheck());
  }
  // Had these failed requests left their callbacks parked, a later answer would go to the wrong
  // one.
  Sys::Control("onChannelInfo", [&](const ChannelObj&) { got.push_back("channel"); });
  Sys::Control("CustomizeImg", 1, [&](Picture) { got.push_back("picture"); });
  EXPECT_TRUE(receiver->ActionCh.empty() && receiver->ActionIMG.empty()) << "no callback is left parked";
  EXPECT_TRUE(bridge->Call("ADShowAlert", "still here").ok) << "the host works on after a throw";
}

TEST_F(AndroidHostTest, ChineseTextNulsAndCharactersOutsideTheBmpSurviveBothWays) {
  Install();
  using namespace std::string_literals;
  struct ToJava {
    std::string text, codePoints;
  };
  // The s suffix keeps text after a NUL. Among the broken inputs, FF and C0 give one U+FFFD each,
  // while E6 89, the start of a three-byte character cut short, gives a single one for both bytes.
  // In ED A0 80 each byte is replaced separately.
  const ToJava toJava[] = {
      {"隐私政策", "U+9690 U+79C1 U+653F U+7B56"},
      {"a\0b"s, "U+0061 U+0000 U+0062"},
      {"\0"s, "U+0000"},
      {"手🧤😀", "U+624B U+1F9E4 U+1F600"},
      {"", ""},
      {"bad \xFF\xC0 tail \xE6\x89", "U+0062 U+0061 U+0064 U+0020 U+FFFD U+FFFD U+0020 U+0074 U+0061 U+0069 U+006C "
                                     "U+0020 U+FFFD"},
      {"\xED\xA0\x80", "U+FFFD U+FFFD U+FFFD"},  // an encoded surrogate is no character
  };
  for (const ToJava& c : toJava) {
    SCOPED_TRACE(c.codePoints);
    EXPECT_TRUE(bridge->Call("ADShowAlert", c.text).ok);
    auto calls = TakeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "ADShowAlert|ADShowAlert|" + c.codePoints + "|main");
  }

  struct FromJava {
    std::u16string units;
    std::string utf8;
  };
  // D83E and DD1D would form one character if they were adjacent; the text between them leaves
  // each unpaired, and each becomes U+FFFD, the bytes EF BF BD.
  const FromJava fromJava[] = {
      {u"病人的手", "病人的手"},
      {u"x\0y\0"s, "x\0y\0"s},
      {u"\U0001F9E4 glove", "🧤 glove"},
      {u"\xD83E lone \xDD1D"s, "\xEF\xBF\xBD lone \xEF\xBF\xBD"},  // unpaired surrogates
  };
  for (const FromJava& c : fromJava) {
    SCOPED_TRACE(c.utf8);
    // A starting value that no case expects, so an answer that never arrives cannot pass.
    std::string got = "(none)";
    receiver->ParkString([&](const std::string& t) { got = t; });  // as a privacy-text request would
    LocalFrame frame;
    // Built from UTF-16 units and a length, as NewStringUTF would stop at the first NUL and
    // expects modified UTF-8.
    jstring payload = env->NewString(reinterpret_cast<const jchar*>(c.units.data()), static_cast<jsize>(c.units.size()));
    EXPECT_TRUE(PostFromThread(nullptr, "callYSVal", payload));
    Step();
    EXPECT_EQ(got, c.utf8);
  }
}

TEST_F(AndroidHostTest, TenThousandCallsAndAnswersLeaveNoLocalReferenceBehind) {
  Install(kThrowing);
  Static(kRecording, "trackArguments", "()V");
  int failed = 0;
  for (int i = 0; i < 10000; ++i) {
    // Plain calls, calls that throw, and calls of a method the host lacks: each path releases what it made.
    const char* op = i % 10 == 3 ? "CustomizeImg" : i % 100 == 7 ? "noSuchOperation" : "ADShowAlert";
    if (!bridge->Call(op, "Text " + std::to_string(i) + " 文字").ok) ++failed;
  }
  // Of 10000 calls, 1000 have i ending in 3 and throw, and 100 have i ending in 07 and name a
  // missing method. The two sets do not overlap, so 1100 fail and 8900 reach a method that keeps
  // track of its argument.
  EXPECT_EQ(failed, 1100);
  {
    LocalFrame frame;
    EXPECT_EQ(Static(kProbe, "postMany", "(II)I", 4, 2500).i, 10000);
  }
  Step();
  // A leaked local reference would keep its argument string reachable for as long as the thread lives.
  EXPECT_EQ(Static(kRecording, "trackedArguments", "()I").i, 8900);
  EXPECT_EQ(Static(kRecording, "liveArguments", "()I").i, 0);
  // And -Xcheck:jni would have warned of more live local references than the frame's capacity (TearDown).
}

TEST_F(AndroidHostTest, CreateRefusesAHostItCannotUseAndCallsComeFromTheMainThreadOnly) {
  std::string error;
  EXPECT_FALSE(AndroidHost::Create(Jvm::vm(), nullptr, error));
  EXPECT_NE(error.find("no host object"), std::string::npos) << error;
  {
    LocalFrame frame;
    EXPECT_FALSE(AndroidHost::Create(Jvm::vm(), Jvm::New("com.handclinic.host.test.NotAHost"), error));
    // Compared whole, so the text of the earlier refusal must have been replaced and not added to.
    EXPECT_EQ(error, "the host object does not implement com.handclinic.host.HostOperations");
  }
  Install();
  eng::HostResult fromOther;
  // Goes to the host directly instead of through the bridge. The join comes before fromOther is
  // read, so the two threads never touch it together.
  std::thread([&] { fromOther = android->Call("ADShowAlert", "from another thread"); }).join();
  EXPECT_FALSE(fromOther.ok);
  EXPECT_NE(fromOther.error.find("main thread"), std::string::npos) << fromOther.error;
  // Nothing recorded means the call was refused before it reached Java.
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(AndroidHostTest, AnswersWithoutACallbackOrTooLargeAreRefusedAndLogged) {
  Install();
  eng::LogCapture log;
  // Larger than the default, since the strings made across the whole test stay in this one frame.
  LocalFrame frame(32);
  EXPECT_FALSE(PostFromThread(nullptr, nullptr, Jvm::Ascii("no name")));
  EXPECT_FALSE(PostFromThread(nullptr, "", Jvm::Ascii("empty name")));
  EXPECT_FALSE(PostFromThread(std::string(2000, 'r').c_str(), "callMsg", Jvm::Ascii("long receiver")));
  EXPECT_FALSE(Static(kProbe, "postLong", "(I)Z", static_cast<jint>(AndroidHost::kMaxTextBytes + 1)).z);
  // Two large answers fit; a third would pass the limit of what may wait at once.
  const jint large = static_cast<jint>(AndroidHost::kMaxQueuedBytes / 2 - 1024);
  // Two of these come to 2048 bytes less than kMaxQueuedBytes, so both fit and a third does not.
  EXPECT_TRUE(Static(kProbe, "postLong", "(I)Z", large).z);
  EXPECT_TRUE(Static(kProbe, "postLong", "(I)Z", large).z);
  EXPECT_FALSE(Static(kProbe, "postLong", "(I)Z", large).z);
  EXPECT_EQ(AndroidHost::Waiting(), 2u);
  std::string text;
  // Only one callback is parked for the two waiting answers, so text holds a single payload.
  receiver->ParkString([&](const std::string& t) { text = t; });
  Step();
  EXPECT_EQ(text.size(), static_cast<size_t>(large));
  // Refusals are counted by reason: the null and the empty name make 2, the long receiver and the
  // oversized payload make 2, and the third large answer makes 1.
  EXPECT_TRUE(log.Contains("2 answer(s) refused: no callback name")) << log.text();
  EXPECT_TRUE(log.Contains("2 answer(s) refused: a name over 1024 bytes or a payload over")) << log.text();
  EXPECT_TRUE(log.Contains("1 answer(s) refused: 65536 answers or 67108864 bytes were already waiting")) << log.text();
  // The limits hold per frame: the next answer goes through.
  receiver->ParkString([&](const std::string& t) { text = t; });
  EXPECT_TRUE(PostFromThread(nullptr, "callYSVal", Jvm::Ascii("fine")));
  Step();
  EXPECT_EQ(text, "fine");
}

}  // namespace
}  // namespace hc::test
