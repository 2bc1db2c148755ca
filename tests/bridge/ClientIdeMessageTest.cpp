/*
 * Drives the receiver the way a host does, by object name, method name and text, and checks what
 * reaches the code that asked. A typical test parks a callback through ClientIdeSystem::Control,
 * sends a payload with Answer(), then looks at the callback's result, the receiver's slot and the
 * log. The default scripted host stays silent, so an answer arrives exactly when the test sends
 * it. Later tests cover the receiver's start-up, its signals to views, the automatic video button
 * and the fitting of canvas and camera. Some of them set static state such as the screen size and
 * OldorthographicSize before the step that reads it.
 */
#include "bridge/ClientIdeMessage.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <functional>

#include "bridge/BridgeFixture.h"
#include "bridge/ClientIde.h"
#include "bridge/ClientIdeSystem.h"
#include "bridge/JAutomaticPollingAd.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace hc::test {
namespace {

using Sys = ClientIdeSystem;

// Encodes with the standard alphabet and "=" padding, taking three bytes to four characters. One
// left-over byte gives two characters and "==", two give three and "=": "M" becomes "TQ==" and
// "ok" becomes "b2s=". Empty input gives an empty string.
std::string Base64(const std::string& bytes) {
  static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  // Written as i + 2 < size() rather than i < size() - 2, because size() is unsigned and the
  // subtraction would wrap for inputs shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts matter for binary input: where char is signed, a byte such as 0x89, the first of a
    // PNG, would turn negative and its sign bits would spoil the rest of v.
    unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                 static_cast<unsigned char>(bytes[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out += k[(v >> s) & 63];
  }
  // After the loop i stands on the first byte not yet encoded, so at most two bytes remain; when
  // none remain neither branch runs.
  if (i + 1 == bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    out += k[(v >> 18) & 63];
    out += k[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == bytes.size()) {
    unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
    out += k[(v >> 18) & 63];
    out += k[(v >> 12) & 63];
    out += k[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

/// PNG bytes of a w x h picture.
std::string PngBytes(int w, int h) {
  // No pixel masks are needed because the format is named outright; SDL_MapRGB below then gives an
  // opaque colour in that same format.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 200, 40, 40));
  std::string out;
  // A temporary file serves as a growing buffer whose final size need not be known. SDL_TRUE hands
  // the FILE to the stream, so SDL_RWclose also closes it, and the system then removes the file.
  SDL_RWops* rw = SDL_RWFromFP(tmpfile(), SDL_TRUE);
  // The 0 keeps the stream open after saving; with 1 it would be closed here and the bytes could
  // not be read back.
  IMG_SavePNG_RW(s, rw, 0);
  // Nothing has moved the position since the write, so it equals the length of the PNG. It has to
  // be taken before the seek back to the start.
  Sint64 n = SDL_RWtell(rw);
  out.resize(static_cast<size_t>(n));
  SDL_RWseek(rw, 0, RW_SEEK_SET);
  SDL_RWread(rw, out.data(), 1, out.size());
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return out;
}

class ClientIdeMessageTest : public BridgeFixture {};

// One table row per kind of request. Each row goes through the same four states: parked, not yet
// run, run once with the expected value, and slot empty again.
TEST_F(ClientIdeMessageTest, EachAnswerRunsItsCallbackOnceAndEmptiesItsSlot) {
  // A single picture 4 pixels wide, so the "built-in picture" row can recognise it by the width
  // "4" when its payload carries a number but no image data.
  ClientIdeMessage::builtInPictures = [] { return std::vector<Picture>{eng::Sprite::Solid(4, 4, {1, 0, 0, 1})}; };
  struct Case {
    const char* what;
    // Sends the request and parks a callback that writes its result into the given list as text,
    // so that rows with different callback types can be compared alike.
    std::function<void(std::vector<std::string>&)> ask;
    const char* callback;
    std::string payload;
    std::string expected;
    // Looks at the one slot this row uses. Action and ActionString hold a single callback, while
    // the channel, picture, bool and ad slots are queues.
    std::function<bool()> slotEmpty;
  };
  auto r = [&] { return receiver; };
  const std::vector<Case> cases = {
      {"video reward", [](auto& got) { Sys::Control("ADShowVideo", "sign", true, [&](bool ok) { got.push_back(ok ? "true" : "false"); }); },
       "callMsg", "ok", "true", [&] { return !r()->Action; }},
      {"video failure", [](auto& got) { Sys::Control("ADShowVideo", "sign", true, [&](bool ok) { got.push_back(ok ? "true" : "false"); }); },
       "callFail", "no fill", "false", [&] { return !r()->Action; }},
      {"channel", [](auto& got) { Sys::Control("onChannelInfo", [&](const ChannelObj& c) { got.push_back(std::string(ToString(c.initChannel()))); }); },
       "callChannel", R"({"channelName": "honor"})", "honor", [&] { return r()->ActionCh.empty(); }},
      {"built-in picture", [](auto& got) { Sys::Control(ClientIde::Img, 1, [&](Picture p) { got.push_back(p ? std::to_string(p->texture->width()) : "none"); }); },
       "callImgArr", "1_ZkL_", "4", [&] { return r()->ActionIMG.empty(); }},
      {"shortcut yes", [](auto& got) { Sys::Control("onHasShortcutInstalled", [&](bool b) { got.push_back(b ? "true" : "false"); }); },
       "callBool", "true", "true", [&] { return r()->ActionBool.empty(); }},
      {"shortcut anything else", [](auto& got) { Sys::Control("onInstallShortcut", [&](bool b) { got.push_back(b ? "true" : "false"); }); },
       "callBool", "TRUE", "false", [&] { return r()->ActionBool.empty(); }},
      {"privacy text", [](auto& got) { Sys::Control(ClientIde::YsclVal, [&](const std::string& t) { got.push_back(t); }); },
       "callYSVal", "policy", "policy", [&] { return !r()->ActionString; }},
      {"ad parameters", [](auto& got) { Sys::Control("getAdInfo", [&](const RpkADInfo& i) { got.push_back(i.RewardId + "/" + std::to_string(i.bannerInterval)); }); },
       "callRpkAdInfo", R"({"RewardId": "r1", "bannerInterval": 30, "AdMask": true})", "r1/30",
       [&] { return r()->ActionRpkAd.empty(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> got;
    c.ask(got);
    // Checked before answering, since a slot that was never filled would also pass the "empty
    // afterwards" check.
    EXPECT_FALSE(c.slotEmpty());
    EXPECT_TRUE(got.empty()) << "the host in this test never answers by itself";
    Answer(c.callback, c.payload);
    EXPECT_EQ(got, std::vector<std::string>{c.expected});
    EXPECT_TRUE(c.slotEmpty());
    // The slot has to be emptied as part of answering. If the callback stayed, this repeat would
    // grow got to two entries, and a player could be rewarded twice.
    Answer(c.callback, c.payload);  // a second answer finds nothing to run
    EXPECT_EQ(got.size(), 1u);
  }
}

// An empty callMsg counts as received but not as a reward: it is logged and the callback stays
// parked, so the callFail that follows can still report false to the same requester.
TEST_F(ClientIdeMessageTest, AnEmptyRewardLeavesTheVideoWaitingUntilItFails) {
  std::vector<bool> got;
  Sys::Control("ADShowVideo", "Brawns", true, [&](bool ok) { got.push_back(ok); });
  eng::LogCapture log;
  Answer("callMsg", "");
  EXPECT_TRUE(got.empty());
  EXPECT_TRUE(receiver->Action.has_value());
  EXPECT_TRUE(log.Contains("接收成功"));
  Answer("callFail", "closed");
  EXPECT_EQ(got, std::vector<bool>{false});
  EXPECT_TRUE(log.Contains("err：closed"));
}

// The channel slot is first in, first out. The number in front of each result shows which
// requester was served, and the name shows which payload it was given.
TEST_F(ClientIdeMessageTest, ChannelAnswersServeTheRequestersInOrder) {
  std::vector<std::string> got;
  for (int i = 0; i < 3; ++i)
    Sys::Control("onChannelInfo", [&got, i](const ChannelObj& c) {
      got.push_back(std::to_string(i) + ":" + std::string(ToString(c.initChannel())));
    });
  // Requests are not merged: three requesters mean three calls to the host, and so three answers
  // to hand out.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"onChannelInfo|", "onChannelInfo|", "onChannelInfo|"}));
  Answer("callChannel", R"({"channelName": "vivo"})");
  Answer("callChannel", R"({"channelName": "oppo"})");
  // An empty payload does not change the stored configuration, so the third requester gets the
  // "oppo" of the answer before it.
  Answer("callChannel", "");
  EXPECT_EQ(got, (std::vector<std::string>{"0:vivo", "1:oppo", "2:oppo"}));
}

TEST_F(ClientIdeMessageTest, AChannelPayloadReplacesEveryKeyedValue) {
  // Nobody has asked at this point. The payload is stored all the same, which is why the checks
  // below read receiver->stored instead of a callback's argument.
  Answer("callChannel", R"({"channelName": "xiaomi", "mail": "a@b.c", "moreGames": true, "ysclBtn": true,
      "showMail": true, "showAdIcon": true, "showExit": false, "showLogout": true, "platform": "Android",
      "showSideCard": true, "safeSize": 40, "entrance": "true_true", "SCIauthor": "A", "SCInumber": "N", "AGE": 3})");
  EXPECT_EQ(receiver->stored.initChannel, Channel::xiaomi);
  EXPECT_EQ(receiver->stored.safeSize, 40);
  EXPECT_EQ(receiver->stored.AGE, 3);
  EXPECT_EQ(receiver->stored.platform, Platform::Android);

  // Only two keys: the rest fall back to their defaults, not to the previous values.
  ChannelObj seen;
  Sys::Control("onChannelInfo", [&](const ChannelObj& c) { seen = c; });
  // showExit goes from false to true while showLogout and moreGames go from true to false, so the
  // checks tell a fresh value from a default and both from a left-over.
  Answer("callChannel", R"({"channelName": "oppo", "showExit": true})");
  EXPECT_EQ(seen.initChannel(), Channel::oppo);
  EXPECT_TRUE(seen.showExit());
  EXPECT_EQ(seen.mail(), "");
  EXPECT_FALSE(seen.moreGames());
  EXPECT_FALSE(seen.showLogout());
  EXPECT_EQ(seen.platform(), Platform::Null);
  EXPECT_EQ(seen.safeSize(), 0);
  EXPECT_EQ(seen.AGE(), 0);
  EXPECT_TRUE(seen.entranceArr().empty());

  // "" answers with what is stored.
  eng::LogCapture log;
  ChannelObj again;
  Sys::Control("onChannelInfo", [&](const ChannelObj& c) { again = c; });
  Answer("callChannel", "");
  EXPECT_TRUE(log.Contains("使用默认参数"));
  EXPECT_EQ(again.initChannel(), Channel::oppo);
  EXPECT_TRUE(again.showExit());
}

// The three requesters must get one answer each even when the payload is bad, because a skipped
// requester would stay at the head of the queue and take the answer meant for the next one.
TEST_F(ClientIdeMessageTest, ABadChannelPayloadStillAnswersItsRequesterWithAWholeConfiguration) {
  // Gives the stored configuration known values first. Seeing Channel::Null and 30 later then
  // proves that neither "huawei" nor 12 was carried over.
  Answer("callChannel", R"({"channelName": "huawei", "safeSize": 12})");
  std::vector<ChannelObj> got;
  for (int i = 0; i < 3; ++i) Sys::Control("onChannelInfo", [&](const ChannelObj& c) { got.push_back(c); });
  eng::LogCapture log;
  // Wrong types and a name that is no member count as absent; the good keys still apply.
  Answer("callChannel", R"({"channelName": "nokia", "showExit": "true", "safeSize": 30, "moreGames": true})");
  // Not JSON at all: the stored configuration stays and the next requester gets it.
  Answer("callChannel", "{not json");
  Answer("callChannel", R"({"channelName": "wx"})");
  // ASSERT rather than EXPECT, since the lines below index got and would read past its end if an
  // answer were missing.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].initChannel(), Channel::Null);
  EXPECT_FALSE(got[0].showExit());
  EXPECT_EQ(got[0].safeSize(), 30);
  EXPECT_TRUE(got[0].moreGames());
  // The second requester was answered by the unreadable payload, so its 30 and true come from the
  // configuration the first answer stored.
  EXPECT_EQ(got[1].safeSize(), 30);
  EXPECT_TRUE(got[1].moreGames());
  EXPECT_EQ(got[2].initChannel(), Channel::wx);
  EXPECT_TRUE(log.Contains("\"nokia\" is no member"));
  EXPECT_TRUE(log.Contains("\"showExit\" should be a boolean but is string"));
  EXPECT_TRUE(log.Contains("not a JSON object"));
}

// The entrance text is split at the underscores, one flag per word: "true_false_x" gives true,
// false and, for the unknown word, false. The word keeps its place in the list, so later flags
// would not shift.
TEST_F(ClientIdeMessageTest, AnEntranceWordThatIsNoBooleanCountsAsFalseWithAnErrorLine) {
  eng::LogCapture log;
  Answer("callChannel", R"({"entrance": "true_false_x"})");
  EXPECT_EQ(receiver->stored.entranceArr, (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(log.Contains("无法将字符串 'x' 转换为布尔值"));
}

// The video slot holds one callback. Overwriting it silently would leave the first requester
// waiting forever, so it is told false before the second is parked, and the reward that follows
// goes to the second alone.
TEST_F(ClientIdeMessageTest, ANewVideoRequestFailsTheUnansweredOneAtOnce) {
  std::vector<std::string> got;
  Sys::Control("ADShowVideo", "sign", true, [&](bool ok) { got.push_back(std::string("first ") + (ok ? "ok" : "failed")); });
  Sys::Control("ADShowVideo", "Coins", true, [&](bool ok) { got.push_back(std::string("second ") + (ok ? "ok" : "failed")); });
  EXPECT_EQ(got, std::vector<std::string>{"first failed"});
  Answer("callMsg", "reward");
  EXPECT_EQ(got, (std::vector<std::string>{"first failed", "second ok"}));
}

// When the host call itself fails no answer will come, so the callback has to leave its slot.
// Video requesters are also told false; the others are dropped without being run, which is why got
// holds a single entry.
TEST_F(ClientIdeMessageTest, AFailedHostCallTakesBackItsCallbackAndFailsAVideo) {
  // The video is listed as TestADShowVideo because the request below passes true for the test
  // form, and that changes the operation name the host sees.
  UseScript(R"({"default": "never", "operations": {"TestADShowVideo": "error", "onChannelInfo": "error",
      "CustomizeImg": "error", "onInstallShortcut": "error", "YinSiZhengCeVal": "error"}})");
  std::vector<std::string> got;
  Sys::Control("ADShowVideo", "sign", true, [&](bool ok) { got.push_back(ok ? "video ok" : "video failed"); });
  Sys::Control("onChannelInfo", [&](const ChannelObj&) { got.push_back("first channel"); });
  Sys::Control(ClientIde::Img, 1, [&](Picture) { got.push_back("picture"); });
  Sys::Control("onInstallShortcut", [&](bool) { got.push_back("shortcut"); });
  Sys::Control(ClientIde::YsclVal, [&](const std::string&) { got.push_back("text"); });
  EXPECT_EQ(got, std::vector<std::string>{"video failed"});
  EXPECT_FALSE(receiver->Action);
  EXPECT_TRUE(receiver->ActionCh.empty());
  EXPECT_TRUE(receiver->ActionIMG.empty());
  EXPECT_TRUE(receiver->ActionBool.empty());
  EXPECT_FALSE(receiver->ActionString);

  // A later request is not robbed of its answer by the failed one.
  UseScript(R"({"default": "never"})");
  Sys::Control("onChannelInfo", [&](const ChannelObj&) { got.push_back("second channel"); });
  // One answer for one live request. Had the failed request stayed queued, it would have taken
  // this answer and the last entry would be "first channel".
  Answer("callChannel", "");
  EXPECT_EQ(got.back(), "second channel");
}

// Picture payloads are a number, the separator "_ZkL_" and optional Base64 data. Whatever is wrong
// with them, the requester is still called, with a null picture, and its slot is freed.
TEST_F(ClientIdeMessageTest, ARefusedPictureAnswersItsRequesterWithNoPicture) {
  // Three sizes that differ, so the result tells which one was picked: numbers count from 1, and
  // "3_ZkL_" gives the 5x5 picture at index 2.
  ClientIdeMessage::builtInPictures = [] {
    return std::vector<Picture>{eng::Sprite::Solid(2, 2, {1, 0, 0, 1}), eng::Sprite::Solid(3, 3, {0, 1, 0, 1}),
                                eng::Sprite::Solid(5, 5, {0, 0, 1, 1})};
  };
  std::string png = PngBytes(16, 8);
  std::string hugeHeader = png;
  // Bytes 16 to 19 of a PNG are the width in its header, high byte first: 0x00001388 is 5000. The
  // image data stays that of a 16x8 picture, so the expected message shows the claimed size is
  // refused before decoding is attempted.
  hugeHeader[16] = 0; hugeHeader[17] = 0; hugeHeader[18] = 0x13; hugeHeader[19] = 0x88;  // width 5000
  struct Case {
    std::string payload;
    std::string expected;  // "WxH" or "none"
    // Text the log must contain. An empty string means the row makes no claim about the log.
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"3_ZkL_", "5x5", "没有自定义图片使用默认参数"},
      {"1_ZkL_", "2x2", "没有自定义图片使用默认参数"},
      {"0_ZkL_", "none", "is not a number in 1..3"},
      {"4_ZkL_", "none", "is not a number in 1..3"},
      {"x_ZkL_", "none", "is not a number in 1..3"},
      {"", "none", "is not a number in 1..3"},
      {"1_ZkL_" + Base64(png), "16x8", ""},
      {"1_ZkL_" + Base64(png) + "_ZkL_trailing", "16x8", ""},
      {"1_ZkL_!!!!", "none", "not standard Base64"},
      {"1_ZkL_" + Base64("GIF89a not ours"), "none", "no PNG or JPEG"},
      {"1_ZkL_" + Base64(png.substr(0, 40)), "none", "cannot be decoded"},
      {"1_ZkL_" + Base64(hugeHeader), "none", "larger than 4096"},
      {"1_ZkL_" + std::string(kMaxPicturePayload, 'A'), "none", "is longer than"},
  };
  // The refusals differ by how far a payload gets: number, length, Base64 alphabet, file
  // signature, header size, then decoding. The 40-byte cut keeps signature and header whole but
  // loses image data, so it fails at the last of these.
  for (const Case& c : cases) {
    // Cut to 40 characters because the longest payload exceeds kMaxPicturePayload and would flood
    // a failure message.
    SCOPED_TRACE(c.payload.substr(0, 40));
    std::vector<std::string> got;
    Sys::Control(ClientIde::Img, 1, [&](Picture p) {
      got.push_back(p ? std::to_string(p->texture->width()) + "x" + std::to_string(p->texture->height()) : "none");
      if (p) {
        EXPECT_EQ(p->pivot, eng::Vec2(0.5f, 0.5f));
      }
    });
    eng::LogCapture log;
    Answer("callImgArr", c.payload);
    EXPECT_EQ(got, std::vector<std::string>{c.expected});
    EXPECT_TRUE(receiver->ActionIMG.empty());
    if (*c.logged) {
      EXPECT_TRUE(log.Contains(c.logged)) << log.text();
    }
  }

  // The receiver keeps no copy: the picture goes with its last holder.
  std::weak_ptr<eng::Sprite> seen;
  Sys::Control(ClientIde::Img, 1, [&](Picture p) { seen = p; });
  Answer("callImgArr", "1_ZkL_" + Base64(png));
  EXPECT_TRUE(seen.expired());

  eng::LogCapture log;
  Answer("callImgArr", "1_ZkL_");
  EXPECT_TRUE(log.Contains("callImgArr: no picture request is waiting"));
}

// Late or unasked answers must neither crash nor run anything; each leaves a line in the log
// instead.
TEST_F(ClientIdeMessageTest, AnswersWithNobodyWaitingAreRefusedWithAnError) {
  eng::LogCapture log;
  Answer("callBool", "true");
  Answer("callRpkAdInfo", R"({"BannerId": "b"})");
  Answer("callRpkAdInfo", "[1, 2]");
  Answer("callYSVal", "");
  Answer("callMsg", "late");
  Answer("callFail", "late");
  EXPECT_TRUE(log.Contains("callBool: no request is waiting"));
  EXPECT_TRUE(log.Contains("callRpkAdInfo: no request is waiting"));
  EXPECT_TRUE(log.Contains("未获取到参数"));
  EXPECT_TRUE(log.Contains("没有接收到参数"));
  // The ad parameters are stored even though no request was waiting, and the "[1, 2]" sent
  // afterwards, which is no object, did not wipe them.
  EXPECT_EQ(receiver->rpkAdInfo.BannerId, "b");
}

// A dead requester keeps its place in the queue. Its answer is used up and logged, because
// removing the entry early would pass the panel's answer to the requester behind it.
TEST_F(ClientIdeMessageTest, AnAnswerForARequesterThatIsGoneIsDropped) {
  eng::SceneObject* panel = Make("Panel");
  int panelAnswers = 0, otherAnswers = 0;
  // ChannelCallback and BoolCallback tie a callback to the object that asked, so the receiver can
  // tell at answer time whether that object still exists.
  Sys::Control("onChannelInfo", Sys::ChannelCallback(panel, [&](const ChannelObj&) { ++panelAnswers; }));
  Sys::Control("onChannelInfo", [&](const ChannelObj&) { ++otherAnswers; });
  Sys::Control("ADShowVideo", "Levels", true, Sys::BoolCallback(panel, [&](bool) { ++panelAnswers; }));
  engine->Destroy(panel);
  Step();
  eng::LogCapture log;
  Answer("callChannel", "");
  Answer("callMsg", "reward");
  EXPECT_EQ(panelAnswers, 0);
  EXPECT_EQ(otherAnswers, 0) << "the first answer belonged to the panel";
  Answer("callChannel", "");
  EXPECT_EQ(otherAnswers, 1);
  EXPECT_TRUE(log.Contains("callChannel: answer dropped, the object that asked for it is gone"));
  EXPECT_TRUE(log.Contains("callMsg: answer dropped"));
}

TEST_F(ClientIdeMessageTest, TheFirstReceiverStaysAndALaterCopyRemovesItself) {
  EXPECT_EQ(ClientIdeMessage::Instance.get(), receiver);
  eng::LogCapture log;
  eng::SceneObject* copy = Make("ClientIdeMessage");
  copy->AddComponent<ClientIdeMessage>();
  EXPECT_TRUE(log.Contains("销毁自身"));
  // Checked before Step(), because an answer could arrive in the same frame, while the copy still
  // exists under the same name as the real receiver.
  EXPECT_FALSE(copy->activeSelf()) << "answers by name must not find the copy";
  Step();
  EXPECT_EQ(ClientIdeMessage::Instance.get(), receiver);
  EXPECT_EQ(engine->Find("ClientIdeMessage"), receiverObject);
  EXPECT_EQ(receiverObject->scene(), engine->persistentScene());
}

TEST_F(ClientIdeMessageTest, StartUpAnnouncesItselfToTheHost) {
  // The fixture's receiver has to go first; with it in place the new one would count as a copy and
  // remove itself instead of starting up.
  engine->Destroy(receiverObject);
  Step();
  bridge->ClearCalls();
  eng::LogCapture log;
  eng::SceneObject* o = Make("ClientIdeMessage");
  o->AddComponent<ClientIdeMessage>();
  EXPECT_TRUE(log.Contains("赋值自身instance"));
  EXPECT_EQ(Calls(), std::vector<std::string>{"onReady|"});
}

// Runs in two halves. Without a listener each message leaves a line that says what is lacking;
// with a listener that sets handled, the data arrives and that line is not written.
TEST_F(ClientIdeMessageTest, MessagesForViewsOfLaterFeaturesGoToTheirListenersOrAreLogged) {
  eng::LogCapture log;
  // The 3 among the picture addresses is a deliberate wrong type: it is skipped with a log line,
  // and "u1" beside it is kept.
  const std::string ad = R"({"code": 200, "adList": [{"adId": "a7", "creativeType": 5, "imgUrlList": ["u1", 3]}],
      "config": {"isTest": true, "closeBtnWidth": 40}, "icon": {"type": 2, "horizontal": "right"}})";
  Answer("callNaviteData", ad);
  EXPECT_TRUE(log.Contains("接受到调用命令================>"));
  EXPECT_TRUE(log.Contains("请添加广告预制体"));
  Answer("callNaviteData", "not json");
  EXPECT_TRUE(log.Contains("原生加载失败"));
  Answer("callIconNaviteData", "[]");
  EXPECT_TRUE(log.Contains("原生ICON加载失败"));
  Answer("hideIconNavite", "");
  EXPECT_TRUE(log.Contains("请添加ICON广告预制体"));
  for (const char* m : {"IconSetActive", "abMask", "callSHowPP", "SetAutoVideoAd"}) {
    log.Clear();
    Answer(m, "x");
    EXPECT_TRUE(log.Contains(std::string(m) + ": there is no")) << m << ": " << log.text();
  }
  // The receiver brings its operate component (Prefabs/JOperate): it takes every type, and only logs an unknown one.
  log.Clear();
  Answer("callAcceptOperate", "x");
  EXPECT_TRUE(log.Contains("接收到类型x,请求显示")) << log.text();
  EXPECT_FALSE(log.Contains("there is no operate component")) << log.text();

  eng::SceneObject* view = Make("View");
  ZkLNaviteAdData seen;
  std::string operate;
  bool jump = false;
  ClientIdeMessage::onNativeAd.Connect(view, [&](const ZkLNaviteAdData& d, bool& handled) {
    seen = d;
    // Setting handled tells the receiver that a view took the message; the second half relies on
    // it to keep the missing-prefab line out of the log.
    handled = true;
  });
  ClientIdeMessage::onAcceptOperate.Connect(view, [&](const std::string& t, bool& handled) {
    operate = t;
    handled = true;
  });
  ClientIdeMessage::onShowPrivacy.Connect(view, [&](bool j, bool& handled) {
    jump = j;
    handled = true;
  });
  // The first half logged the very line that must be absent below, so the log is emptied before
  // the messages are sent again.
  log.Clear();
  Answer("callNaviteData", ad);
  Answer("callAcceptOperate", "Random props");
  Answer("callSHowPP", "jump");
  EXPECT_FALSE(log.Contains("请添加广告预制体"));
  ASSERT_EQ(seen.adList.size(), 1u);
  EXPECT_EQ(seen.code, 200);
  EXPECT_EQ(seen.adList[0].adId, "a7");
  EXPECT_EQ(seen.adList[0].imgUrlList, std::vector<std::string>{"u1"});
  EXPECT_TRUE(seen.config.isTest);
  EXPECT_EQ(seen.icon.horizontal, "right");
  EXPECT_TRUE(log.Contains("ZkLNaviteAdItem.imgUrlList should be an array of strings but is number"));
  EXPECT_EQ(operate, "Random props");
  EXPECT_TRUE(jump);
}

// A host message sets the cycle and shows the button, pressing it hides it and asks for a video,
// and the end of that video starts the wait until it is shown again.
TEST_F(ClientIdeMessageTest, TheAutomaticVideoButtonFollowsTheHostsCycle) {
  eng::SceneObject* holder = Make("AutoVideo");
  eng::SceneObject* button = Make("Button");
  auto* auto_ = holder->AddComponent<JAutomaticPollingAd>();
  auto_->button = button;
  Step();
  EXPECT_FALSE(button->activeSelf()) << "hidden when it starts";

  Answer("SetAutoVideoAd", "2");
  EXPECT_TRUE(button->activeSelf());
  EXPECT_EQ(auto_->CycleTime, 2);
  eng::LogCapture log;
  Answer("SetAutoVideoAd", "soon");  // no number: keeps the last cycle
  EXPECT_EQ(auto_->CycleTime, 2);
  EXPECT_TRUE(log.Contains("cycle time \"soon\" is no whole number; keeping 2 s"));

  auto_->ShowReward();
  EXPECT_FALSE(button->activeSelf());
  EXPECT_EQ(Calls().back(), "ADShowVideo|Get rewards directly");
  Answer("callFail", "no fill");  // success or not, the wait starts
  // 1.9 s and then 0.2 s enclose the 2 s cycle: still hidden just before it ends, visible at 2.1
  // s.
  Advance(1.9);
  EXPECT_FALSE(button->activeSelf());
  Advance(0.2);
  EXPECT_TRUE(button->activeSelf());

  Answer("SetAutoVideoAd", "0");
  EXPECT_TRUE(button->activeSelf());
  auto_->ShowReward();
  Answer("callMsg", "reward");
  // 3 s is longer than the earlier 2 s cycle, so a wait still running on the old value would have
  // shown the button by now.
  Advance(3);
  EXPECT_FALSE(button->activeSelf()) << "a cycle below 1 s never shows the button again";
}

TEST_F(ClientIdeMessageTest, CanvasFitUsesTheHostSizeOnlyWhenItIsTwoPositiveNumbers) {
  eng::Screen::Set(1920, 1080, 96);
  // The design size the fit compares against; its aspect is 1920 / 1080, about 1.78.
  receiver->width = 1920;
  receiver->height = 1080;
  eng::SceneObject* camObj = Make("Main Camera");
  camObj->SetTag("MainCamera");
  auto* cam = camObj->AddComponent<eng::Camera>();
  cam->orthographicSize = 5;
  eng::SceneObject* canvasObj = Make("Canvas");
  canvasObj->AddComponent<eng::RectTransform>();
  canvasObj->AddComponent<eng::Canvas>();
  auto* scaler = canvasObj->AddComponent<eng::CanvasScaler>();
  scaler->matchWidthOrHeight = 0.5f;
  ClientIdeMessage::OldorthographicSize = 5;

  eng::LogCapture log;
  Answer("AdjustCanvasScalers", "1080_2400");
  EXPECT_EQ(scaler->matchWidthOrHeight, 0);
  // The host's 1080x2400 has an aspect of 0.45, far narrower than the design, so the width is
  // fitted and the view grows by 1.78 / 0.45: from 5 to about 19.75.
  EXPECT_NEAR(cam->orthographicSize, 5 * (1920.0 / 1080) / (1080.0 / 2400), 1e-3);
  EXPECT_TRUE(log.Contains("Canvas ReferenceResolution: "));

  for (const char* bad : {"abc", "0_2400", "1080", "-5_3", "1080_x"}) {
    SCOPED_TRACE(bad);
    // Moves the camera off the expected value, so that 5 afterwards proves the fit ran and started
    // from OldorthographicSize, not from the camera's current size.
    cam->orthographicSize = 1;
    log.Clear();
    Answer("AdjustCanvasScalers", bad);
    EXPECT_TRUE(log.Contains("the screen size is used"));
    EXPECT_EQ(scaler->matchWidthOrHeight, 1) << "the 16:9 screen is as wide as the design";
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
  }
  // The screen size is static and outlives this test, so it is set again for whatever runs next.
  eng::Screen::Set(1280, 720, 96);
}

// The scene the receiver came with is fitted at its first update, and every
// change of the screen's size (a resized window) is fitted at once.
TEST_F(ClientIdeMessageTest, TheFirstSceneAndEveryResizeAreFitted) {
  eng::Screen::Set(1024, 768, 96);
  eng::SceneObject* camObj = Make("Main Camera");
  camObj->SetTag("MainCamera");
  auto* cam = camObj->AddComponent<eng::Camera>();
  cam->orthographicSize = 3.6f;
  eng::SceneObject* canvasObj = Make("Canvas");
  canvasObj->AddComponent<eng::RectTransform>();
  canvasObj->AddComponent<eng::Canvas>();
  auto* scaler = canvasObj->AddComponent<eng::CanvasScaler>();
  scaler->matchWidthOrHeight = 1;
  // Zero means no designed size is known yet. The Step() below must take 3.6 from the camera, or
  // the 4.8 that follows could not come out: 3.6 * (16/9) / (4/3).
  ClientIdeMessage::OldorthographicSize = 0;
  Step();
  EXPECT_EQ(scaler->matchWidthOrHeight, 0) << "4:3 is narrower than the design: fit the width";
  EXPECT_NEAR(cam->orthographicSize, 4.8f, 1e-3) << "the view widens by the aspects' ratio";

  struct Resize {
    int w, h;
    // Expected results. 2340x1080 is wider than 16:9, so the height is fitted and the size stays
    // 3.6; 1280x800 has an aspect of 1.6 and gives 3.6 * 1.778 / 1.6 = 4.0.
    float match, size;
  } resizes[] = {{2340, 1080, 1, 3.6f}, {1280, 800, 0, 4.0f}, {1280, 720, 1, 3.6f}};
  for (const Resize& r : resizes) {
    SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
    // No Step() follows: the fit happens inside this call. Each size is worked out from the
    // designed 3.6, so repeated resizes do not add up.
    eng::Screen::Set(r.w, r.h, 96);
    EXPECT_EQ(scaler->matchWidthOrHeight, r.match);
    EXPECT_NEAR(cam->orthographicSize, r.size, 1e-3);
  }

  // A canvas made later (the panel canvas) gets the scalers' half only.
  eng::Screen::Set(1024, 768, 96);
  // Both values are spoiled after Screen::Set, since that call fits them itself. FitCanvasScalers
  // then has to repair the scaler and leave the camera at 2.
  scaler->matchWidthOrHeight = 0.5f;
  cam->orthographicSize = 2;
  receiver->FitCanvasScalers();
  EXPECT_EQ(scaler->matchWidthOrHeight, 0);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 2);
  eng::Screen::Set(1280, 720, 96);
}

TEST_F(ClientIdeMessageTest, AFitBeforeAnySceneSizeIsKnownLeavesTheCameraAlone) {
  eng::SceneObject* camObj = Make("Main Camera");
  camObj->SetTag("MainCamera");
  auto* cam = camObj->AddComponent<eng::Camera>();
  cam->orthographicSize = 3.6f;
  // There is no Step() in this test, so nothing has recorded the camera's size. Widening from 0
  // would give 0 whatever the aspect, hence the camera has to be left as it is.
  ClientIdeMessage::OldorthographicSize = 0;
  Answer("AdjustCanvasScalers", "1080_2400");
  EXPECT_FLOAT_EQ(cam->orthographicSize, 3.6f) << "no designed size to widen from: not a view of nothing";
}

}  // namespace
}  // namespace hc::test
