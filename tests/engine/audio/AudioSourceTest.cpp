/*
 * Drives audio sources frame by frame and compares three views of them: the source's own state,
 * the audio system's channel bookkeeping, and SDL_mixer itself when a device is open. Playback
 * time is counted in engine frames of 1/60 s, so the 0.5 s clip written by the fixture ends on
 * frame 30 after Play. Tests rely on that count to probe the last sounding frame and the one after
 * it. Listener volume, data directory and asset cache are shared by the whole process, so the
 * fixture sets them up and puts them back around each test.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <unistd.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "support/EngineFixture.h"
#include "WavFile.h"

namespace hc::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class AudioSourceTest : public EngineFixture {
 protected:
  std::filesystem::path dir;
  std::string oldData;
  eng::AudioSystem* audio = nullptr;

  void SetUp() override {
    EngineFixture::SetUp();
    dir = std::filesystem::temp_directory_path() / ("hc-audiosource-" + std::to_string(getpid()));
    oldData = eng::Resources::DataDir();
    eng::Resources::SetDataDir(dir.string());
    eng::Resources::ClearCache();
    WriteFile(dir / "Sounds/Half.wav", WavBytes(0.5));  // 0.5 s: 30 frames
    audio = engine->AddSystem<eng::AudioSystem>();
    // A static value, not part of the engine: without the reset, a level left by another test
    // would scale the mixer volumes expected here.
    eng::AudioListener::volume = 1;
  }
  void TearDown() override {
    // Goes first so that the engine fixture is taken down while the cached clips and their files
    // still exist.
    EngineFixture::TearDown();
    eng::AudioListener::volume = 1;
    eng::Resources::ClearCache();
    eng::Resources::SetDataDir(oldData);
    std::filesystem::remove_all(dir);
  }
  eng::AudioSource* Source(const std::string& clip = "Sounds/Half", const std::string& name = "speaker") {
    // The clip is set after the component has been added, and the source stays silent until Play.
    // An empty path makes a source without a clip, which the warning test uses.
    auto* s = Make(name)->AddComponent<eng::AudioSource>();
    s->clip = eng::AssetRef<eng::AudioClip>(clip);
    return s;
  }
  /// What the mixer itself reports for the source's channel (device runs only).
  bool MixerPlaying(int channel) const { return audio->deviceOpen() && Mix_Playing(channel) != 0; }
};

TEST_F(AudioSourceTest, TheDummyDriverOpensAsADevice) {
  // Tests run with SDL_AUDIODRIVER=dummy: the mixer must open there, so the
  // channel checks below exercise real mixer channels.
  EXPECT_TRUE(audio->deviceOpen());
  EXPECT_GE(audio->channelCount(), 64);
}

TEST_F(AudioSourceTest, AClipEndsAfterItsLengthInRealTimeWhateverTheTimeScale) {
  // At scale 0 a clip timed by game time would never end, and at 3 it would end after 10 frames
  // instead of 30.
  for (float scale : {1.0f, 0.0f, 3.0f}) {
    eng::Time::SetTimeScale(scale);
    auto* s = Source();
    s->Play();
    ASSERT_TRUE(s->isPlaying()) << scale;
    int channel = s->channel();
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(!audio->deviceOpen() || MixerPlaying(channel));
    Step(29);
    EXPECT_TRUE(s->isPlaying()) << scale;
    EXPECT_NEAR(s->time(), 29 * kFrame, 1e-4) << scale;
    Step(1);
    EXPECT_FALSE(s->isPlaying()) << scale;
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_EQ(s->channel(), -1);
    EXPECT_EQ(audio->channelsInUse(), 0);
    engine->Destroy(s->gameObject());
    // Destruction waits for the frame to end, so this step clears the old speaker away before the
    // next scale is tried.
    Step();
  }
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginningOnTheSameChannel) {
  auto* s = Source();
  s->Play();
  Step(18);  // 0.3 s in
  int channel = s->channel();
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_EQ(s->channel(), channel);
  EXPECT_EQ(audio->channelsInUse(), 1);
  // 18 + 29 = 47 frames since the first Play but 29 since the second: still playing proves that
  // the end was counted anew.
  Step(29);  // past where the first play would have ended
  EXPECT_TRUE(s->isPlaying());
  Step(1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndIsNotPlayingUntilUnPaused) {
  auto* s = Source();
  s->Play();
  Step(12);  // 0.2 s
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  int channel = s->channel();
  // Two seconds, four times the clip's length: if the position moved during a pause, the clip
  // would be over by now.
  Step(120);
  EXPECT_NEAR(s->time(), 12 * kFrame, 1e-4);
  EXPECT_EQ(s->channel(), channel);  // a paused source keeps its channel
  if (audio->deviceOpen()) { EXPECT_EQ(Mix_Paused(channel), 1); }
  s->Pause();  // twice changes nothing
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  if (audio->deviceOpen()) { EXPECT_EQ(Mix_Paused(channel), 0); }
  Step(17);
  EXPECT_TRUE(s->isPlaying());
  Step(1);  // 12 + 18 frames = the clip's 30
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PauseAndUnPauseDoNothingToAStoppedSourceAndPlayEndsAPause) {
  auto* s = Source();
  s->Pause();
  EXPECT_FALSE(s->isPaused());
  s->UnPause();  // a stopped source is not started by UnPause
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  Step(6);
  s->Pause();
  s->Play();  // Play on a paused source starts over, sounding
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  if (audio->deviceOpen()) { EXPECT_EQ(Mix_Paused(s->channel()), 0); }
  s->Stop();
  s->UnPause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_EQ(s->channel(), -1);
}

TEST_F(AudioSourceTest, ALoopingSourceKeepsPlayingAndEndsItsPassWhenLoopIsTurnedOff) {
  auto* s = Source();
  s->loop = true;
  s->Play();
  // The third pass is 18 frames in, so with loop off 12 remain: still sounding after 11, ended
  // after one more.
  Step(78);  // 1.3 s: two passes and 0.3 s
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.3, 1e-3);
  EXPECT_TRUE(!audio->deviceOpen() || MixerPlaying(s->channel()));
  s->loop = false;
  Step(11);
  EXPECT_TRUE(s->isPlaying());
  // Read before the last step, because a source that has ended reports channel -1 and the mixer
  // could no longer be asked about the right one.
  int channel = s->channel();
  Step(1);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FALSE(MixerPlaying(channel));  // the mixer was looping: it must be cut
}

TEST_F(AudioSourceTest, LoopTurnedOnWhilePlayingKeepsItPlaying) {
  auto* s = Source();
  s->Play();
  Step(6);
  s->loop = true;
  Step(60);
  EXPECT_TRUE(s->isPlaying());
  // 6 + 60 = 66 frames are 1.1 s; two full passes take 1.0 s and leave 0.1 s.
  EXPECT_NEAR(s->time(), 66 * kFrame - 1.0, 1e-3);
}

TEST_F(AudioSourceTest, VolumeListenerVolumeAndMuteReachTheMixerChannel) {
  struct Case { float volume, listener; bool mute; int mixer; };
  // The mixer level is volume times listener volume on a scale of 128: 0.5 * 0.5 gives 32. Results
  // outside the range are held to 0 and 128, and mute gives 0 whatever the levels.
  const Case cases[] = {
      {1.0f, 1.0f, false, 128}, {0.5f, 1.0f, false, 64}, {0.5f, 0.5f, false, 32}, {1.0f, 0.0f, false, 0},
      {1.0f, 1.0f, true, 0},    {1.7f, 1.0f, false, 128}, {-1.0f, 1.0f, false, 0}, {1.0f, 2.0f, false, 128},
  };
  auto* s = Source();
  s->loop = true;
  s->Play();
  for (const Case& c : cases) {
    s->volume = c.volume;
    s->mute = c.mute;
    eng::AudioListener::volume = c.listener;
    Step();  // applied at the end of the frame
    EXPECT_EQ(audio->MixerVolume(*s), c.mixer) << c.volume << " " << c.listener << " " << c.mute;
    // One mixer step is 1/128, about 0.008, so the tolerance allows for rounding to a whole step.
    EXPECT_NEAR(s->effectiveVolume(), c.mixer / 128.0f, 0.01f);
  }
  // A new play starts at the current levels at once, before any frame end.
  s->Stop();
  // The last case left the level at 128, so reading 0.25 * 128 = 32 without a step shows that Play
  // applied the new values itself.
  s->volume = 0.25f;
  s->mute = false;
  eng::AudioListener::volume = 1;
  s->Play();
  EXPECT_EQ(audio->MixerVolume(*s), 32);
}

TEST_F(AudioSourceTest, StoppedDestroyedOrDeactivatedSourcesGiveTheirChannelBack) {
  auto* a = Source("Sounds/Half", "a");
  auto* b = Source("Sounds/Half", "b");
  auto* c = Source("Sounds/Half", "c");
  for (auto* s : {a, b, c}) {
    s->loop = true;
    s->Play();
  }
  // Kept now, since the sources forget their channels when they give them up.
  int chA = a->channel(), chB = b->channel(), chC = c->channel();
  EXPECT_EQ(std::set<int>({chA, chB, chC}).size(), 3u);
  EXPECT_EQ(audio->channelsInUse(), 3);

  engine->Destroy(a->gameObject());
  // Destroy needs the end of a frame to release the channel; SetActive(false) and Stop below are
  // checked without a step, so they must release it at once.
  Step();
  EXPECT_EQ(audio->channelsInUse(), 2);
  EXPECT_FALSE(MixerPlaying(chA));

  b->gameObject()->SetActive(false);
  EXPECT_FALSE(b->isPlaying());
  EXPECT_FALSE(MixerPlaying(chB));

  c->Stop();
  EXPECT_EQ(audio->channelsInUse(), 0);
  EXPECT_FALSE(MixerPlaying(chC));

  auto* d = Source("Sounds/Half", "d");
  d->Play();
  EXPECT_EQ(d->channel(), std::min({chA, chB, chC}));  // freed channels are reused
}

TEST_F(AudioSourceTest, AHundredSimultaneousSoundsGrowTheChannelTable) {
  std::vector<eng::AudioSource*> sources;
  for (int i = 0; i < 100; ++i) {
    sources.push_back(Source("Sounds/Half", "s" + std::to_string(i)));
    sources.back()->Play();
  }
  std::set<int> channels;
  for (auto* s : sources) {
    EXPECT_TRUE(s->isPlaying());
    channels.insert(s->channel());
  }
  EXPECT_EQ(channels.size(), 100u);
  EXPECT_GE(audio->channelCount(), 100);
  // Passing -1 asks SDL_mixer for its channel count without changing it.
  EXPECT_TRUE(!audio->deviceOpen() || Mix_AllocateChannels(-1) >= 100);
  // A hundred distinct channels reach at least number 99, so the highest one tests that the mixer
  // really plays on the upper part of the table.
  EXPECT_TRUE(!audio->deviceOpen() || MixerPlaying(*channels.rbegin()));
  Step(30);
  for (auto* s : sources) EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(audio->channelsInUse(), 0);
}

TEST_F(AudioSourceTest, AClipAssignedWhilePlayingEndsTheOldOne) {
  WriteFile(dir / "Sounds/Long.wav", WavBytes(2.0));
  auto* s = Source();
  s->Play();
  s->clip = eng::AssetRef<eng::AudioClip>("Sounds/Long");
  // The new clip does not take over the running play: the source stops within this frame and stays
  // silent until Play is called again.
  Step();
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  // One second: past the end of the old 0.5 s clip and well short of the new one's 2 s.
  Step(60);
  EXPECT_TRUE(s->isPlaying());  // now the 2 s clip
}

TEST_F(AudioSourceTest, PlayWithoutAClipOrOnAnInactiveObjectWarnsAndDoesNothing) {
  struct Case { const char* clip; bool active; const char* logged; };
  const Case cases[] = {
      {"", true, "Play without a clip"},
      {"Sounds/Missing", true, "Sounds/Missing"},
      {"Sounds/Half", false, "inactive"},
  };
  for (const Case& c : cases) {
    auto* s = Source(c.clip);
    s->gameObject()->SetActive(c.active);
    // Capture starts after the source is set up, so the message has to come from Play itself,
    // including the one about the missing file.
    eng::LogCapture log;
    s->Play();
    EXPECT_FALSE(s->isPlaying()) << c.clip;
    EXPECT_EQ(s->channel(), -1);
    EXPECT_TRUE(log.Contains(c.logged)) << log.text();
  }
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheSourceIsEnabledFromSceneData) {
  WriteFile(dir / "Prefabs/Speaker.prefab.json",
            R"({"name": "Speaker", "components": [{"type": "AudioSource", "clip": "Sounds/Half",
                "loop": true, "playOnAwake": true, "volume": 0.5}],
                "children": [{"name": "Quiet", "components": [{"type": "AudioSource", "clip": "Sounds/Half"}]}]})");
  eng::SceneObject* speaker = eng::InstantiatePrefab("Prefabs/Speaker");
  ASSERT_TRUE(speaker);
  auto* loud = speaker->GetComponent<eng::AudioSource>();
  auto* quiet = speaker->FindChild("Quiet")->GetComponent<eng::AudioSource>();
  EXPECT_TRUE(loud->isPlaying());
  EXPECT_TRUE(loud->loop);
  // No frame has run since the prefab was made, so 0.5 * 128 = 64 must have been applied when
  // playback began.
  EXPECT_EQ(audio->MixerVolume(*loud), 64);
  EXPECT_FALSE(quiet->isPlaying());  // play-on-awake is off by default
  ASSERT_TRUE(quiet->clip);
  EXPECT_NEAR(quiet->clip->length(), 0.5, 1e-3);

  speaker->SetActive(false);
  EXPECT_FALSE(loud->isPlaying());
  // Play-on-awake acts on every activation here, not just the first, and starts from the beginning
  // instead of resuming.
  speaker->SetActive(true);
  EXPECT_TRUE(loud->isPlaying());
  EXPECT_EQ(loud->time(), 0.0f);
}

}  // namespace
}  // namespace hc::test
