/*
 * Checks the sending side: which operation and argument each Control overload hands to the host,
 * and in which receiver slot it leaves the callback. A table covers the overloads one by one
 * against a silent host, so a parked callback stays where it can be counted. The remaining tests
 * cover refused audio codes, requests made while no receiver exists, and a host that answers from
 * inside the call, which works only if parking comes before calling.
 */
#include "bridge/ClientIdeSystem.h"

#include <gtest/gtest.h>

#include <functional>

#include "bridge/BridgeFixture.h"
#include "bridge/ClientIde.h"
#include "engine/core/Log.h"

namespace hc::test {
namespace {

using Sys = ClientIdeSystem;

// Adds a compact view of the receiver's slots, so that one comparison shows both that the right
// slot was filled and that the others were left alone.
class ClientIdeSystemTest : public BridgeFixture {
 protected:
  /// Slot sizes as one string, e.g. "A1 I0 C0 R0 B0 S0".
  std::string Slots() const {
    // Action and ActionString hold at most one callback, so they are shown as 0 or 1; the four
    // between them are queues and show their length.
    auto n = [](bool b) { return b ? "1" : "0"; };
    return std::string("A") + n(receiver->Action.has_value()) + " I" + std::to_string(receiver->ActionIMG.size()) +
           " C" + std::to_string(receiver->ActionCh.size()) + " R" + std::to_string(receiver->ActionRpkAd.size()) +
           " B" + std::to_string(receiver->ActionBool.size()) + " S" + n(receiver->ActionString.has_value());
  }
};

// The callback's type picks the slot, and a true test flag puts "Test" before the operation name:
// "ADShowVideo" with true is sent as "TestADShowVideo". The same name with false, or without a
// flag, is sent unchanged.
TEST_F(ClientIdeSystemTest, EachEntryCallsTheRightOperationAndParksInTheRightSlot) {
  // Callbacks that do nothing. The host never answers here, so just their parameter types count:
  // they select the overload, and with it the slot.
  auto b = [](bool) {};
  auto ch = [](const ChannelObj&) {};
  auto pic = [](Picture) {};
  auto str = [](const std::string&) {};
  auto rpk = [](const RpkADInfo&) {};
  struct Case {
    const char* what;
    std::function<void()> call;
    std::string sent;   // "operation|argument"
    // In the form of Slots(). A request that expects no answer leaves the slots at zero, and so
    // does ADShowNative when it is given a callback.
    std::string slots;  // after the call
    // A part of the line the entry writes, in some rows with its colour tag. Empty for the audio
    // entries, whose argument joins its parts with "_": a bare PlayMusic is sent as "_true_0_0".
    std::string line;   // the entry's log line
  };
  const std::vector<Case> cases = {
      {"video, test form", [&] { Sys::Control("ADShowVideo", "sign", true, b); }, "TestADShowVideo|sign",
       "A1 I0 C0 R0 B0 S0", "<color=#005aff> ============== Cell: TestADShowVideo , parame: sign ============ </color>"},
      {"video, normal form", [&] { Sys::Control("ADShowVideo", "Random props", false, b); }, "ADShowVideo|Random props",
       "A1 I0 C0 R0 B0 S0", "Cell: ADShowVideo , parame: Random props"},
      {"video without test flag", [&] { Sys::Control(ClientIde::Video, "Get rewards directly", b); },
       "ADShowVideo|Get rewards directly", "A1 I0 C0 R0 B0 S0", "<color=#005aff>"},
      {"shortcut install", [&] { Sys::Control("onInstallShortcut", b); }, "onInstallShortcut|", "A0 I0 C0 R0 B1 S0",
       "<color=#fbff00> ============== Cell: onInstallShortcut , parame:  ============ </color>"},
      {"shortcut query", [&] { Sys::Control("onHasShortcutInstalled", "", b); }, "onHasShortcutInstalled|",
       "A0 I0 C0 R0 B1 S0", "<color=#fbff00>"},
      {"started by shortcut", [&] { Sys::Control("isStartupByShortcut", b); }, "isStartupByShortcut|",
       "A0 I0 C0 R0 B1 S0", "Cell: isStartupByShortcut"},
      {"native with a callback drops it", [&] { Sys::Control("ADShowNative", "101", b); }, "ADShowNative|101",
       "A0 I0 C0 R0 B0 S0", "<color=#005aff> ============== Cell: ADShowNative , parame: 101"},
      {"native, test form", [&] { Sys::Control("ADShowNative", "103", true); }, "TestADShowNative|103",
       "A0 I0 C0 R0 B0 S0", "Cell: TestADShowNative , parame: 103"},
      {"name and test flag", [&] { Sys::Control("ADInterstitial", true); }, "TestADInterstitial|", "A0 I0 C0 R0 B0 S0",
       "Cell: TestADInterstitial , parame:  "},
      {"name only", [&] { Sys::Control(ClientIde::Ready); }, "onReady|", "A0 I0 C0 R0 B0 S0", "Cell: onReady"},
      {"name and index", [&] { Sys::Control("showIconNavtive", 42); }, "showIconNavtive|42", "A0 I0 C0 R0 B0 S0",
       "parame: 42"},
      {"channel", [&] { Sys::Control("onChannelInfo", ch); }, "onChannelInfo|", "A0 I0 C1 R0 B0 S0",
       "<color=#fbff00> ============== Cell: onChannelInfo , parame:  ============ </color>"},
      {"channel with a parameter", [&] { Sys::Control("onChannelInfo", "p", ch); }, "onChannelInfo|p",
       "A0 I0 C1 R0 B0 S0", "parame: p"},
      {"picture by number", [&] { Sys::Control(ClientIde::Img, 3, pic); }, "CustomizeImg|3", "A0 I1 C0 R0 B0 S0",
       "<color=#fbff11> ============== Cell: CustomizeImg , parame: 3 ============ </color>"},
      {"picture by text", [&] { Sys::Control(ClientIde::Img, "2", pic); }, "CustomizeImg|2", "A0 I1 C0 R0 B0 S0",
       "<color=#fbff11>"},
      {"privacy text", [&] { Sys::Control(ClientIde::YsclVal, str); }, "YinSiZhengCeVal|", "A0 I0 C0 R0 B0 S1",
       "<color=#fbff00> ============== Cell: YinSiZhengCeVal , parame: 隐私政策内容 ============ </color>"},
      {"ad parameters", [&] { Sys::Control("getAdInfo", rpk); }, "getAdInfo|", "A0 I0 C0 R1 B0 S0",
       "<color=#fbff00> ============== Cell: 请求AD参数 ============ </color>"},
      {"audio, three arguments", [&] { Sys::Control(2, "click", false); }, "PlaySound|click_false_0_0",
       "A0 I0 C0 R0 B0 S0", ""},
      {"audio, code only", [&] { Sys::Control(ClientIde::PlayMusic); }, "PlayMusic|_true_0_0", "A0 I0 C0 R0 B0 S0", ""},
      {"audio, bool res", [&] { Sys::Control(5, false); }, "StopMusic|_false_0_0", "A0 I0 C0 R0 B0 S0", ""},
      {"audio, string res", [&] { Sys::Control(3, "bgm"); }, "OpenMusic|bgm_true_0_0", "A0 I0 C0 R0 B0 S0", ""},
      {"audio, five arguments", [&] { Sys::Control(8, "x", false, 1.5f, 0.25f); }, "PauseSound|x_true_1.5_0.25",
       "A0 I0 C0 R0 B0 S0", ""},
      {"audio, index 0 is the empty name", [&] { Sys::Control(0, "y", true); }, "|y_true_0_0", "A0 I0 C0 R0 B0 S0", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Calls and parked callbacks outlive a row, so both are cleared here; otherwise the queue
    // lengths would grow from row to row. Clearing Action also keeps a new video request from
    // first failing the one before it.
    bridge->ClearCalls();
    receiver->Action.reset();
    receiver->ActionIMG.clear();
    receiver->ActionCh.clear();
    receiver->ActionRpkAd.clear();
    receiver->ActionBool.clear();
    receiver->ActionString.reset();
    // A new capture for each row, so a line written by an earlier row cannot satisfy this one.
    eng::LogCapture log;
    c.call();
    EXPECT_EQ(Calls(), std::vector<std::string>{c.sent});
    EXPECT_EQ(Slots(), c.slots);
    // An empty line is checked the other way round: the log must then hold no call line at all,
    // rather than pass unchecked.
    if (!c.line.empty()) {
      EXPECT_TRUE(log.Contains(c.line)) << log.text();
    } else {
      EXPECT_FALSE(log.Contains("Cell:")) << "audio entries write no call line";
    }
  }
}

TEST_F(ClientIdeSystemTest, AnAudioCodeOutsideTheListIsRefusedBeforeTheHost) {
  // -1 and 9 lie directly outside the two ends of the valid range 0..8, and 1000 lies far beyond
  // it. The calls are not cleared between rounds, so one that slipped through would fail the later
  // rounds too.
  for (int code : {-1, 9, 1000}) {
    SCOPED_TRACE(code);
    eng::LogCapture log;
    Sys::Control(code, "click", false);
    EXPECT_TRUE(bridge->calls().empty());
    EXPECT_TRUE(log.Contains("audio operation " + std::to_string(code) + " is outside 0..8"));
  }
}

// With nowhere to park the callback an answer could not be delivered, so the request is logged and
// the host is not asked. The callback is not run either, not even to report a failed video.
TEST_F(ClientIdeSystemTest, WithoutAReceiverAnAnsweredEntryStopsBeforeTheHost) {
  engine->Destroy(receiverObject);
  Step();
  // The rest of the test means nothing while a receiver is still registered, so it stops here if
  // the destroyed one has not gone.
  ASSERT_FALSE(ClientIdeMessage::Instance);
  eng::LogCapture log;
  bool ran = false;
  Sys::Control("ADShowVideo", "sign", true, [&](bool) { ran = true; });
  Sys::Control("onChannelInfo", [&](const ChannelObj&) { ran = true; });
  Sys::Control("ADShowNative", "101");  // no answer expected: goes through
  EXPECT_EQ(Calls(), std::vector<std::string>{"ADShowNative|101"});
  EXPECT_FALSE(ran);
  EXPECT_TRUE(log.Contains("no ClientIdeMessage receiver to park the answer of \"TestADShowVideo\""));
  EXPECT_TRUE(log.Contains("no ClientIdeMessage receiver to park the answer of \"onChannelInfo\""));
}

TEST_F(ClientIdeSystemTest, TheCallbackIsParkedBeforeTheHostIsCalled) {
  // Answers from inside the call: the slot must already hold the callback.
  UseScript(R"({"default": {"delayFrames": 0}, "channel": {"channelName": "vivo"}})");
  std::vector<std::string> got;
  Sys::Control("ADShowVideo", "Coins", true, [&](bool ok) { got.push_back(ok ? "video ok" : "video failed"); });
  Sys::Control("onChannelInfo", [&](const ChannelObj& c) { got.push_back(std::string(ToString(c.initChannel()))); });
  Sys::Control("onHasShortcutInstalled", [&](bool yes) { got.push_back(yes ? "shortcut" : "no shortcut"); });
  Sys::Control(ClientIde::YsclVal, [&](const std::string& t) { got.push_back("text " + std::to_string(t.size())); });
  Sys::Control(ClientIde::Img, 1, [&](Picture p) { got.push_back(p ? "picture" : "no picture"); });
  // Five entries mean that each request was answered during its own call, with no Step() or
  // Answer() in between. The text at index 3 is covered by this count alone.
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0], "video ok");
  EXPECT_EQ(got[1], "vivo");
  EXPECT_EQ(got[2], "shortcut");
  EXPECT_EQ(got[4], "no picture");  // no built-in pictures in this test
  // The queues are empty again, so parking first did not leave a second copy behind once the
  // answer had been served.
  EXPECT_EQ(receiver->ActionIMG.size() + receiver->ActionCh.size() + receiver->ActionBool.size(), 0u);
  EXPECT_FALSE(receiver->Action);
}

}  // namespace
}  // namespace hc::test
