// The native ad views on the game's ad canvas ("Prefabs/AdCanvas", made by
// the host's ADDetailsShow): pictures downloaded from a server on 127.0.0.1,
// the layouts by creativeType, the reports with the ad's id through the same
// taps a finger makes, the close control, the icon ad and the cover.
#include <nlohmann/json.hpp>

#include <SDL_image.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "bridge/ADCanvasIconInfo.h"
#include "bridge/ADCanvasInfo.h"
#include "bridge/JADMask.h"
#include "engine/net/ImageDownloader.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/video/VideoPlayer.h"
#include "shell/HoldToConfirm.h"
#include "shell/ParentalGatePanel.h"
#include "shell/RewardedVideo.h"
#include "shell/ShellFixture.h"
#include "shell/UIManager.h"
#include "treatment/ItemDragScript.h"
#include "treatment/MenuManager.h"
#include "treatment/ToolHooks.h"
#include "support/LocalHttpServer.h"
#include "support/TestPictures.h"

namespace hc::test {
namespace {

using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// Shared fixture for the full card and the icon view. SetUp has the canvas built by a bridge
// message, as the host does, and looks both views up in the scene. A test then sends an ad with
// Show or Deliver, runs frames with Settle until its downloads are over, and compares the views'
// state with the calls the bridge recorded. The card and icon pointers are borrowed from the
// scene.
class NativeAdViewTest : public ShellFixture {
 public:
  void SetUp() override {
    ShellFixture::SetUp();
    downloader = engine->AddSystem<eng::ImageDownloader>();
    // 256 KiB is 262144 bytes, the number the oversized cases look for in the log. Their 300 KiB
    // bodies have to stay above it.
    downloader->limits.maxBytes = 256 * 1024;
    // Tests recognise a picture by its width: 40 means /good.png and 64 means /other.png, so
    // changing a size here changes what they expect.
    good = PngBytes(40, 30);
    server.Serve("/good.png", {200, good, {}});
    server.Serve("/other.png", {200, PngBytes(64, 48, 30, 90, 200), {}});
    Deliver("ADDetailsShow", "");
    Step(2);
    card = engine->FindObjectOfType<ADCanvasInfo>();
    icon = engine->FindObjectOfType<ADCanvasIconInfo>();
    ASSERT_NE(card, nullptr) << "the ad canvas has the full card";
    ASSERT_NE(icon, nullptr) << "and the icon view";
  }
  void TearDown() override {
    server.Stop();
    ShellFixture::TearDown();
  }

  // Several tests check the card right after this call without stepping a frame, so the message
  // must have been handled by the time it returns.
  void Deliver(const std::string& message, const std::string& payload) {
    bridge->DeliverNow("ClientIdeMessage", message, payload);
  }
  // Builds a successful answer with one ad in it. The options in config sit beside adList at the
  // top level, not inside the ad; tests of the icon view add their "icon" placement record at that
  // same level.
  static json Ad(const std::string& id, int type, std::vector<std::string> urls, json config = json::object()) {
    return {{"code", 200},
            {"adList", {{{"adId", id}, {"title", "Title " + id}, {"source", "Source"}, {"clickBtnTxt", "Get"},
                         {"creativeType", type}, {"imgUrlList", urls}}}},
            {"config", config}};
  }
  void Show(const json& ad) { Deliver("callNaviteData", ad.dump()); }
  /// Steps frames (in real time, as downloads run) until no download is left; false after `seconds`.
  bool Settle(double seconds = 5) {
    auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
      // The frame comes before the count, so work that a message has just started gets a turn.
      // With nothing pending, Settle returns true after this one frame.
      Step(1);
      if (downloader->pending() == 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  // Null stands both for an unset image reference and for a slot that has no sprite.
  eng::Sprite* Picture(const eng::Ref<eng::Image>& i) const { return i ? i->GetSprite() : nullptr; }
  // Looks at the whole parent chain, so a card whose own flag is on still counts as hidden under
  // an inactive parent.
  bool CardShown() const { return card->NativeAd->activeInHierarchy(); }

  LocalHttpServer server;
  eng::ImageDownloader* downloader = nullptr;
  std::string good;
  ADCanvasInfo* card = nullptr;
  ADCanvasIconInfo* icon = nullptr;
};

// ---------------------------------------------------------------- downloads

struct DownloadCase {
  // Becomes the suffix of the test's name, so it has to be unique within the table and made of
  // plain letters and digits.
  const char* name;
  std::string address;  // a path on the test server, or a whole address
  const char* logged;   // what the log line says
  // True where /good.png must end up in the slot, directly or through a redirect. Cases that must
  // be refused leave it out.
  bool lands = false;
};

// Adds the awkward answers to the server: redirects, bodies over the limit, a picture with huge
// dimensions, an address that stays silent and a page that is no picture.
class PictureDownloadTest : public NativeAdViewTest, public ::testing::WithParamInterface<DownloadCase> {
 public:
  void SetUp() override {
    NativeAdViewTest::SetUp();
    std::string pngStart = PngBytes(8, 8);
    // The first address is plain http, so it passes any look at its scheme and the server is
    // really asked. The refusal has to come when the redirect is followed, which is why these
    // cases expect a different log line from the direct file and ftp addresses.
    server.Serve("/to-file", {302, "", {"Location: file:///etc/passwd"}});
    server.Serve("/to-ftp", {302, "", {"Location: ftp://127.0.0.1:" + std::to_string(server.port()) + "/a.png"}});
    server.Serve("/to-good", {302, "", {"Location: /good.png"}});
    server.Serve("/loop", {302, "", {"Location: /loop"}});
    // The body begins as a real PNG, so it is the length that has to stop it: the filler alone is
    // 307200 bytes, against a limit of 262144.
    server.Serve("/big", {200, pngStart + std::string(300 * 1024, 'x'), {}});
    // Sent chunked, so no Content-Length announces the size and the limit has to be applied while
    // the bytes arrive.
    server.Serve("/big-chunked", {200, pngStart + std::string(300 * 1024, 'x'), {}, true});
    // This answer has to get past the byte limit and be refused for the dimensions it claims,
    // 20000 x 20000 px.
    server.Serve("/huge.png", {200, PngClaiming(20000, 20000), {}});
    server.Serve("/never", {200, "", {}, false, false, true});
    server.Serve("/page.html", {200, "<html><body>hello</body></html>", {}});
  }
};

// Sends one big-picture ad with the case's address, waits until the download has ended either way,
// then reads the slot and the log. The card and its impression are checked before Settle runs a
// frame, so neither may depend on the picture.
TEST_P(PictureDownloadTest, APictureLandsOnItsCardOrIsRefusedWithALogLine) {
  const DownloadCase& c = GetParam();
  // A leading slash marks a path on the test server, whose port is known at run time. Whole
  // addresses are passed on as they stand.
  std::string url = c.address[0] == '/' ? server.Url(c.address) : c.address;
  // A server that never answers is given up in well under a second.
  if (c.address == "/never") downloader->limits.totalTimeoutMs = 600;
  // Starts before the message is sent, so a refusal logged while the message is being handled is
  // caught too.
  eng::LogCapture log;
  Show(Ad("ad-1", 3, {url}));
  EXPECT_TRUE(CardShown());
  EXPECT_EQ(CountCalls("reportAdShow", "ad-1"), 1) << "the impression does not wait for the picture";
  ASSERT_TRUE(Settle()) << "a download is still running (nothing may hang): " << log.text();
  EXPECT_TRUE(log.Contains(c.logged)) << log.text();
  eng::Sprite* s = Picture(card->AdImage);
  if (c.lands) {
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->texture->width(), 40);
    EXPECT_EQ(s->texture->height(), 30);
    EXPECT_EQ(s->pivot, (eng::Vec2{0, 0})) << "pivot at the lower-left corner";
  } else {
    EXPECT_EQ(s, nullptr);
    EXPECT_TRUE(log.Contains("-----------------")) << log.text();
    EXPECT_TRUE(CardShown()) << "a failed picture leaves the card up with an empty slot";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, PictureDownloadTest,
    ::testing::Values(DownloadCase{"GoodPng", "/good.png", "图片加载完成", true},
                      DownloadCase{"RedirectToHttp", "/to-good", "图片加载完成", true},
                      DownloadCase{"FileScheme", "file:///etc/passwd", "the scheme \"file\" is refused"},
                      DownloadCase{"FtpScheme", "ftp://127.0.0.1/a.png", "the scheme \"ftp\" is refused"},
                      DownloadCase{"RedirectToFile", "/to-file", "only http and https are fetched"},
                      DownloadCase{"RedirectToFtp", "/to-ftp", "only http and https are fetched"},
                      DownloadCase{"EndlessRedirects", "/loop", "redirects"},
                      DownloadCase{"OversizedBody", "/big", "longer than 262144 bytes"},
                      DownloadCase{"OversizedChunkedBody", "/big-chunked", "longer than 262144 bytes"},
                      DownloadCase{"HugePicture", "/huge.png", "20000x20000 px, over the limit"},
                      DownloadCase{"NeverAnswers", "/never", "timed out"},
                      DownloadCase{"NotFound", "/missing.png", "HTTP 404"},
                      DownloadCase{"NotAPicture", "/page.html", "not a PNG or JPEG"}),
    [](const auto& info) { return std::string(info.param.name); });

// The server holds back ad-A's picture until ad-B's has landed, then releases it. The widths tell
// the two apart, 64 for the slow picture and 40 for the good one.
TEST_F(NativeAdViewTest, ALateAnswerForAnEarlierAdIsDroppedAndNeverLandsOnTheNewCard) {
  server.Serve("/slow.png", {200, PngBytes(64, 48), {}, false, true});
  eng::LogCapture log;
  Show(Ad("ad-A", 3, {server.Url("/slow.png")}));
  // Makes sure ad-A's download is under way before ad-B takes the card. Otherwise the late answer
  // this test is about might not exist.
  ASSERT_TRUE(server.WaitForRequests("/slow.png", 1));
  Show(Ad("ad-B", 3, {server.Url("/good.png")}));
  // /slow.png is still held at this point, so reaching zero pending downloads also shows that the
  // dropped one is no longer counted.
  ASSERT_TRUE(Settle());
  server.Release("/slow.png");
  for (int i = 0; i < 30; ++i) {  // time for a late answer to arrive, if it were still wanted
    Step(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_NE(Picture(card->AdImage), nullptr);
  EXPECT_EQ(Picture(card->AdImage)->texture->width(), 40) << "ad-B's picture, not ad-A's";
  EXPECT_EQ(card->adId, "ad-B");
  EXPECT_TRUE(log.Contains("/slow.png\" of ad \"ad-A\" dropped before it arrived: the card changed")) << log.text();
}

// Offers five addresses to a layout with three slots. The server's request counts show what was
// fetched, and the pictures' widths show which slot each one went to.
TEST_F(NativeAdViewTest, ACardRunsNoMoreDownloadsThanItHasPictureSlots) {
  std::vector<std::string> urls;
  for (int i = 1; i <= 5; ++i) {
    std::string path = "/p" + std::to_string(i) + ".png";
    // Widths run from 11 to 15, so the slot at index i must show width 11 + i. The answers are
    // held until Release.
    server.Serve(path, {200, PngBytes(10 + i, 10), {}, false, true});
    urls.push_back(server.Url(path));
  }
  Show(Ad("three", 8, urls));
  // With all answers still held, a request for the third picture shows that the downloads run side
  // by side. The five frames that follow give a fourth request time to appear, if one were made.
  ASSERT_TRUE(server.WaitForRequests("/p3.png", 1));
  Step(5);
  // Releases the unwanted pictures as well, so that a request for one of them would show up in the
  // counts below instead of running Settle into its time limit.
  for (int i = 1; i <= 5; ++i) server.Release("/p" + std::to_string(i) + ".png");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(server.Requests("/p1.png"), 1) << "the group's picture and the first slot share one download";
  EXPECT_EQ(server.Requests("/p2.png"), 1);
  EXPECT_EQ(server.Requests("/p3.png"), 1);
  EXPECT_EQ(server.Requests("/p4.png"), 0) << "addresses beyond the three slots are not fetched";
  EXPECT_EQ(server.Requests("/p5.png"), 0);
  ASSERT_EQ(card->AdThreeImages.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(Picture(card->AdThreeImages[static_cast<size_t>(i)]), nullptr);
    EXPECT_EQ(Picture(card->AdThreeImages[static_cast<size_t>(i)])->texture->width(), 11 + i);
  }
  EXPECT_EQ(card->AdThreeGroup->GetComponent<eng::Image>()->GetSprite(), Picture(card->AdThreeImages[0]));
}

// ---------------------------------------------------------------- layouts

struct LayoutCase {
  const char* name;
  int creativeType;
  std::vector<std::string> urls;  // "good" stands for the test server's good picture
  bool shown;
  const char* group;  // the picture group that shows ("" none)
};

class NativeAdLayoutTest : public NativeAdViewTest, public ::testing::WithParamInterface<LayoutCase> {};

// An earlier card is opened first, so an ad that cannot be shown has to take that card away;
// leaving the old one up would fail. For such an ad the id must be empty, no impression may be
// sent and the four picture groups must be off.
TEST_P(NativeAdLayoutTest, TheCreativeTypePicksTheLayoutAndAMissingAddressShowsNothing) {
  const LayoutCase& c = GetParam();
  Show(Ad("earlier", 5, {}));  // a card already open from an earlier ad
  ASSERT_TRUE(CardShown());
  // Drops the impression of the earlier ad, so the count below belongs to the new one.
  bridge->ClearCalls();
  std::vector<std::string> urls;
  for (auto& u : c.urls) urls.push_back(u == "good" ? server.Url("/good.png") : u);
  Show(Ad("now", c.creativeType, urls));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(CardShown(), c.shown);
  EXPECT_EQ(CountCalls("reportAdShow"), c.shown ? 1 : 0);
  EXPECT_EQ(card->adId, c.shown ? "now" : "");
  // Comparing each group's flag with its name checks the right group on and the others off in one
  // go. An empty group name matches none of them, so all four must be off. The group's own flag is
  // read, which stays meaningful when the card above it is hidden.
  for (eng::SceneObject* g : {card->AdImageGroup.get(), card->AdSmallGroup.get(), card->AdThreeGroup.get(),
                              card->AdVideoGroup.get()})
    EXPECT_EQ(g->activeSelf(), g->name() == c.group) << g->name();
  if (c.shown) {
    EXPECT_EQ(card->AdTitle->text, "Title now");
  }
}

// Type 42 is expected to show like type 5, with texts and no picture group. Type 7 still shows its
// group when the address is empty, whereas 2, 3, 8 and 109 must show nothing without a usable
// address.
INSTANTIATE_TEST_SUITE_P(
    Types, NativeAdLayoutTest,
    ::testing::Values(LayoutCase{"TextsOnly", 5, {}, true, ""}, LayoutCase{"Unknown", 42, {}, true, ""},
                      LayoutCase{"Big", 103, {"good"}, true, "AdImageGroup"},
                      LayoutCase{"BigWithoutAddress", 3, {}, false, ""},
                      LayoutCase{"BigWithEmptyAddress", 2, {""}, false, ""},
                      LayoutCase{"Video", 6, {"good"}, true, "AdVideoGroup"},
                      LayoutCase{"VideoWithoutAddress", 109, {}, false, ""},
                      LayoutCase{"SmallWithoutPicture", 7, {""}, true, "AdSmallGroup"},
                      LayoutCase{"Three", 108, {"good"}, true, "AdThreeGroup"},
                      LayoutCase{"ThreeWithoutAddresses", 8, {}, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The first payload does carry an ad, so it is the code 500 that must rule it out; the second has
// a good code and no list. The card is opened again for each payload, and taking it away must not
// be reported as a close.
TEST_F(NativeAdViewTest, AMessageWithoutAnAdTakesTheWholeCardAway) {
  for (const char* payload : {R"({"code": 500, "adList": [{"adId": "x", "creativeType": 5}]})", R"({"code": 200})"}) {
    Show(Ad("open", 5, {}));
    ASSERT_TRUE(CardShown());
    bridge->ClearCalls();
    Deliver("callNaviteData", payload);
    EXPECT_FALSE(CardShown()) << payload;
    EXPECT_EQ(card->adId, "");
    EXPECT_TRUE(bridge->calls().empty()) << payload;
  }
}

// ---------------------------------------------------------------- taps and reports

TEST_F(NativeAdViewTest, TapsReportTheShownAdAndStaleControlsReportNothing) {
  // Both options are set so that the taps below can show their effect: isTextBtn false must keep
  // the text group from clicking, and closeBgBtn true must not turn the close into a click.
  Show(Ad("ad-7", 3, {server.Url("/good.png")}, {{"closeBgBtn", true}, {"isTextBtn", false}}));
  ASSERT_TRUE(Settle());
  TapObject(card->AdImage->gameObject());
  EXPECT_EQ(CountCalls("reportAdClick", "ad-7"), 1);
  TapObject(card->AdBtn.get());
  EXPECT_EQ(CountCalls("startDownload", "ad-7"), 1);
  TapObject(card->AdTextGroup.get());
  // Counted without an id, so a report under a wrong or empty id would show up as well. The 1 is
  // the picture tap from above.
  EXPECT_EQ(CountCalls("reportAdClick"), 1) << "isTextBtn false: the text is no click";

  // closeBgBtn true: a tap on the close area still only closes.
  TapObject(card->AdCloseBtn.get());
  EXPECT_FALSE(CardShown());
  EXPECT_EQ(CountCalls("reportAdclose", "ad-7"), 1);
  EXPECT_EQ(CountCalls("reportAdClick"), 1) << "a close is never reported as a click";
  EXPECT_EQ(card->adId, "");

  // The handlers are called directly because a hidden card cannot be tapped. The card's id is
  // already empty, and both counts have to stay at 1.
  card->clickNativeBtn();  // controls left over from the closed ad
  card->onNativeDownload();
  EXPECT_EQ(CountCalls("reportAdClick"), 1);
  EXPECT_EQ(CountCalls("startDownload"), 1);
}

// The counterpart to the text tap in the previous test: the same group, with isTextBtn true, now
// reports a click.
TEST_F(NativeAdViewTest, TheTextGroupIsAClickOnlyWhenTheAdSaysSo) {
  Show(Ad("t1", 5, {}, {{"isTextBtn", true}}));
  TapObject(card->AdTextGroup.get());
  EXPECT_EQ(CountCalls("reportAdClick", "t1"), 1);
}

// The two ways to close report differently. hideNavite clears the card and sends nothing back,
// while onNativeClose reports even when no ad is shown, with an empty id. The calls are cleared
// after Show so that the impression does not count against the silent one.
TEST_F(NativeAdViewTest, TheHostsCloseHidesTheCardAndReportsNothing) {
  Show(Ad("h1", 5, {}));
  bridge->ClearCalls();
  Deliver("hideNavite", "");
  EXPECT_FALSE(CardShown());
  EXPECT_EQ(card->adId, "");
  EXPECT_TRUE(bridge->calls().empty());
  card->onNativeClose();  // a close with nothing shown still tells the host
  EXPECT_EQ(CountCalls("reportAdclose", ""), 1);
}

// The first config asks for a 4 x 2 control at (5000, -900), so it has to be both enlarged and
// pulled back onto the card. The second asks for 90 x 70 partly off to the side, and the third
// gives no size or place and is there for the test tint.
TEST_F(NativeAdViewTest, TheCloseControlIsAlwaysBigVisibleAndOnTheCard) {
  struct Config {
    json config;
    bool test;
  };
  for (const Config& c : {Config{{{"closeBtnWidth", 4}, {"closeBtnHeight", 2}, {"closePosX", 5000}, {"closePosY", -900}}, false},
                          Config{{{"closeBtnWidth", 90}, {"closeBtnHeight", 70}, {"closePosX", -40}, {"closePosY", 30}}, false},
                          Config{{{"isTest", true}}, true}}) {
    Show(Ad("c", 5, {}, c.config));
    // No frame is stepped after Show, so the layout is brought up to date by hand before sizes and
    // corners are read.
    eng::Canvas::EnsureLayout();
    auto* rt = card->AdCloseBtn->GetComponent<eng::RectTransform>();
    EXPECT_GE(rt->rect().width, NativeAdView::kMinCloseSize) << c.config.dump();
    EXPECT_GE(rt->rect().height, NativeAdView::kMinCloseSize);
    eng::Vec3 area[4], whole[4], cross[4];
    rt->GetWorldCorners(area);
    // The control's parent stands for the card's area. Corner 0 is the lower left and corner 2 the
    // upper right, so these two bound the whole rectangle; the 0.01 allows for rounding.
    card->AdCloseBtn->parent()->GetComponent<eng::RectTransform>()->GetWorldCorners(whole);
    for (const eng::Vec3& p : area) {
      EXPECT_GE(p.x, whole[0].x - 0.01f) << c.config.dump();
      EXPECT_LE(p.x, whole[2].x + 0.01f);
      EXPECT_GE(p.y, whole[0].y - 0.01f);
      EXPECT_LE(p.y, whole[2].y + 0.01f);
    }
    card->AdCloseIcon->GetComponent<eng::RectTransform>()->GetWorldCorners(cross);
    EXPECT_GE(cross[2].x - cross[0].x, 48.0f) << "the x is at least 48 px on a 1280 x 720 screen";
    // A test ad must carry the exact tint. For a real ad any colour will do, as long as it is
    // fully opaque.
    eng::Color tint = card->AdCloseBtn->GetComponent<eng::Image>()->color;
    if (c.test) EXPECT_EQ(tint, NativeAdView::kTestCloseTint);
    else EXPECT_EQ(tint.a, 1.0f) << "a real ad's close is drawn, not invisible";
  }
}

TEST_F(NativeAdViewTest, TheVideoLayoutPlaysItsClipOnTheVideoPicture) {
  // The address is that of the still picture, which must be on Advideo again at the end. The clip
  // draws on a separate image, the player's targetImage.
  Show(Ad("v", 6, {server.Url("/good.png")}));
  ASSERT_TRUE(Settle());
  auto* player = card->Advideo->GetComponent<eng::VideoPlayer>();
  ASSERT_NE(player, nullptr);
  eng::Image* screen = player->targetImage.get();
  ASSERT_NE(screen, nullptr);
  // The clip's image stays off until play is tapped and goes off again when the clip ends; left
  // on, it would cover the still.
  EXPECT_FALSE(screen->enabled());
  // Depends on the order of the children in the prefab: the play button has to be the second one
  // under Advideo.
  TapObject(card->Advideo->gameObject()->GetChild(1));  // the play button
  EXPECT_TRUE(player->isPlaying());
  EXPECT_TRUE(screen->enabled());
  EXPECT_NE(screen->GetSprite(), nullptr);
  Advance(1.0);
  EXPECT_FALSE(player->isPlaying()) << "the clip ends";
  EXPECT_FALSE(screen->enabled());
  EXPECT_EQ(Picture(card->Advideo)->texture->width(), 40) << "the still picture stays";
}

// Checks real pixels instead of flags. The same card is drawn with and without its close control,
// and the two pictures are compared around the control's middle.
TEST_F(NativeAdViewTest, TheCloseControlIsDrawnOnTheCard) {
  eng::SdlPlatform platform;
  eng::PlatformConfig pc;
  pc.headless = true;
  std::string error;
  ASSERT_TRUE(platform.Init(pc, error)) << error;
  eng::InstallRenderSystem(*engine, platform);
  Show(Ad("drawn", 5, {}, {{"closeBgBtn", true}}));
  Step(2);
  // Draws the current state, saves it and reads it back as a surface the caller must free, or null
  // if loading fails. Converting to ARGB8888 gives four bytes a pixel, so a pixel can be compared
  // as one uint32_t. The process id in the file name keeps parallel runs from overwriting each
  // other's pictures.
  auto shot = [&](const char* name) {
    auto file = std::filesystem::temp_directory_path() / ("hc_ad_" + std::to_string(::getpid()) + name + ".png");
    engine->drawThisFrame = true;
    engine->DrawNow();
    EXPECT_TRUE(platform.SaveScreenshot(file.string()));
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(raw);
    std::filesystem::remove(file);
    return s;
  };
  // The close area's middle, in screen pixels from the top-left.
  eng::Vec2 at = Centre(card->AdCloseBtn.get());
  // Screen positions count up from the bottom and image rows count down from the top. With a
  // height of 720, a y of 700 becomes row 19.
  int x = static_cast<int>(at.x), y = pc.height - 1 - static_cast<int>(at.y);
  SDL_Surface* with = shot("with");
  // Switches off the control alone and leaves the ad open, so a difference between the shots comes
  // from the control and not from a missing card.
  card->AdCloseBtn->SetActive(false);
  SDL_Surface* without = shot("without");
  ASSERT_TRUE(with && without);
  int differing = 0;
  for (int dy = -20; dy <= 20; ++dy)
    for (int dx = -20; dx <= 20; ++dx) {
      auto px = [&](SDL_Surface* s) {
        // The pitch is in bytes and may include padding, so a row's length in pixels is pitch / 4,
        // not the width.
        return static_cast<const uint32_t*>(s->pixels)[(y + dy) * (s->pitch / 4) + (x + dx)];
      };
      differing += px(with) != px(without);
    }
  SDL_FreeSurface(with);
  SDL_FreeSurface(without);
  // The square has 41 x 41 = 1681 pixels and half of that rounds down to 840, so at least 841 must
  // differ.
  EXPECT_GT(differing, 41 * 41 / 2) << "most of the close control's middle is drawn over the card";
  // TearDown runs after this body has returned and the local platform is gone, so the engine
  // cannot be left for it to destroy.
  engine.reset();  // its render system draws through this test's platform
}

// ---------------------------------------------------------------- fit for children

struct CloseCase {
  // More than a label: CloseAreaTest::Area() compares it to choose the control to tap.
  const char* name;
  const char* message;  // callNaviteData or callIconNaviteData
  // A JSON null means the message gets no "icon" record at all.
  json icon;            // the icon record (icon view only)
  const char* prefix;
};

// Runs one test against the three close areas. Area() goes by the case's name and View() by its
// message, so the two must agree. A name that Area() does not know falls through to the mini ad's
// control, which matters when a case is renamed or added.
class CloseAreaTest : public NativeAdViewTest, public ::testing::WithParamInterface<CloseCase> {
 public:
  eng::SceneObject* Area() const {
    const std::string n = GetParam().name;
    if (n == "Card") return card->AdCloseBtn.get();
    if (n == "IconCard") return icon->Icon_AdCloseBtn.get();
    return icon->Icon_miniAdCloseBtn.get();
  }
  // Without the cast the two branches would be pointers to different classes with no common type
  // to settle on.
  NativeAdView* View() const { return std::string(GetParam().message) == "callNaviteData" ? card : static_cast<NativeAdView*>(icon); }
};

TEST_P(CloseAreaTest, ATapOnTheCloseAreaClosesEvenWhenTheAdCallsItAClick) {
  const CloseCase& c = GetParam();
  json ad = Ad("x1", 3, {server.Url("/good.png")}, {{"closeBgBtn", true}});
  if (!c.icon.is_null()) ad["icon"] = c.icon;
  Deliver(c.message, ad.dump());
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(View()->adShown());
  // The edge of the area, beside the x it holds: the area's own tap.
  eng::Canvas::EnsureLayout();
  eng::Vec3 corners[4];
  Area()->GetComponent<eng::RectTransform>()->GetWorldCorners(corners);
  eng::LogCapture log;
  // Four pixels in from the lower-left corner is inside the area but away from the x, which would
  // otherwise take the tap itself. The log lines below confirm which control answered.
  Tap({corners[0].x + 4, corners[0].y + 4});
  EXPECT_TRUE(log.Contains("点击关闭")) << "the area took the tap:\n" << log.text();
  EXPECT_TRUE(log.Contains("closeBgBtn is set; the close area still only closes the ad")) << log.text();
  EXPECT_FALSE(View()->adShown());
  EXPECT_EQ(CountCalls(std::string(c.prefix) + "reportAdclose", "x1"), 1);
  EXPECT_EQ(CountCalls(std::string(c.prefix) + "reportAdClick"), 0) << "a close is never a click";
  EXPECT_TRUE(UIManager::instance().Find(ParentalGatePanel::kPanelName) == nullptr) << "closing needs no grown-up";
}

// The icon record's type picks what the icon view shows: 0 leads to the icon card here and 2 to
// the mini ad.
INSTANTIATE_TEST_SUITE_P(Views, CloseAreaTest,
                         ::testing::Values(CloseCase{"Card", "callNaviteData", nullptr, ""},
                                           CloseCase{"IconCard", "callIconNaviteData", {{"type", 0}, {"horizontal", "left"}}, "icon_"},
                                           CloseCase{"MiniAd", "callIconNaviteData", {{"type", 2}, {"vertical", "top"}}, "icon_"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Fixture for taps that must pass the grown-up check. In the tests above a tap reports at once;
// here the mode makes a click or download wait for the check's outcome, while a close still goes
// straight through.
class WindowAdTest : public NativeAdViewTest {
 public:
  void SetUp() override {
    NativeAdViewTest::SetUp();
    ParentalGate::SetMode(ParentalGate::Mode::Always);  // as in a window
  }
  // Null covers a panel that was not found, one of another type and one that is inactive, so a
  // non-null result means the check is open on screen.
  ParentalGatePanel* Gate() const {
    auto* gate = dynamic_cast<ParentalGatePanel*>(UIManager::instance().Find(ParentalGatePanel::kPanelName));
    return gate && gate->gameObject()->activeInHierarchy() ? gate : nullptr;
  }
  /// A grown-up holds the check's button, through the finger (so it must be above the card).
  void HoldGate(double seconds) {
    // A failed ASSERT leaves this helper alone and the calling test carries on. It also requires
    // the helper to return void.
    ASSERT_NE(Gate(), nullptr);
    eng::Vec2 at = Centre(Gate()->holdBtn->gameObject());
    input->BeginTouch(7, at);
    Advance(seconds);
    input->EndTouch(7, at);
    Step(2);
  }
};

// Tries three outcomes in a row on one screen: the check is passed, it is closed, and the card
// changes while it is open. The counts carry over from step to step, so the click count stays at 1
// from the first pass to the end. The 30 frames after a tap give the check's window time to open.
TEST_F(WindowAdTest, AClickOrADownloadLeavesTheGameOnlyAfterAGrownUpPassesTheCheck) {
  Show(Ad("g1", 3, {server.Url("/good.png")}));
  ASSERT_TRUE(Settle());
  TapObject(card->AdImage->gameObject());
  Step(30);
  ASSERT_NE(Gate(), nullptr) << "a click on the card opens the check first";
  EXPECT_EQ(CountCalls("reportAdClick"), 0);
  HoldGate(3.1);
  EXPECT_EQ(CountCalls("reportAdClick", "g1"), 1);
  EXPECT_TRUE(CardShown());

  // A download tap whose check is closed sends nothing.
  Step(40);
  TapObject(card->AdBtn.get());
  Step(30);
  ASSERT_NE(Gate(), nullptr);
  TapButton(Gate()->closeBtn);
  Advance(1.0);
  // The window was closed without a hold, and a whole second has gone by, so a report sent late
  // would be seen too.
  EXPECT_EQ(CountCalls("startDownload"), 0);
  EXPECT_TRUE(CardShown()) << "giving up the check leaves the card as it was";

  // The card changes while the check is open: the old ad's click is not sent.
  TapObject(card->AdImage->gameObject());
  Step(30);
  Show(Ad("g2", 5, {}));
  eng::LogCapture log;
  // The hold itself succeeds as before. What stops the report is that the click was asked for
  // under g1 and the card now shows g2.
  HoldGate(3.1);
  EXPECT_EQ(CountCalls("reportAdClick"), 1);
  EXPECT_TRUE(log.Contains("the ad \"g1\" is no longer shown; reportAdClick reports nothing")) << log.text();

  // The close never waits for a grown-up.
  Advance(1.0);  // the check's window has gone
  TapObject(card->AdCloseIcon.get());
  EXPECT_EQ(CountCalls("reportAdclose", "g2"), 1);
  EXPECT_FALSE(CardShown());
}

/// Makes an object a tool the drag component picks up.
class PlainTool : public eng::Component, public DraggableTool {};

// Covers two reasons for a card to wait: a tool held by a finger, then an open popup. A waiting ad
// is not visible and has no impression yet; both come when the reason goes away. A newer message
// replaces the one that waits, and the host can withdraw it.
TEST_F(WindowAdTest, ACardWaitsWhileAToolIsHeldOrAMiniGameIsOpenThenShows) {
  eng::SceneObject* play = Make("PlayCanvas");
  play->AddComponent<eng::RectTransform>();
  play->AddComponent<eng::Canvas>();
  eng::SceneObject* tool = Make("Tool", play);
  // The tool is put together by hand. The size and the Image give the finger something to hit,
  // ItemDragScript does the dragging and PlainTool marks the object as a tool.
  tool->AddComponent<eng::RectTransform>()->SetSizeDelta({200, 200});
  tool->AddComponent<eng::Image>();
  auto* drag = tool->AddComponent<ItemDragScript>();
  tool->AddComponent<PlainTool>();
  Step(2);

  eng::LogCapture log;
  input->BeginTouch(3, Centre(tool));
  Step(3);
  // Guards the premise: if the finger had not picked up the tool, nothing would hold the card back
  // and the checks below would fail for the wrong reason.
  ASSERT_TRUE(drag->heldByFinger());
  Show(Ad("w1", 5, {}));
  // Twenty frames with the finger still down show that the wait lasts as long as the hold and is
  // not just a short delay.
  Step(20);
  EXPECT_FALSE(CardShown()) << "no card pops up under a finger holding a tool";
  EXPECT_EQ(CountCalls("reportAdShow"), 0);
  EXPECT_TRUE(card->adWaiting());
  EXPECT_TRUE(log.Contains("ADCanvasInfo: the ad \"w1\" waits (a tool is held)")) << log.text();
  input->EndTouch(3, Centre(tool));
  Step(3);
  EXPECT_TRUE(CardShown());
  EXPECT_EQ(CountCalls("reportAdShow", "w1"), 1);
  EXPECT_TRUE(log.Contains("ADCanvasInfo: play lets the card through; the ad \"w1\" shows now")) << log.text();
  // Closes w1 so that the second half starts without a card on screen.
  TapObject(card->AdCloseIcon.get());

  // A mini-game panel opens as a popup of the play scene.
  eng::SceneObject* menus = Make("Menus");
  auto* manager = menus->AddComponent<MenuManager>();
  eng::SceneObject* panel = Make("BonePanel", menus);
  panel->SetActive(false);
  Step(2);
  manager->ShowPopUpMenu(panel);
  // Three ads arrive while the popup is open: w2 for the icon view, then w3 and w4 for the card.
  // Once it closes, w4 alone may appear, because w2 is withdrawn and w3 replaced.
  Deliver("callIconNaviteData", Ad("w2", 5, {}).dump());
  Show(Ad("w3", 5, {}));
  Show(Ad("w4", 5, {}));  // the latest message is the one that waits
  Deliver("hideIconNavite", "");  // the host takes its icon ad back before it showed
  // Two seconds with the popup still open: waiting must not run out by itself.
  Advance(2.0);
  EXPECT_FALSE(CardShown());
  EXPECT_FALSE(icon->adWaiting());
  EXPECT_TRUE(log.Contains("waits (a mini-game or popup is open)")) << log.text();
  manager->ClosePopUpMenu(panel);
  Advance(0.5);
  EXPECT_TRUE(CardShown());
  EXPECT_EQ(card->adId, "w4");
  // An ad that was replaced or withdrawn while waiting was not seen, so it must not be counted as
  // an impression.
  EXPECT_EQ(CountCalls("reportAdShow", "w3"), 0);
  EXPECT_EQ(CountCalls("icon_reportAdShow"), 0);

  // A message without an ad takes the card away at once, even in play.
  manager->ShowPopUpMenu(panel);
  Deliver("callNaviteData", R"({"code": 500})");
  EXPECT_FALSE(CardShown());
}

// ---------------------------------------------------------------- the icon ad

struct PlacementCase {
  // One placement and its expected result: the edges named by the record, its offsets h and v,
  // then the anchor and anchored position that must follow.
  std::string horizontal, vertical;
  int h, v;
  eng::Vec2 anchor, position;
};

TEST_F(NativeAdViewTest, TheIconCardIsAnchoredToTheEdgeItNamesAndKeptOnScreen) {
  auto* rt = icon->Icon_NativeAd->GetComponent<eng::RectTransform>();
  // A fixed 200 x 100 makes the expected positions easy to work out: half the card is 100 by 50.
  rt->SetSizeDelta({200, 100});
  eng::Canvas::EnsureLayout();
  eng::Vec2 canvas = rt->parentSize();
  ASSERT_NEAR(canvas.x, 1024, 0.5) << "the ad canvas is 1024 units wide on a 1280 x 720 screen";
  // An offset runs inward from the named edge to the card's near side, and the position is that of
  // its middle. From the right, 20 + 100 gives -120; from the top, 10 + 50 gives -60. With
  // "middle" or no edge the offsets are used as they are. The last case asks for 5000 from the
  // left and is held at the canvas width less 100, about 924, so the card stays on screen.
  for (const PlacementCase& c : {PlacementCase{"right", "top", 20, 10, {1, 1}, {-120, -60}},
                                 PlacementCase{"left", "bottom", 0, 0, {0, 0}, {100, 50}},
                                 PlacementCase{"middle", "", 30, -40, {0.5f, 0.5f}, {30, -40}},
                                 PlacementCase{"left", "top", 5000, 0, {0, 1}, {canvas.x - 100, -50}}}) {
    ZkLIconAd rec;
    rec.horizontal = c.horizontal;
    rec.vertical = c.vertical;
    rec.horizontal_num = c.h;
    rec.vertical_num = c.v;
    // Static and called directly, so the placement is tested without sending an ad.
    ADCanvasIconInfo::positionAssay(rt, rec);
    EXPECT_EQ(rt->anchorMin(), c.anchor) << c.horizontal << "/" << c.vertical;
    EXPECT_EQ(rt->anchorMax(), c.anchor);
    EXPECT_NEAR(rt->anchoredPosition().x, c.position.x, 0.01) << c.horizontal << "/" << c.vertical;
    EXPECT_NEAR(rt->anchoredPosition().y, c.position.y, 0.01);
  }
}

TEST_F(NativeAdViewTest, TheMiniIconAdUsesTheFirstPictureWhenItHasNoIconAndReportsWithTheIconPrefix) {
  json ad = Ad("mini", 5, {server.Url("/other.png")}, {{"closeBgBtn", true}});
  // An empty icon address must fall back to the first entry of imgUrlList. The width of 64 checked
  // below is that of /other.png.
  ad["adList"][0]["icon"] = "";
  ad["icon"] = {{"type", 2}, {"horizontal", "right"}, {"vertical", "bottom"}};
  Deliver("callIconNaviteData", ad.dump());
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(icon->Icon_NativeGroup->activeSelf());
  EXPECT_TRUE(icon->Icon_miniAD->activeSelf());
  EXPECT_FALSE(icon->Icon_NativeAd->activeSelf());
  EXPECT_EQ(CountCalls("icon_reportAdShow", "mini"), 1);
  ASSERT_NE(Picture(icon->Icon_miniAdImage), nullptr);
  EXPECT_EQ(Picture(icon->Icon_miniAdImage)->texture->width(), 64);
  TapObject(icon->Icon_miniAdImage->gameObject());
  EXPECT_EQ(CountCalls("icon_reportAdClick", "mini"), 1);
  TapObject(icon->Icon_miniAdCloseBtn.get());
  EXPECT_FALSE(icon->Icon_NativeGroup->activeSelf());
  EXPECT_EQ(CountCalls("icon_reportAdclose", "mini"), 1);
  // Still the one click from the picture tap: closeBgBtn is set for this ad, and the close must
  // not add a second.
  EXPECT_EQ(CountCalls("icon_reportAdClick"), 1);
  EXPECT_FALSE(CardShown()) << "the full card is another view";
}

TEST_F(NativeAdViewTest, TheIconCardShowsItsLayoutAndTheHostCanHideAndShowTheGroup) {
  // Carries no icon record, so this also checks that the icon card is what shows without one.
  json ad = Ad("ic", 3, {server.Url("/good.png")});
  Deliver("callIconNaviteData", ad.dump());
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(icon->Icon_NativeAd->activeSelf());
  EXPECT_TRUE(icon->Icon_AdImageGroup->activeSelf());
  EXPECT_FALSE(icon->Icon_miniAD->activeSelf());
  ASSERT_NE(Picture(icon->Icon_AdImage), nullptr);
  // IconSetActive takes the text "false" or "true" and just switches the group, so the same ad can
  // come back. hideIconNavite further down ends the ad and clears its id.
  Deliver("IconSetActive", "false");
  EXPECT_FALSE(icon->Icon_NativeGroup->activeSelf());
  icon->clickNativeBtn();
  EXPECT_EQ(CountCalls("icon_reportAdClick"), 0) << "nothing is shown, so nothing is reported";
  Deliver("IconSetActive", "true");
  EXPECT_TRUE(icon->Icon_NativeGroup->activeSelf());
  Deliver("hideIconNavite", "");
  EXPECT_FALSE(icon->Icon_NativeGroup->activeSelf());
  EXPECT_EQ(icon->adId, "");
  eng::LogCapture log;
  // /missing.png is not on the server, so the download fails and the icon view has something to
  // log.
  Deliver("callIconNaviteData", Ad("bad", 3, {server.Url("/missing.png")}).dump());
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(log.Contains("error: ADCanvasIconInfo: ad \"bad\"")) << "the icon view logs failures as errors:\n"
                                                                    << log.text();
}

// ---------------------------------------------------------------- the canvas and the cover

TEST_F(NativeAdViewTest, TheCanvasIsMadeOnceAndTheCoverGoesWhenTheHostSaysSo) {
  eng::LogCapture log;
  // SetUp has already sent this message once, so this is the second request and must not build
  // another canvas.
  Deliver("ADDetailsShow", "");
  EXPECT_TRUE(log.Contains("the native ad canvas is already there"));
  EXPECT_EQ(engine->FindObjectsOfType<ADCanvasInfo>().size(), 1u);
  Show(Ad("once", 5, {}));
  // A second canvas would bring a second card that hears the same message, and the impression
  // would be counted twice.
  EXPECT_EQ(CountCalls("reportAdShow", "once"), 1) << "one card, one impression";

  auto* mask = engine->FindObjectOfType<JADMask>();
  ASSERT_NE(mask, nullptr);
  ASSERT_TRUE(mask->View);
  EXPECT_FALSE(mask->View->activeSelf()) << "hidden when it starts";
  // The cover starts hidden, so it is switched on by hand to give abMask something to take away.
  mask->View->SetActive(true);
  Deliver("abMask", "");
  EXPECT_FALSE(mask->View->activeSelf());
}

}  // namespace
}  // namespace hc::test
