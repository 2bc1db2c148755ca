// The readers of host payloads: channel configuration, picture message,
// Base64, small numbers and the canvas fit.
#include <gtest/gtest.h>

#include "bridge/ChannelConfig.h"
#include "bridge/HostPayload.h"
#include "bridge/PictureMessage.h"

namespace hc::test {
namespace {

TEST(ChannelPayload, EachKeyIsReadOnItsOwnAndABadOneFallsBackToItsDefault) {
  struct Case {
    const char* payload;
    Channel channel;
    Platform platform;
    int safeSize;
    bool showExit;
    // How many complaints the payload should cause: one for each key with a bad value, none for an
    // absent or unknown key.
    size_t problems;
  };
  // A channel is given as text, either its exact name or its number: "7" is oppo and "+26" is the
  // last one accepted, while "27", "-1" and the bare number 7 are refused. 4294967296 is 2 to the
  // power of 32, which cut down to 32 bits would quietly become 0; the expected problem shows that
  // it is noticed instead.
  const Case cases[] = {
      {R"({"channelName": "oppo", "showExit": true})", Channel::oppo, Platform::Null, 0, true, 0},
      {R"({"channelName": "7"})", Channel::oppo, Platform::Null, 0, false, 0},
      {R"({"channelName": "+26"})", Channel::other, Platform::Null, 0, false, 0},
      {R"({"channelName": "27"})", Channel::Null, Platform::Null, 0, false, 1},
      {R"({"channelName": "-1"})", Channel::Null, Platform::Null, 0, false, 1},
      {R"({"channelName": "OPPO"})", Channel::Null, Platform::Null, 0, false, 1},
      {R"({"channelName": 7})", Channel::Null, Platform::Null, 0, false, 1},
      {R"({"platform": "Pc", "safeSize": 64})", Channel::Null, Platform::Pc, 64, false, 0},
      {R"({"platform": "pc"})", Channel::Null, Platform::Null, 0, false, 1},
      {R"({"safeSize": 1.5, "showExit": 1})", Channel::Null, Platform::Null, 0, false, 2},
      {R"({"safeSize": 4294967296})", Channel::Null, Platform::Null, 0, false, 1},
      {R"({"safeSize": -20})", Channel::Null, Platform::Null, -20, false, 0},
      {R"({"showExit": "true", "safeSize": 8})", Channel::Null, Platform::Null, 8, false, 1},
      {R"({"unknownKey": [1, 2, 3], "showExit": true})", Channel::Null, Platform::Null, 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payload);
    ChannelConfig cfg;
    // Set to something other than the defaults, so that a key missing from the payload can be seen
    // to reset its field and not keep the old value.
    cfg.mail = "old";
    cfg.moreGames = true;
    std::vector<std::string> problems;
    // A bad key does not make the read fail. The payload still counts as applied, and the trouble
    // is only listed in `problems`.
    ASSERT_EQ(ReadChannelPayload(c.payload, cfg, problems), ChannelRead::Applied);
    EXPECT_EQ(cfg.initChannel, c.channel);
    EXPECT_EQ(cfg.platform, c.platform);
    EXPECT_EQ(cfg.safeSize, c.safeSize);
    EXPECT_EQ(cfg.showExit, c.showExit);
    EXPECT_EQ(cfg.mail, "") << "absent keys take their defaults";
    EXPECT_FALSE(cfg.moreGames);
    EXPECT_EQ(problems.size(), c.problems);
  }
}

TEST(ChannelPayload, TextThatIsNoJsonObjectChangesNothing) {
  // 42, "text" and null are valid JSON but not objects. The last payload is one byte over the size
  // limit. For each, the configuration keeps its earlier values and exactly one problem is
  // reported.
  for (std::string payload : {std::string("{oops"), std::string("[]"), std::string("42"), std::string("\"text\""),
                              std::string("null"), std::string(kMaxChannelPayload + 1, ' ')}) {
    // Cut short so that the oversized payload does not flood the output of a failure.
    SCOPED_TRACE(payload.substr(0, 10));
    ChannelConfig cfg;
    cfg.initChannel = Channel::vivo;
    cfg.safeSize = 9;
    std::vector<std::string> problems;
    EXPECT_EQ(ReadChannelPayload(payload, cfg, problems), ChannelRead::NotJson);
    EXPECT_EQ(cfg.initChannel, Channel::vivo);
    EXPECT_EQ(cfg.safeSize, 9);
    EXPECT_EQ(problems.size(), 1u);
  }
}

TEST(ChannelPayload, EntranceWords) {
  struct Case {
    const char* text;
    std::vector<bool> expected;
    size_t problems;
  };
  // The text is split at each underscore; spaces around a word and its case do not matter. A piece
  // that is neither true nor false still takes its place as false and counts as a problem, so
  // later entries keep their positions: "_" is two empty pieces, giving two false entries and two
  // problems. Only an empty text gives no entries.
  const Case cases[] = {
      {"", {}, 0},
      {"true_false_x", {true, false, false}, 1},
      {" TRUE _False", {true, false}, 0},
      {"true__false", {true, false, false}, 1},
      {"_", {false, false}, 2},
      {"yes", {false}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> problems;
    EXPECT_EQ(ParseEntrance(c.text, problems), c.expected);
    EXPECT_EQ(problems.size(), c.problems);
  }
  std::vector<std::string> problems;
  std::string many;
  // A thousand words and the empty piece after the last underscore make 1001 pieces, of which only
  // the first kMaxEntrances are kept.
  for (int i = 0; i < 1000; ++i) many += "true_";
  EXPECT_EQ(ParseEntrance(many, problems).size(), kMaxEntrances);
}

TEST(PictureMessage, SplitsAtTheFirstTwoSeparators) {
  struct Case {
    const char* payload;
    const char* index;
    const char* data;
  };
  // The separator is _ZkL_. Text before the first one is the index, text up to the second is the
  // data, and the rest is dropped. Without a separator the whole text is the index and the data
  // stays empty.
  const Case cases[] = {
      {"3_ZkL_", "3", ""},
      {"2_ZkL_QUJD", "2", "QUJD"},
      {"2_ZkL_QUJD_ZkL_rest_ZkL_more", "2", "QUJD"},
      {"7", "7", ""},
      {"", "", ""},
      {"_ZkL__ZkL_", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payload);
    PictureMessage m = SplitPictureMessage(c.payload);
    EXPECT_EQ(m.indexText, c.index);
    EXPECT_EQ(m.data, c.data);
  }
  // Indexes count from 1 up to the given maximum, so 0 and 4 are refused for 3 pictures. Blanks
  // are not trimmed here, and a number too large for an int gives no value.
  EXPECT_EQ(ParsePictureIndex("3", 3), 3);
  EXPECT_FALSE(ParsePictureIndex("4", 3));
  EXPECT_FALSE(ParsePictureIndex("0", 3));
  EXPECT_FALSE(ParsePictureIndex(" 1", 3));
  EXPECT_FALSE(ParsePictureIndex("99999999999", 3));
}

TEST(PictureMessage, Base64IsTheStandardAlphabetWithPadding) {
  struct Case {
    const char* text;
    bool ok;
    const char* bytes;
  };
  // Line breaks are skipped, but the remaining length must be a multiple of four and nothing may
  // follow the padding. The characters - and _ of the URL variant are refused. In "+/+/" the
  // values 62, 63, 62, 63 give the bits 11111011 11111111 10111111, that is fb ff bf.
  const Case cases[] = {
      {"QUJD", true, "ABC"},       {"QUI=", true, "AB"},       {"QQ==", true, "A"},
      {"QU\nJD\r\n", true, "ABC"}, {"", true, ""},             {"QUJ", false, ""},
      {"QQ=", false, ""},          {"Q===", false, ""},        {"QQ==QUJD", false, ""},
      {"QU-D", false, ""},         {"QU_D", false, ""},        {"+/+/", true, "\xfb\xff\xbf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string out;
    EXPECT_EQ(DecodeBase64(c.text, out), c.ok);
    // The output is compared only after success, so nothing is promised about it when decoding
    // fails.
    if (c.ok) {
      EXPECT_EQ(out, c.bytes);
    }
  }
}

TEST(PictureMessage, PeeksTheSizeOfPngAndJpegHeaders) {
  // The length is passed because the data contains zero bytes, where a plain C string would end.
  // 24 bytes are just enough: 8 of signature, 4 of chunk length, 4 of chunk name, then width 0x100
  // = 256 and height 0x40 = 64.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x00\0\0\0\x40", 24);
  int w = 0, h = 0;
  ASSERT_TRUE(PeekPictureSize(png, w, h));
  EXPECT_EQ(w, 256);
  EXPECT_EQ(h, 64);
  // JPEG: an APP0 segment, then the frame header with height 0x0102 and width 0x0304.
  std::string jpeg("\xff\xd8\xff\xe0\x00\x04\x00\x00\xff\xc0\x00\x11\x08\x01\x02\x03\x04", 17);
  ASSERT_TRUE(PeekPictureSize(jpeg, w, h));
  EXPECT_EQ(w, 0x0304);
  EXPECT_EQ(h, 0x0102);
  // Twelve bytes end right after the length of the frame header, before the sizes. The two cases
  // below are a scan that starts with no frame header before it, and a segment length of 1,
  // smaller than the two bytes it has to count.
  EXPECT_FALSE(PeekPictureSize(jpeg.substr(0, 12), w, h));
  EXPECT_FALSE(PeekPictureSize(std::string("\xff\xd8\xff\xda\x00\x02", 6), w, h));
  EXPECT_FALSE(PeekPictureSize(std::string("\xff\xd8\xff\xe0\x00\x01", 6), w, h));
  EXPECT_FALSE(PeekPictureSize("BM not a picture we take", w, h));
}

TEST(HostPayload, SmallReaders) {
  EXPECT_EQ(ParseDecimalInt(" 30 "), 30);
  EXPECT_EQ(ParseDecimalInt("-4"), -4);
  EXPECT_EQ(ParseDecimalInt("+4"), 4);
  EXPECT_FALSE(ParseDecimalInt("3.5"));
  EXPECT_FALSE(ParseDecimalInt(""));
  // One more than the largest 32-bit int, so it must give no value and not wrap around to a
  // negative number.
  EXPECT_FALSE(ParseDecimalInt("2147483648"));
  EXPECT_TRUE(PayloadIsTrue("true"));
  // The case has to match exactly here, unlike in the entrance words.
  EXPECT_FALSE(PayloadIsTrue("True"));
  EXPECT_EQ(ParseOperateType("Lucky bag rain"), OperateType::LuckyBagRain);
  EXPECT_EQ(ParseOperateType("Random props"), OperateType::RandomProps);
  EXPECT_EQ(ParseOperateType("random props"), OperateType::Other);

  // Only the first two pieces are read, and a third is ignored. Both numbers must be above zero,
  // as the refused texts below show.
  auto s = ParseCanvasFitPayload("1080_2400_extra");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->width, 1080);
  EXPECT_EQ(s->height, 2400);
  for (const char* bad : {"", "1080", "1080_", "_2400", "0_10", "10_-1", "a_b", "1080x2400"})
    EXPECT_FALSE(ParseCanvasFitPayload(bad)) << bad;
}

TEST(HostPayload, ANarrowerScreenWidensTheViewAndAWiderOneKeepsIt) {
  struct Case {
    int w, h;
    float match, size;
  };
  // A screen narrower than the 1920 by 1080 design gets match 0, and its camera size grows by
  // design aspect over screen aspect: for 1080 by 2400 that is 5 * 1.7778 / 0.45, about 19.75, and
  // for 1024 by 768 about 6.67. An equal or wider screen gets match 1 and keeps 5.
  const Case cases[] = {
      {1080, 2400, 0, 5 * (1920.0f / 1080) / (1080.0f / 2400)},  // tall phone on a landscape design
      {1920, 1080, 1, 5},                                        // as designed
      {2400, 1080, 1, 5},                                        // wider: designed size kept
      {1024, 768, 0, 5 * (1920.0f / 1080) / (1024.0f / 768)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    auto fit = ComputeCanvasFit(c.w, c.h, 1920, 1080, 5);
    ASSERT_TRUE(fit);
    EXPECT_EQ(fit->match, c.match);
    EXPECT_NEAR(fit->cameraSize, c.size, 1e-4);
  }
  // A zero width or height leaves no usable aspect ratio to divide by, so there is no fit at all.
  EXPECT_FALSE(ComputeCanvasFit(0, 10, 1920, 1080, 5));
  EXPECT_FALSE(ComputeCanvasFit(10, 10, 1920, 0, 5));
}

}  // namespace
}  // namespace hc::test
