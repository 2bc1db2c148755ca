/*
 * Drives a BKMusic component frame by frame inside a test engine and checks which sounds exist,
 * how loud they are and when they end. The clips are small generated WAV files in a temporary data
 * folder that replaces the normal one for the length of a test. Most tests make a manager, start
 * sounds by path, step the engine and then look at the sound objects by name. Loading may be
 * asynchronous and destruction takes effect with a later frame, so checks often need a Step or a
 * StepUntil first. The switches, the listener volume and the resource cache are shared by the
 * whole process, so the fixture sets them up afresh around each test.
 */
#include "audio/BKMusic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <functional>
#include <unistd.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "engine/audio/WavFile.h"
#include "profile/BrawnManager.h"
#include "support/EngineFixture.h"

namespace hc::test {
namespace {

/// Finishes asynchronous loads at the start of the next frame, as the game's
/// housekeeping does once a read is done; waiting for the reads keeps the
/// frame on which they finish the same on every run.
class PumpSystem : public eng::EngineSystem {
 public:
  void OnHostMessages() override { eng::Resources::WaitAll(); }
};

class BKMusicTest : public EngineFixture {
 protected:
  std::filesystem::path dir;
  // The data folder that was set before the test, put back in TearDown.
  std::string oldData;
  eng::AudioSystem* audio = nullptr;
  // The manager made by the latest MakeManager call. It is a plain pointer that does not notice
  // when its object is destroyed, and Named and SourceNamed go through it, so a test must make a
  // new manager before using them again.
  BKMusic* music = nullptr;

  void SetUp() override {
    EngineFixture::SetUp();
    // The process id keeps test processes that run side by side out of each other's folder.
    dir = std::filesystem::temp_directory_path() / ("hc-bkmusic-" + std::to_string(getpid()));
    oldData = eng::Resources::DataDir();
    eng::Resources::SetDataDir(dir.string());
    // Cleared after the folder switch so that a clip loaded earlier under the same path cannot
    // stand in for the file written below.
    eng::Resources::ClearCache();
    // The argument is the clip length in seconds, and the timing checks are worked out from it:
    // Half ends after 0.5 s, while Long with 2 s outlasts the short waits.
    WriteFile(dir / "Sounds/Half.wav", WavBytes(0.5));
    WriteFile(dir / "Sounds/Long.wav", WavBytes(2.0));
    WriteFile(dir / "Sounds/Click.wav", WavBytes(0.1));
    WriteFile(dir / "Sounds/BGM.wav", WavBytes(1.0));
    // "Sounds/A" is the beginning of "Sounds/AB", so a stop that merely looked for the text inside
    // a name would hit both. The stop tests depend on this pair.
    WriteFile(dir / "Sounds/A.wav", WavBytes(0.4));
    WriteFile(dir / "Sounds/AB.wav", WavBytes(0.4));
    WriteFile(dir / "Sounds/V1.wav", WavBytes(0.3));
    audio = engine->AddSystem<eng::AudioSystem>();
    engine->AddSystem<PumpSystem>();
    engine->SetBuildList({"First", "Second"});
    // onBuild is looked up each time a scene is built, so a test can set it long after SetUp.
    // Without it both scenes are built empty.
    engine->SetSceneBuilder([this](const std::string& name, std::vector<std::unique_ptr<eng::SceneObject>>& roots) {
      if (onBuild) onBuild(name, roots);
      return true;
    });
    eng::AudioListener::volume = 1;
    Switches(1, 1);
  }
  void TearDown() override {
    // The engine goes down first, while its clips and files still exist. Pending reads are then
    // waited for, because clearing the cache or removing the folder under a running read would
    // pull the files away from it.
    EngineFixture::TearDown();
    eng::AudioListener::volume = 1;
    eng::Resources::WaitAll();
    eng::Resources::ClearCache();
    eng::Resources::SetDataDir(oldData);
    std::filesystem::remove_all(dir);
  }

  // Sets both on/off switches together, 1 for on and 0 for off. They belong to BrawnManager and
  // are separate from the volumes the manager keeps.
  static void Switches(float musicOn, float soundOn) {
    BrawnManager::instance().MusicValue(musicOn);
    BrawnManager::instance().SoundValue(soundOn);
  }
  // Adds the component to a new object and remembers it in `music`, replacing the pointer to an
  // earlier manager.
  BKMusic* MakeManager(const std::string& name = "BKMusic") {
    music = Make(name)->AddComponent<BKMusic>();
    return music;
  }
  /// Live temporary sound objects with this exact name.
  std::vector<eng::SceneObject*> Named(const std::string& name) const {
    std::vector<eng::SceneObject*> out;
    for (eng::SceneObject* o : music->LiveSoundObjects())
      if (o->name() == name) out.push_back(o);
    return out;
  }
  // Gives the source of the first match, or null when no live object has the name. Several tests
  // dereference the result directly, so the sound must be known to exist by then.
  eng::AudioSource* SourceNamed(const std::string& name) const {
    auto objs = Named(name);
    return objs.empty() ? nullptr : objs.front()->GetComponent<eng::AudioSource>();
  }
  /// Steps until `done` holds (asynchronous loads finish on a worker thread).
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frame. A frame is 1/60 s, which makes the default limit of 600 frames 10 s of
    // game time.
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  // Optional hook that fills the root objects of a scene while it is being built; it receives the
  // scene name.
  std::function<void(const std::string&, std::vector<std::unique_ptr<eng::SceneObject>>&)> onBuild;
};

TEST_F(BKMusicTest, CreationMakesTwoTwoDimensionalChannelsAndSurvivesSceneChanges) {
  engine->LoadSceneNow("First");
  MakeManager();
  ASSERT_EQ(BKMusic::instance(), music);
  // The raw pointer is kept across the scene change on purpose: finding the same source still
  // playing at the end proves that the channel was carried over and not made again.
  eng::AudioSource* bgm = music->_bgmSource.get();
  eng::AudioSource* btn = music->_btnSource.get();
  ASSERT_TRUE(bgm && btn);
  EXPECT_NE(bgm, btn);
  EXPECT_TRUE(bgm->loop);
  EXPECT_FALSE(btn->loop);
  for (auto* s : {bgm, btn}) {
    EXPECT_FALSE(s->playOnAwake);
    EXPECT_EQ(s->spatialBlend, 0.0f);
    EXPECT_FALSE(s->isPlaying());
  }
  // Being in the persistent scene is what keeps the manager alive when "Second" replaces "First".
  EXPECT_EQ(music->gameObject()->root()->scene(), engine->persistentScene());

  music->PlayMusic("Sounds/BGM");
  // Leaves a few frames for the clip to load and start, so that the music is really running when
  // the scene changes.
  Step(6);
  engine->LoadSceneNow("Second");
  Step();
  EXPECT_EQ(BKMusic::instance(), music);
  EXPECT_TRUE(bgm->isPlaying());
}

TEST_F(BKMusicTest, ALaterCopyDestroysItselfAndTheFirstKeepsChannelsListAndVolumes) {
  engine->LoadSceneNow("First");
  MakeManager();
  music->ChangeMusicValue(0.5f);
  music->PlayMusic("Sounds/BGM");
  music->PlayLoopingSound("Sounds/A");
  eng::AudioSource* bgm = music->_bgmSource.get();
  BKMusic* copy = nullptr;
  // The second manager arrives as part of the new scene, the way a scene that contains its own
  // BKMusic would bring one in.
  onBuild = [&](const std::string&, std::vector<std::unique_ptr<eng::SceneObject>>& roots) {
    roots.push_back(std::make_unique<eng::SceneObject>("BKMusic"));
    copy = roots.back()->AddComponent<BKMusic>();
  };
  eng::Ref<eng::SceneObject> copyObject;
  engine->LoadSceneNow("Second");
  ASSERT_TRUE(copy);
  // The Ref turns false once the object is destroyed, whereas the plain `copy` pointer must not be
  // used after the next Step. That is why the channel check comes before it.
  copyObject = copy->gameObject();
  EXPECT_FALSE(copy->_bgmSource);  // it added no channels
  Step();
  EXPECT_FALSE(copyObject);
  EXPECT_EQ(BKMusic::instance(), music);
  EXPECT_EQ(music->_bgmSource.get(), bgm);
  EXPECT_TRUE(bgm->isPlaying());
  EXPECT_EQ(music->MusicValue, 0.5f);
  EXPECT_EQ(music->soundObjects.size(), 1u);  // the loop's entry, now gone with the first scene
}

// Runs each way of starting a sound with both switches off and then with both on. When a switch is
// supposed to stop it, the call is repeated with that switch alone turned on, which shows that the
// other switch plays no part.
TEST_F(BKMusicTest, SwitchesGateMusicAndSoundsButNotTheIndexedClickOrTheAsyncLoop) {
  engine->LoadSceneNow("First");
  MakeManager();
  music->BtnClips = {eng::AssetRef<eng::AudioClip>("Sounds/Click")};
  struct Case {
    const char* what;
    // Both false means that the sound has to start even with both switches at 0, as for PlaySound1
    // and the indexed click.
    bool musicGate, soundGate;  // which switch stops it
    std::function<void()> run;
    std::function<bool()> happened;
  };
  const Case cases[] = {
      {"PlayMusic", true, false, [&] { music->PlayMusic("Sounds/BGM"); },
       [&] { return music->_bgmSource->isPlaying(); }},
      {"PlaySound(res)", false, true, [&] { music->PlaySound("Sounds/Half"); },
       [&] { return !Named("SoundTemp_Sounds/Half").empty(); }},
      {"PlaySound(res, time)", false, true, [&] { music->PlaySound("Sounds/Half", 5.0f); },
       [&] { return !Named("TimedSound_Sounds/Half").empty(); }},
      {"PlayLoopingSound", false, true, [&] { music->PlayLoopingSound("Sounds/A"); },
       [&] { return !Named("LoopSound_Sounds/A").empty(); }},
      {"PlaySound1", false, false, [&] { music->PlaySound1("Sounds/AB"); },
       [&] { return !Named("LoopSound_Sounds/AB").empty(); }},
      {"PlaySound(0)", false, false, [&] { music->PlaySound(0); },
       [&] { return music->_btnSource->isPlaying(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (float on : {0.0f, 1.0f}) {
      // Clears whatever the previous round left playing. Otherwise `happened` could be true from
      // an old sound and a blocked call would look as if it had worked.
      music->StopBackgroundMusic();
      music->_btnSource->Stop();
      music->stopSound1("Sounds/A");
      music->stopSound1("Sounds/AB");
      for (eng::SceneObject* o : music->LiveSoundObjects()) engine->Destroy(o);
      Step();
      Switches(on, on);
      c.run();
      // For PlayMusic with the switches at 0 this is true, so 30 frames must pass without music.
      // For PlaySound1 it is false in both rounds, so the loop has to appear each time.
      bool gated = (c.musicGate || c.soundGate) && on == 0.0f;
      EXPECT_EQ(StepUntil(c.happened, 30), !gated) << "switches " << on;
      if (!gated) continue;
      // Only its own switch gates it: the other one at 0 changes nothing.
      Switches(c.musicGate ? 1.0f : 0.0f, c.soundGate ? 1.0f : 0.0f);
      // The same call again, now with its own switch at 1 and the other at 0. For PlayMusic that
      // means music on and sounds off.
      c.run();
      EXPECT_TRUE(StepUntil(c.happened, 30)) << "with its own switch on";
    }
  }
}

// Covers the volumes with nothing stored, with usable values and with values out of range: a
// stored 7 is taken as 1 and a stored -3 as 0.
TEST_F(BKMusicTest, StoredVolumesAreReadAtCreationAndScaleWhatPlays) {
  struct Case {
    const char* what;
    std::optional<float> storedMusic, storedSound;
    float music, sound;
  };
  const Case cases[] = {
      {"nothing stored", {}, {}, 1.0f, 1.0f},
      {"stored", 0.5f, 0.25f, 0.5f, 0.25f},
      {"damaged", 7.0f, -3.0f, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Volumes are read when the manager is created, so each case needs a new one. The Step lets
    // the old manager go first; a manager made while another exists removes itself.
    if (music) engine->Destroy(music->gameObject());
    Step();
    store->DeleteAll();
    Switches(1, 1);
    // The keys must be written before MakeManager, and a case without a value leaves its key
    // absent, which has to give the volume 1.
    if (c.storedMusic) store->SetFloat("MusicValue", *c.storedMusic);
    if (c.storedSound) store->SetFloat("SoundValue", *c.storedSound);
    MakeManager();
    EXPECT_EQ(music->MusicValue, c.music);
    EXPECT_EQ(music->SoundValue, c.sound);
    music->PlayMusic("Sounds/BGM");
    music->PlaySound("Sounds/Long");
    music->PlayLoopingSound("Sounds/A");
    Step();
    // The mixer level that belongs to volume 1. The stored case therefore expects 0.5 * 128 = 64
    // for the music and 0.25 * 128 = 32 for the sounds.
    int full = 128;
    EXPECT_EQ(audio->MixerVolume(*music->_bgmSource), std::lround(c.music * full));
    EXPECT_EQ(audio->MixerVolume(*SourceNamed("SoundTemp_Sounds/Long")), std::lround(c.sound * full));
    // A looping sound starts at the sound volume.
    EXPECT_EQ(audio->MixerVolume(*SourceNamed("LoopSound_Sounds/A")), std::lround(c.sound * full));
  }
}

// Starts one sound of each kind and then moves the two volumes in turn, checking after each change
// which kinds follow it and which stay put.
TEST_F(BKMusicTest, VolumeChangesClampStoreAndRelevelTheRightSounds) {
  MakeManager();
  music->talkVoiceRes = {"V1"};
  music->PlayMusic("Sounds/BGM");
  music->PlaySound("Sounds/Long");
  music->PlayLoopingSound("Sounds/A");
  music->PlayVoice();
  // The voice appears after an asynchronous load, so the volume changes wait until it is there to
  // be affected.
  ASSERT_TRUE(StepUntil([&] { return !Named("Voice_Sounds/V1").empty(); }));

  music->ChangeMusicValue(1.7f);
  // 1.7 is clamped to 1 before it is stored. The default of -1 lies outside the range and so tells
  // a missing key from a stored volume.
  EXPECT_EQ(store->GetFloat("MusicValue", -1), 1.0f);
  music->ChangeMusicValue(0.5f);
  EXPECT_EQ(store->GetFloat("MusicValue", -1), 0.5f);
  EXPECT_EQ(music->_bgmSource->volume, 0.5f);
  // The loop started at the sound volume of 1 and was moved to 0.5 by the music change, so the two
  // rules apply one after the other.
  EXPECT_EQ(SourceNamed("LoopSound_Sounds/A")->volume, 0.5f);   // loops follow the music volume
  EXPECT_EQ(SourceNamed("SoundTemp_Sounds/Long")->volume, 1.0f);
  EXPECT_EQ(SourceNamed("Voice_Sounds/V1")->volume, 1.0f);

  music->ChangeSoundValue(-0.4f);
  EXPECT_EQ(store->GetFloat("SoundValue", -1), 0.0f);
  music->ChangeSoundValue(0.25f);
  EXPECT_EQ(store->GetFloat("SoundValue", -1), 0.25f);
  EXPECT_EQ(music->_btnSource->volume, 0.25f);
  EXPECT_EQ(SourceNamed("SoundTemp_Sounds/Long")->volume, 0.25f);
  EXPECT_EQ(SourceNamed("LoopSound_Sounds/A")->volume, 0.5f);  // sound changes leave loops alone
  // The voice objects are gone from the list once a frame has passed, so the check has to wait for
  // it.
  Step();
  EXPECT_TRUE(Named("Voice_Sounds/V1").empty());  // a sound change ends the voices
  EXPECT_TRUE(music->isStopVoice);
}

TEST_F(BKMusicTest, TemporarySoundsAreTaggedAndEndWithTheirClipOrTheirTime) {
  MakeManager();
  music->PlaySound("Sounds/Half");  // 0.5 s clip: removed at 0.6 s
  // Refs are used here because the point is to see the object vanish; each turns false when its
  // object is destroyed.
  eng::Ref<eng::SceneObject> oneShot(Named("SoundTemp_Sounds/Half").at(0));
  EXPECT_EQ(oneShot->tag(), "TempSounds");
  // Sound objects live in the active scene, unlike the manager, and therefore go away with it.
  EXPECT_EQ(oneShot->root()->scene(), engine->activeScene());
  EXPECT_TRUE(oneShot->GetComponent<eng::AudioSource>()->isPlaying());
  // 0.55 s lies between the end of the clip at 0.5 s and the removal at 0.6 s, so the object must
  // still exist but be silent. The next 0.1 s leads to 0.65 s, past the removal.
  Advance(0.55);
  ASSERT_TRUE(oneShot);
  EXPECT_FALSE(oneShot->GetComponent<eng::AudioSource>()->isPlaying());  // the clip is over
  Advance(0.1);
  EXPECT_FALSE(oneShot);

  music->PlaySound("Sounds/Long", 0.25f);  // a 2 s clip cut after 0.25 s
  ASSERT_TRUE(StepUntil([&] { return !Named("TimedSound_Sounds/Long").empty(); }));
  eng::Ref<eng::SceneObject> timed(Named("TimedSound_Sounds/Long").at(0));
  EXPECT_EQ(timed->tag(), "TempSounds");
  // 0.2 s is just short of the 0.25 s limit and the following 0.1 s goes past it, although the 2 s
  // clip is far from over.
  Advance(0.2);
  ASSERT_TRUE(timed);
  EXPECT_TRUE(timed->GetComponent<eng::AudioSource>()->isPlaying());
  Advance(0.1);
  EXPECT_FALSE(timed);
  // Cutting a clip short must also give its mixer channel back.
  EXPECT_EQ(audio->channelsInUse(), 0);

  // Entries stay until something prunes the list; walking them is safe.
  EXPECT_EQ(music->soundObjects.size(), 1u);  // the one-shot's entry went when the timed one was added
  EXPECT_TRUE(music->LiveSoundObjects().empty());
}

TEST_F(BKMusicTest, AddingASoundDropsTheEntriesOfFinishedOnes) {
  MakeManager();
  // A click lasts 0.1 s and its object goes 0.1 s later, so 0.25 s is enough for it to disappear.
  // Its entry stays in the list until the next PlaySound prunes it, which is why 21 clicks leave a
  // single entry.
  for (int i = 0; i < 20; ++i) {
    music->PlaySound("Sounds/Click");
    Advance(0.25);  // each click is gone before the next
  }
  music->PlaySound("Sounds/Click");
  EXPECT_EQ(music->soundObjects.size(), 1u);
  EXPECT_EQ(music->LiveSoundObjects().size(), 1u);
}

TEST_F(BKMusicTest, StopSoundMatchesTheExactLoopNameAndStopSound1EveryNameEndingWithIt) {
  MakeManager();
  // AB is added first, so a stop that took the first loose match would end the wrong loop. The
  // list holds AB, A, A, and stopSound must leave AB and one A.
  music->PlayLoopingSound("Sounds/AB");
  music->PlayLoopingSound("Sounds/A");
  music->PlayLoopingSound("Sounds/A");
  Step();
  music->stopSound("Sounds/A");
  Step();
  EXPECT_EQ(Named("LoopSound_Sounds/AB").size(), 1u);
  EXPECT_EQ(Named("LoopSound_Sounds/A").size(), 1u);  // only the first one
  EXPECT_TRUE(SourceNamed("LoopSound_Sounds/AB")->isPlaying());

  music->PlayLoopingSound("Sounds/A");
  // Now there are two A loops again and both must go. "LoopSound_Sounds/AB" does not end with
  // "Sounds/A", so it stays, and its entry is the single one left in the list.
  music->stopSound1("Sounds/A");
  Step();
  EXPECT_TRUE(Named("LoopSound_Sounds/A").empty());
  EXPECT_EQ(Named("LoopSound_Sounds/AB").size(), 1u);
  EXPECT_EQ(music->soundObjects.size(), 1u);

  music->stopSound("Sounds/AB");
  music->stopSound("Sounds/Nothing");  // no match: nothing happens
  Step();
  EXPECT_TRUE(music->LiveSoundObjects().empty());
  EXPECT_EQ(audio->channelsInUse(), 0);
}

// Leaves dead entries in the sound list by changing scenes and then calls the methods that walk
// it. A method that touched a destroyed object would fail here.
TEST_F(BKMusicTest, EntriesDestroyedByASceneChangeAreSkippedEverywhere) {
  engine->LoadSceneNow("First");
  MakeManager();
  music->talkVoiceRes = {"V1"};
  // Cached clips start at once, so no sound ends while a load is still running.
  eng::Resources::Load<eng::AudioClip>("Sounds/V1");
  eng::Resources::Load<eng::AudioClip>("Sounds/BGM");
  music->PlayMusic("Sounds/BGM");
  music->PlaySound("Sounds/Long");
  music->PlayLoopingSound("Sounds/A");
  music->PlayLoopingSound("Sounds/AB");
  music->PlayVoice();
  ASSERT_TRUE(StepUntil([&] { return !Named("Voice_Sounds/V1").empty(); }));
  engine->LoadSceneNow("Second");
  EXPECT_TRUE(music->LiveSoundObjects().empty());
  // The four entries are Long, the two loops and the voice. Music plays on the manager's own
  // source and has no entry. The scene change destroyed the objects but did not shorten the list.
  EXPECT_EQ(music->soundObjects.size(), 4u);

  music->stopSound("Sounds/A");
  music->stopSound1("Sounds/AB");
  music->StopSounds();
  music->OpenSounds();
  EXPECT_TRUE(music->soundObjects.empty());  // pruned by the volume step
  music->PlayLoopingSound("Sounds/A");
  // The same again for the two volume setters: before each of them a loop is started and its scene
  // replaced, so each meets a dead entry.
  engine->LoadSceneNow("First");
  music->ChangeMusicValue(0.3f);
  music->PlayLoopingSound("Sounds/A");
  engine->LoadSceneNow("Second");
  music->ChangeSoundValue(0.3f);
  EXPECT_TRUE(music->soundObjects.empty());
  Step(30);
  EXPECT_TRUE(music->_bgmSource->isPlaying());  // the music lives on the manager
}

TEST_F(BKMusicTest, AnInvalidClickIndexOrAnEmptyEntryWarnsAndPlaysNothing) {
  MakeManager();
  music->BtnClips = {eng::AssetRef<eng::AudioClip>("Sounds/Click"), eng::AssetRef<eng::AudioClip>(),
                     eng::AssetRef<eng::AudioClip>("Sounds/Missing")};
  // The list has the indices 0 to 2. -1, 3 and 1000 lie outside it, 1 is an entry without a clip
  // and 2 names a file that does not exist, yet all of them must end in the same warning.
  for (int num : {-1, 1, 2, 3, 1000}) {
    // A new capture for each index, so that the warning for one cannot satisfy the check for the
    // next.
    eng::LogCapture log;
    music->PlaySound(num);
    EXPECT_TRUE(log.Contains("按钮音效索引无效或未设置: " + std::to_string(num))) << log.text();
    EXPECT_FALSE(music->_btnSource->isPlaying()) << num;
  }
  eng::LogCapture log;
  music->PlaySound(0);
  EXPECT_TRUE(log.Contains("播放按钮音效: Click")) << log.text();
  EXPECT_TRUE(music->_btnSource->isPlaying());
  // Three frames are 0.05 s, so the 0.1 s click is still playing when the second one comes. A time
  // of 0 then proves that it was started over and not left to run on.
  Step(3);
  music->PlaySound(0);  // a click cuts off the previous one
  EXPECT_EQ(music->_btnSource->time(), 0.0f);
}

// Each call must log its own line and leave neither an entry in the list nor running music. The
// first case fails to load its music, so the last two still find no clip set.
TEST_F(BKMusicTest, MissingClipsAndClipsNeverSetLogTheirLinesAndCreateNothing) {
  MakeManager();
  struct Case {
    std::function<void()> run;
    const char* logged;
  };
  const Case cases[] = {
      {[&] { music->PlayMusic("Sounds/Nope"); }, "无法加载音乐资源: Sounds/Nope"},
      {[&] { music->PlaySound("Sounds/Nope"); }, "无法加载音效资源: Sounds/Nope"},
      {[&] { music->PlaySound("Sounds/Nope", 1.0f); }, "无法加载音效资源: Sounds/Nope"},
      {[&] { music->PlayLoopingSound("Sounds/Nope"); }, "无法加载循环音效资源: Sounds/Nope"},
      {[&] { music->PlaySound1("Sounds/Nope"); }, "无法加载循环音效资源: Sounds/Nope"},
      {[&] { music->PlayBackgroundMusic(); }, "无法播放背景音乐：没有设置bgmClip"},
      {[&] { music->StopMusic("x"); }, "无法停止播放背景音乐：没有设置bgmClip"},
  };
  for (const Case& c : cases) {
    eng::LogCapture log;
    c.run();
    // Some loads report their failure a few frames later, so the log is polled. The result is
    // ignored here because the next check reports a missing line together with the whole log.
    StepUntil([&] { return log.Contains(c.logged); }, 10);
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged << "\n" << log.text();
    EXPECT_TRUE(music->soundObjects.empty());
    EXPECT_FALSE(music->_bgmSource->isPlaying());
  }
}

TEST_F(BKMusicTest, MusicRestartsFromTheBeginningAndStoppingMutesIt) {
  MakeManager();
  eng::AudioSource* bgm = music->_bgmSource.get();
  eng::LogCapture log;
  music->PlayMusic("Sounds/BGM");
  EXPECT_TRUE(log.Contains("播放音乐"));
  // The first load decodes on a worker; the music starts once it is in.
  StepUntil([&] { return log.Contains("播放背景音乐: BGM"); }, 60);
  EXPECT_TRUE(log.Contains("播放背景音乐: BGM"));
  // 30 frames are 0.5 s, half of the 1 s clip, so a restart can be told apart from music that
  // plays on.
  Step(30);
  EXPECT_NEAR(bgm->time(), 0.5, 0.01);
  // The clip is already loaded by now, so the restart takes effect within the call and the time is
  // 0 without another frame.
  music->PlayMusic("Sounds/BGM");
  EXPECT_EQ(bgm->time(), 0.0f);
  Step(90);  // past the clip's 1 s: it loops
  EXPECT_TRUE(bgm->isPlaying());

  // The text passed in has no influence; whatever music is playing is stopped. The source is muted
  // as well, so a later PlayMusic has to lift that too.
  music->StopMusic("ignored");
  EXPECT_TRUE(log.Contains("停止播放音乐"));
  EXPECT_TRUE(log.Contains("停止播放背景音乐: BGM"));
  EXPECT_FALSE(bgm->isPlaying());
  EXPECT_TRUE(bgm->mute);
  music->PlayMusic("Sounds/BGM");  // switched on again: from the start, unmuted
  EXPECT_TRUE(bgm->isPlaying());
  EXPECT_FALSE(bgm->mute);
  EXPECT_EQ(bgm->time(), 0.0f);
}

TEST_F(BKMusicTest, StopSoundsSilencesEverythingAndOpenSoundsBringsBackTheVolumes) {
  for (bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "volumes stored" : "no stored volumes");
    // Same renewal as in the stored volume test: the old manager has to be gone before the new one
    // reads the store.
    if (music) engine->Destroy(music->gameObject());
    Step();
    store->DeleteAll();
    Switches(1, 1);
    if (stored) {
      store->SetFloat("MusicValue", 0.75f);
      store->SetFloat("SoundValue", 0.5f);
    }
    MakeManager();
    // The levels to come back to, taken before the silence: 1 and 1 with nothing stored, otherwise
    // 0.75 and 0.5.
    const float m = music->MusicValue, s = music->SoundValue;
    music->PlayMusic("Sounds/BGM");
    music->PlaySound("Sounds/Long");
    music->PlayLoopingSound("Sounds/A");
    Step(6);
    eng::AudioSource* oneShot = SourceNamed("SoundTemp_Sounds/Long");
    eng::AudioSource* loop = SourceNamed("LoopSound_Sounds/A");

    // Silencing puts the listener and both volumes to 0 and pauses the sources. The second call
    // finds volumes of 0 already and must not remember those as the levels to restore.
    music->StopSounds();
    music->StopSounds();  // twice must not lose the levels
    Step();
    EXPECT_EQ(eng::AudioListener::volume, 0.0f);
    EXPECT_EQ(music->MusicValue, 0.0f);
    EXPECT_EQ(music->SoundValue, 0.0f);
    for (auto* src : {music->_bgmSource.get(), oneShot, loop}) {
      EXPECT_TRUE(src->isPaused());
      EXPECT_EQ(audio->MixerVolume(*src), 0);
    }
    Step(30);
    // Six frames were played before the pause and 31 have passed since, yet the position is still
    // 6/60 s.
    EXPECT_NEAR(oneShot->time(), 6 / 60.0, 1e-3);  // paused, not advancing

    music->OpenSounds();
    Step();
    EXPECT_EQ(eng::AudioListener::volume, 1.0f);
    EXPECT_EQ(music->MusicValue, m);
    EXPECT_EQ(music->SoundValue, s);
    EXPECT_TRUE(music->_bgmSource->isPlaying());
    EXPECT_TRUE(oneShot->isPlaying());
    // One frame has run since OpenSounds, so the position is 7/60 s; starting over would give 1/60
    // s.
    EXPECT_NEAR(oneShot->time(), 7 / 60.0, 1e-3);  // resumed where it was
    EXPECT_EQ(audio->MixerVolume(*music->_bgmSource), std::lround(m * 128));
    EXPECT_EQ(audio->MixerVolume(*oneShot), std::lround(s * 128));
    EXPECT_EQ(audio->MixerVolume(*loop), std::lround(m * 128));  // loops take the music level
    // The stored keys are untouched.
    EXPECT_EQ(store->HasKey("MusicValue"), stored);
    EXPECT_EQ(store->HasKey("SoundValue"), stored);
    if (stored) {
      EXPECT_EQ(store->GetFloat("MusicValue"), 0.75f);
      EXPECT_EQ(store->GetFloat("SoundValue"), 0.5f);
    }
  }
}

TEST_F(BKMusicTest, AVolumeChangedWhileSilencedIsTheOneOpenSoundsRestores) {
  MakeManager();
  music->PlayMusic("Sounds/BGM");
  music->StopSounds();
  // The change comes after the old level of 1 was put aside, so it has to replace that level, or
  // OpenSounds would bring back 1. The sound volume was not touched and does return to 1.
  music->ChangeMusicValue(0.4f);
  Step();
  EXPECT_EQ(audio->MixerVolume(*music->_bgmSource), 0);  // still silent: the listener is at 0
  music->OpenSounds();
  EXPECT_EQ(music->MusicValue, 0.4f);
  EXPECT_EQ(music->SoundValue, 1.0f);
}

TEST_F(BKMusicTest, VoiceChainsFollowEachOtherUntilClaerVoiceAndThenPlayOneVoiceEach) {
  MakeManager();
  // Names are given without the folder: "V1" is loaded as "Sounds/V1", and the object is named
  // after that full path.
  music->talkVoiceRes = {"V1"};  // 0.3 s
  music->PlayVoice();
  ASSERT_TRUE(StepUntil([&] { return !Named("Voice_Sounds/V1").empty(); }));
  eng::Ref<eng::SceneObject> first(Named("Voice_Sounds/V1").at(0));
  EXPECT_EQ(first->tag(), "TempSounds");
  // Two live objects at once mean that the next voice began while the object of the first was
  // still there. 40 frames, about 0.67 s, are ample for a 0.3 s voice.
  ASSERT_TRUE(StepUntil([&] { return Named("Voice_Sounds/V1").size() == 2; }, 40));  // the next voice
  music->ClaerVoice();
  Step();
  EXPECT_TRUE(Named("Voice_Sounds/V1").empty());
  // Long enough for several voices of 0.3 s, so a chain that was still running would show itself.
  Advance(2.0);
  EXPECT_TRUE(Named("Voice_Sounds/V1").empty());  // the chain ended with the routines

  // From now on a chain plays one voice and removes it at its length + 0.1 s.
  std::vector<std::shared_ptr<eng::AudioClip>> clips = {eng::Resources::Load<eng::AudioClip>("Sounds/V1")};
  // This overload takes loaded clips, and the object is then named after the clip, "Voice_V1",
  // without the folder.
  music->PlayVoice(clips);
  ASSERT_EQ(Named("Voice_V1").size(), 1u);
  eng::Ref<eng::SceneObject> single(Named("Voice_V1").at(0));
  // The removal is due at 0.3 + 0.1 = 0.4 s: the object is there at 0.35 s and gone at 0.45 s. The
  // further second shows that no other voice follows.
  Advance(0.35);
  EXPECT_TRUE(single);
  Advance(0.1);
  EXPECT_FALSE(single);
  Advance(1.0);
  EXPECT_TRUE(Named("Voice_V1").empty());
  music->PlayVoice(std::vector<std::shared_ptr<eng::AudioClip>>{});  // no clips: nothing
  music->talkVoiceRes.clear();
  music->PlayVoice();
  Step(5);
  EXPECT_TRUE(music->LiveSoundObjects().empty());
}

TEST_F(BKMusicTest, GameCodeReachesTheManagerWithAVolumeScaleAndKnowsWhenThereIsNone) {
  // No manager exists yet, so the call returns false and its caller knows that nothing took care
  // of the sound.
  EXPECT_FALSE(PlayThroughManager("Sounds/Half"));
  MakeManager();
  music->ChangeSoundValue(0.5f);
  EXPECT_TRUE(PlayThroughManager("Sounds/Half", 0.5f));
  ASSERT_TRUE(SourceNamed("SoundTemp_Sounds/Half"));
  // The scale multiplies the manager's volume: 0.5 * 0.5 = 0.25.
  EXPECT_EQ(SourceNamed("SoundTemp_Sounds/Half")->volume, 0.25f);
  Switches(1, 0);
  // True means that a manager took the call, not that something is heard. A caller that played the
  // sound itself on false must not do so when the player has turned sounds off.
  EXPECT_TRUE(PlayThroughManager("Sounds/Long"));  // handled: the switch says silence
  EXPECT_TRUE(Named("SoundTemp_Sounds/Long").empty());
}

// Both sounds are requested and cancelled before a frame has run, so their objects do not exist
// yet. Half a second later none may have appeared, which shows that the waiting loads were ended
// along with the voices.
TEST_F(BKMusicTest, ClaerVoiceEndsPendingAsynchronousLoads) {
  MakeManager();
  music->PlaySound1("Sounds/A");
  music->PlaySound("Sounds/AB", 1.0f);
  music->ClaerVoice();
  Advance(0.5);
  EXPECT_TRUE(music->LiveSoundObjects().empty());
}

}  // namespace
}  // namespace hc::test
