// The picture downloader on its own: which addresses it fetches, how many
// transfers run at once, and that a cancelled download or one whose owner is
// gone never calls back.
#include <chrono>
#include <thread>

#include "engine/core/Object.h"
#include "engine/net/ImageDownloader.h"
#include "engine/render/Sprite.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"
#include "support/TestPictures.h"

namespace hc::test {
namespace {

using Clock = std::chrono::steady_clock;

TEST(ImageAddressTest, OnlyHttpAndHttpsAddressesWithAHostAreFetched) {
  eng::DownloadLimits limits;
  // The longest case below is 19 + 60 = 79 characters, which is over this limit.
  limits.maxUrlLength = 64;
  struct Case {
    std::string url;
    const char* why;  // "" when it may be fetched
  };
  for (const Case& c : {Case{"http://example.org/a.png", ""}, Case{"HTTPS://example.org/a.png", ""},
                        Case{"file:///etc/passwd", "scheme \"file\" is refused"},
                        Case{"ftp://example.org/a.png", "scheme \"ftp\" is refused"},
                        Case{"data:image/png;base64,AAAA", "scheme \"data\" is refused"},
                        Case{"//example.org/a.png", "names no scheme"}, Case{"example.org/a.png", "names no scheme"},
                        Case{"http:/a.png", "names no host"}, Case{"http://", "names no host"},
                        Case{"http://example.org/a b.png", "blank or a control character"},
                        Case{"http://example.org/\n", "blank or a control character"}, Case{"", "no address"},
                        Case{"http://example.org/" + std::string(60, 'a'), "characters long"}}) {
    // An empty result means the address may be fetched; otherwise the result is the reason for
    // refusing it. Only a part of the reason is looked for, so the rest of its wording can change
    // without breaking the test.
    std::string got = eng::ImageDownloader::CheckAddress(c.url, limits);
    if (*c.why == '\0') EXPECT_EQ(got, "") << c.url;
    else EXPECT_NE(got.find(c.why), std::string::npos) << c.url << ": " << got;
  }
}

class ImageDownloaderTest : public EngineFixture {
 public:
  void SetUp() override {
    EngineFixture::SetUp();
    downloader = engine->AddSystem<eng::ImageDownloader>();
    // Shorter than the five seconds StepUntil waits by default.
    downloader->limits.totalTimeoutMs = 2000;
  }
  void TearDown() override {
    server.Stop();
    EngineFixture::TearDown();
  }
  // Runs a frame before each check, so at least one frame passes even if done() already holds. The
  // limit is real time, not game time, and the short sleep gives the server and the transfers time
  // to get on between frames.
  bool StepUntil(const std::function<bool()>& done, double seconds = 5) {
    auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
      Step(1);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  LocalHttpServer server;
  // Goes away with the engine, so it dangles once a test has reset the engine; TearDown must not
  // use it.
  eng::ImageDownloader* downloader = nullptr;
};

TEST_F(ImageDownloaderTest, TransfersBeyondTheLimitWaitTheirTurn) {
  downloader->limits.maxActive = 2;
  // These answers are held back until Release names their path, so the test decides when each
  // transfer ends.
  for (int i = 0; i < 5; ++i) server.Serve("/p" + std::to_string(i), {200, PngBytes(4 + i, 4), {}, false, true});
  int landed = 0;
  for (int i = 0; i < 5; ++i)
    downloader->Get(server.Url("/p" + std::to_string(i)), nullptr, [&](const eng::DownloadedImage& d) {
      EXPECT_TRUE(d.ok()) << d.error;
      ++landed;
    });
  auto path = [](int i) { return "/p" + std::to_string(i); };
  auto asked = [&] {
    int n = 0;
    for (int i = 0; i < 5; ++i) n += server.Requests(path(i));
    return n;
  };
  ASSERT_TRUE(server.WaitForRequests("/p1", 1));
  // Answered one by one: each answer lets exactly one more transfer start.
  for (int k = 0; k < 5; ++k) {
    // Gives a transfer started beyond the limit time to reach the server. Without the pause the
    // count could be read too early to see it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The answered ones plus two open: 2, 3, 4, 5 and then still 5, as there are no more paths.
    EXPECT_EQ(asked(), std::min(5, k + 2)) << "two unanswered at a time, after " << k << " answers";
    server.Release(path(k));
    // No frame is stepped in this loop, so a freed place has to be filled without one. Releasing
    // /p0 must bring in /p2; from k = 3 on nothing is left to start.
    if (k + 2 < 5) { ASSERT_TRUE(server.WaitForRequests(path(k + 2), 1)); }
  }
  ASSERT_TRUE(StepUntil([&] { return landed == 5; }));
  EXPECT_EQ(downloader->pending(), 0u);
}

TEST_F(ImageDownloaderTest, ACancelledDownloadOrOneWhoseOwnerIsGoneNeverCallsBack) {
  server.Serve("/a.png", {.status = 200, .body = PngBytes(4, 4)});
  auto owner = std::make_unique<eng::Object>();
  int calls = 0;
  uint64_t cancelled = downloader->Get(server.Url("/a.png"), nullptr, [&](const eng::DownloadedImage&) { ++calls; });
  downloader->Get(server.Url("/a.png"), owner.get(), [&](const eng::DownloadedImage&) { ++calls; });
  int kept = 0;
  // The control download: its arrival shows that the server answered and frames delivered, so a
  // count of zero calls for the other two means something.
  downloader->Get(server.Url("/a.png"), nullptr, [&](const eng::DownloadedImage& d) { kept += d.ok(); });
  // Both downloads are withdrawn before a frame has run, so neither result can have been handed
  // over yet.
  downloader->Cancel(cancelled);
  owner.reset();
  // Waiting for pending() to reach zero as well rules out a call that would only come after the
  // check.
  ASSERT_TRUE(StepUntil([&] { return kept == 1 && downloader->pending() == 0; }));
  EXPECT_EQ(calls, 0);
}

TEST_F(ImageDownloaderTest, ARefusedAddressIsReportedLikeAFailureOnALaterFrame) {
  std::string error;
  downloader->Get("file:///etc/passwd", nullptr, [&](const eng::DownloadedImage& d) { error = d.error; });
  EXPECT_EQ(error, "") << "never from inside the call";
  Step(1);
  EXPECT_NE(error.find("refused"), std::string::npos) << error;
}

TEST_F(ImageDownloaderTest, ShuttingDownWithTransfersInFlightDoesNotWait) {
  server.Serve("/never", {200, "", {}, false, false, true});
  // Raised from the two seconds of SetUp, so that a timeout cannot end the transfers and make the
  // shutdown look quick.
  downloader->limits.totalTimeoutMs = 60000;
  for (int i = 0; i < 3; ++i) downloader->Get(server.Url("/never"), nullptr, nullptr);
  // All three must be open at the server before the engine goes, or the test would only shut down
  // an idle downloader.
  ASSERT_TRUE(server.WaitForRequests("/never", 3));
  // The downloader and its worker go with the engine; a worker that waited for
  // the answers would hold the run until the test's kill timer.
  engine.reset();
  EXPECT_EQ(server.Requests("/never"), 3);
}

}  // namespace
}  // namespace hc::test
