/*
 * Checks how sound files on disk become clips: loading through Resources, sharing through its
 * cache, failing with a log entry, and reading a length from raw header bytes. The fixture points
 * the global data directory at a temporary one and empties the cache, so a path such as
 * "Sounds/Click" finds the WAV a test has just written there. A file must therefore be written
 * before the load that wants it. The probe test needs no files: it hands strings built by
 * WavBytes, OggPage and VorbisId straight to ProbeLength.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"
#include "WavFile.h"

namespace hc::test {
namespace {

class AudioClipTest : public EngineFixture {
 protected:
  std::filesystem::path dir;
  std::string oldData;
  void SetUp() override {
    EngineFixture::SetUp();
    // The process id keeps test processes that run side by side out of each other's files.
    dir = std::filesystem::temp_directory_path() / ("hc-audioclip-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "Sounds");
    oldData = eng::Resources::DataDir();
    eng::Resources::SetDataDir(dir.string());
    eng::Resources::ClearCache();
  }
  void TearDown() override {
    // The data directory is process-wide state, so the old one must come back, and clips cached
    // under this test's paths must not reach the next test.
    eng::Resources::ClearCache();
    eng::Resources::SetDataDir(oldData);
    std::filesystem::remove_all(dir);
    EngineFixture::TearDown();
  }
};

TEST_F(AudioClipTest, WavClipsLoadByResourcePathWithNameAndLength) {
  struct Case { const char* name; double seconds; int rate, channels, bits; };
  const Case cases[] = {
      {"Click", 0.25, 22050, 1, 16},
      {"Music", 1.5, 44100, 2, 16},
      {"Lofi", 0.5, 8000, 1, 8},  // resampled by the mixer; the length must survive that
      {"Odd", 0.1234, 8000, 1, 16},  // a sample count that the resampling cannot keep exactly
  };
  for (const Case& c : cases) {
    std::string bytes = WavBytes(c.seconds, c.rate, c.channels, c.bits);
    WriteFile(dir / "Sounds" / (std::string(c.name) + ".wav"), bytes);
    auto clip = eng::Resources::Load<eng::AudioClip>(std::string("Sounds/") + c.name);
    ASSERT_TRUE(clip) << c.name;
    EXPECT_EQ(clip->name(), c.name);
    // The tolerance covers rounding to whole samples: "Odd" asks for 0.1234 * 8000 = 987.2
    // samples, gets 987, and so lasts 0.123375 s.
    EXPECT_NEAR(clip->length(), c.seconds, 2e-3) << c.name;
    // With the mixer open as without it: a run with a sound card times its sounds as a headless one.
    EXPECT_EQ(clip->preciseLength(), eng::AudioClip::ProbeLength(bytes).value_or(-1)) << c.name;
  }
}

TEST_F(AudioClipTest, RepeatedLoadsShareOneDecodeAndAsyncLoadsFinishWithTheSameClip) {
  WriteFile(dir / "Sounds/Button.wav", WavBytes(0.1));
  auto first = eng::Resources::Load<eng::AudioClip>("Sounds/Button");
  ASSERT_TRUE(first);
  EXPECT_EQ(eng::Resources::Load<eng::AudioClip>("Sounds/Button"), first);

  WriteFile(dir / "Sounds/Voice.wav", WavBytes(0.75));
  auto a = eng::Resources::LoadAsync<eng::AudioClip>("Sounds/Voice");
  // Requested before WaitAll, so the second request may meet the first still unfinished; both must
  // still end with one shared clip.
  auto b = eng::Resources::LoadAsync<eng::AudioClip>("Sounds/Voice");
  eng::Resources::WaitAll();
  ASSERT_TRUE(a->done() && b->done());
  ASSERT_TRUE(a->asset());
  EXPECT_EQ(a->asset(), b->asset());
  EXPECT_NEAR(a->asset()->length(), 0.75, 2e-3);
}

TEST_F(AudioClipTest, BrokenOrMissingSoundFilesAreLoggedAndGiveNoClip) {
  struct Case { const char* path; const char* file; std::string bytes; const char* logged; };
  // "Cut" keeps 30 of the 44 header bytes and so ends inside the format fields. "Absent" has no
  // file name, so nothing is written and the log has to name the resource path instead.
  const Case cases[] = {
      {"Sounds/Noise", "Noise.wav", "this is not audio at all", "Noise.wav"},
      {"Sounds/Empty", "Empty.ogg", "", "Empty.ogg"},
      {"Sounds/Cut", "Cut.wav", WavBytes(0.5).substr(0, 30), "Cut.wav"},
      {"Sounds/Absent", nullptr, "", "Sounds/Absent"},
  };
  for (const Case& c : cases) {
    if (c.file) WriteFile(dir / "Sounds" / c.file, c.bytes);
    eng::LogCapture log;
    EXPECT_FALSE(eng::Resources::Load<eng::AudioClip>(c.path)) << c.path;
    EXPECT_TRUE(log.Contains(c.logged)) << c.path << ": " << log.text();
  }
}

// A minimal Ogg stream: identification header page, then pages whose granule
// positions count samples.
std::string OggPage(uint8_t type, uint64_t granule, const std::string& payload) {
  std::string p = "OggS";
  p.push_back(0);
  p.push_back(static_cast<char>(type));
  for (int i = 0; i < 8; ++i) p.push_back(static_cast<char>((granule >> (8 * i)) & 0xFF));
  p.append(12, '\0');  // serial, sequence, checksum
  // One segment, whose length is the next byte. Payloads must stay under 255 bytes, because a 255
  // in an Ogg segment table means the packet goes on.
  p.push_back(1);
  p.push_back(static_cast<char>(payload.size()));
  return p + payload;
}

std::string VorbisId(uint32_t rate) {
  std::string id = "\x01vorbis";
  id.append(4, '\0');  // version
  id.push_back(2);     // channels
  // Little-endian, as the format demands: 44100 is 0xAC44 and goes out as 44 AC 00 00.
  for (int i = 0; i < 4; ++i) id.push_back(static_cast<char>((rate >> (8 * i)) & 0xFF));
  id.append(13, '\0');
  id.push_back(1);
  return id;
}

TEST_F(AudioClipTest, LengthIsProbedFromHeadersForWavAndOggVorbis) {
  // Flag 2 marks the first page and 4 the last. The last granule counts 88200 samples, and 88200 /
  // 44100 gives the 2.0 s expected below; stopping at the middle page would give 1.0.
  const std::string ogg = OggPage(2, 0, VorbisId(44100)) + OggPage(0, 44100, "ab") + OggPage(4, 88200, "cd");
  struct Case { const char* what; std::string bytes; double expected; };  // expected < 0: no length
  const Case cases[] = {
      {"wav", WavBytes(0.75, 16000, 2), 0.75},
      {"ogg: last page's granule over the header's rate", ogg, 2.0},
      {"ogg without a vorbis header", OggPage(2, 0, "opus?") + OggPage(4, 500, "x"), -1},
      {"ogg with a zero rate", OggPage(2, 0, VorbisId(0)) + OggPage(4, 500, "x"), -1},
      {"truncated wav", WavBytes(0.5).substr(0, 20), -1},
      {"text", "hello", -1},
      {"nothing", "", -1},
  };
  for (const Case& c : cases) {
    auto length = eng::AudioClip::ProbeLength(c.bytes);
    if (c.expected < 0) {
      EXPECT_FALSE(length) << c.what;
    } else {
      ASSERT_TRUE(length) << c.what;
      EXPECT_NEAR(*length, c.expected, 1e-6) << c.what;
    }
  }
}

}  // namespace
}  // namespace hc::test
