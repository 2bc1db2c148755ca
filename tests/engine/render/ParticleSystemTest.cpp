/*
 * Tests the particle emitter from its settings to the pixels it leaves. Emitters are built
 * switched off, configured, activated and then played, and the engine is stepped so that emission,
 * ageing and movement run on engine time; the results are read back as particle counts, positions,
 * colours and play state. The drawing tests add a software renderer over a small memory surface
 * and sample single pixels, both for emitters seen by a camera and for those drawn among canvas
 * graphics. Expected values follow from the configured rates, times and speeds, so changing a
 * setting usually means recomputing a number.
 */
#include "engine/render/ParticleSystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Random.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace hc::test {
namespace {

using PS = eng::ParticleSystem;

class ParticleSystemTest : public EngineFixture {
 protected:
  /// An emitter configured before its object activates (so playOnAwake sees the settings).
  PS* Emitter(const std::function<void(PS&)>& configure = {}, eng::SceneObject* parent = nullptr,
              const std::string& name = "fx") {
    eng::SceneObject* o = Make(name, parent);
    o->SetActive(false);
    auto* ps = o->AddComponent<PS>();
    // These settings make an emitter that does nothing by itself: no emission, no motion, and a
    // life long enough that particles do not die during a test. The configure callback runs after
    // them and so can override any of them.
    ps->playOnAwake = false;
    ps->rateOverTime = 0;
    ps->startLifetime = 100;
    ps->startSpeed = 0;
    if (configure) configure(*ps);
    o->SetActive(true);
    return ps;
  }
};

TEST_F(ParticleSystemTest, BurstsAndRateEmitTheirCountsAtTheirTimes) {
  struct Case {
    const char* what;
    std::function<void(PS&)> setup;
    double seconds;
    int expected;
  };
  // Expected counts follow from the cycle. With a duration of 1 and 2.5 seconds of play, a looping
  // emitter reaches time 0 of three cycles, giving 3 x 4 = 12, while a non-looping one gives 4. A
  // rate of 20 over a single half-second cycle gives 10. The two-burst cases list the later burst
  // first, so firing must go by time and not by list position.
  const Case cases[] = {
      {"burst at 0 on the first frame", [](PS& p) { p.bursts = {{0, 10}}; }, 1.0 / 60, 10},
      {"later burst not yet", [](PS& p) { p.bursts = {{0.5f, 3}, {0, 5}}; }, 0.25, 5},
      {"later burst due", [](PS& p) { p.bursts = {{0.5f, 3}, {0, 5}}; }, 0.55, 8},
      {"bursts repeat each looping cycle",
       [](PS& p) { p.duration = 1; p.bursts = {{0, 4}}; }, 2.5, 12},
      {"one cycle only without looping",
       [](PS& p) { p.duration = 1; p.looping = false; p.bursts = {{0, 4}}; }, 2.5, 4},
      {"bursts past the cycle never fire", [](PS& p) { p.duration = 1; p.bursts = {{1.5f, 4}}; }, 3, 0},
      {"rate over time", [](PS& p) { p.rateOverTime = 20; }, 1.0, 20},
      {"rate stops with the cycle", [](PS& p) { p.rateOverTime = 20; p.duration = 0.5f; p.looping = false; }, 2.0, 10},
      {"maxParticles caps bursts and rate",
       [](PS& p) { p.maxParticles = 6; p.bursts = {{0, 10}}; p.rateOverTime = 100; }, 1.0, 6},
  };
  for (const Case& c : cases) {
    PS* ps = Emitter(c.setup);
    ps->Play();
    Advance(c.seconds);
    EXPECT_EQ(ps->particleCount(), c.expected) << c.what;
    // The emitter is removed and a frame is run before the next case, so that cases do not pile up
    // in the scene.
    engine->Destroy(ps->gameObject());
    Step();
  }
}

TEST_F(ParticleSystemTest, PlayOnAPlayingEmitterNeitherRestartsItNorBurstsAgain) {
  PS* ps = Emitter([](PS& p) {
    p.duration = 1;
    p.looping = false;
    p.startLifetime = 3;
    p.bursts = {{0, 10}};
  });
  ps->Play();
  // Thirty frames are half a second, the middle of the one-second cycle, where a restart would
  // show as a time that went backwards.
  Step(30);
  ASSERT_EQ(ps->particleCount(), 10);
  float t = ps->time();
  ps->Play();
  Step();
  EXPECT_EQ(ps->particleCount(), 10);
  EXPECT_GT(ps->time(), t);  // the cycle went on

  // By now 91 frames, about 1.5 seconds, have passed: beyond the cycle of 1 second but well within
  // the particle life of 3.
  Step(60);  // the cycle is over, its particles still live: still playing, still no new burst
  EXPECT_FALSE(ps->IsEmitting());
  EXPECT_TRUE(ps->IsPlaying());
  ps->Play();
  Step();
  EXPECT_EQ(ps->particleCount(), 10);

  ps->Stop();  // after a stop, Play starts a new cycle beside the dying particles
  ps->Play();
  Step();
  // The first ten particles are still alive and the new cycle's burst adds ten more.
  EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsLiveParticlesDieOut) {
  PS* ps = Emitter([](PS& p) {
    p.rateOverTime = 60;
    p.startLifetime = 1;
  });
  ps->Play();
  Advance(0.5);
  // Half a second at 60 per second gives about 30 particles; the loose bound guards against a run
  // that emitted almost nothing, which would make the later comparisons meaningless.
  int live = ps->particleCount();
  ASSERT_GT(live, 20);
  ps->Stop();
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_FALSE(ps->IsEmitting());
  EXPECT_TRUE(ps->IsAlive());
  // Time is now 0.75, so even the oldest particle is younger than its life of 1 second.
  Advance(0.25);
  EXPECT_EQ(ps->particleCount(), live);  // none died yet, none added
  // At 1.25 the particles born in the first quarter second are gone and those born later remain,
  // so the count lies strictly between zero and the old value.
  Advance(0.5);
  EXPECT_GT(ps->particleCount(), 0);
  EXPECT_LT(ps->particleCount(), live);
  // At 1.55 even a particle born just before the stop at 0.5 has outlived its second.
  Advance(0.3);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, ANonLoopingEmitterPlaysUntilItsLastParticleDiesThenCanPlayAgain) {
  PS* ps = Emitter([](PS& p) {
    p.duration = 1;
    p.looping = false;
    p.startLifetime = 0.5f;
    // The burst at 0.9 with a life of 0.5 leaves particles until about 1.4, well after emission
    // ends at 1. That gap is what separates IsEmitting from IsPlaying at 1.0, and both are over by
    // 1.45.
    p.bursts = {{0.9f, 2}};
  });
  ps->Play();
  Advance(1.0);
  EXPECT_FALSE(ps->IsEmitting());
  EXPECT_TRUE(ps->IsPlaying());
  Advance(0.45);
  EXPECT_FALSE(ps->IsPlaying());
  ps->Play();
  // The second run must reach its own 0.9 for the burst to fire, which shows that Play began the
  // cycle again from zero.
  Advance(0.95);
  EXPECT_EQ(ps->particleCount(), 2);
}

TEST_F(ParticleSystemTest, ChildEmittersPlayAndStopWithTheirParent) {
  PS* parent = Emitter({}, nullptr, "root");
  PS* child = Emitter({}, parent->gameObject(), "child");
  PS* grandchild = Emitter({}, child->gameObject(), "grandchild");
  PS* hidden = Emitter({}, parent->gameObject(), "hidden");
  // An inactive child is passed over when its parent plays, and it must not count as playing.
  hidden->gameObject()->SetActive(false);

  parent->Play();
  EXPECT_TRUE(parent->IsPlaying());
  EXPECT_TRUE(child->IsPlaying());
  EXPECT_TRUE(grandchild->IsPlaying());
  EXPECT_FALSE(hidden->IsPlaying());

  child->Stop();  // a child's own Stop reaches down, not up
  EXPECT_TRUE(parent->IsPlaying());
  EXPECT_FALSE(grandchild->IsPlaying());

  parent->Play();
  parent->Stop();
  for (PS* ps : {parent, child, grandchild}) EXPECT_FALSE(ps->IsPlaying()) << ps->name();
}

TEST_F(ParticleSystemTest, PlayOnAwakePlaysOnActivationAndTakesTheChildrenAlong) {
  eng::SceneObject* effect = Make("effect");
  // The object stays inactive while its emitters are set up, because activation is the moment that
  // starts them; root keeps the default playOnAwake, which is on.
  effect->SetActive(false);
  auto* root = effect->AddComponent<PS>();
  root->bursts = {{0, 3}};
  root->rateOverTime = 0;
  auto* child = Make("spark", effect)->AddComponent<PS>();
  child->playOnAwake = false;  // plays anyway, with its parent
  auto* alone = Make("alone")->AddComponent<PS>();
  // Switching the object off and later on again gives it an activation that happens after
  // playOnAwake was cleared.
  alone->gameObject()->SetActive(false);
  alone->playOnAwake = false;

  effect->SetActive(true);
  alone->gameObject()->SetActive(true);
  EXPECT_TRUE(root->IsPlaying());
  EXPECT_TRUE(child->IsPlaying());
  EXPECT_FALSE(alone->IsPlaying());
  Step();
  EXPECT_EQ(root->particleCount(), 3);

  effect->SetActive(false);  // hidden effects drop their particles and start afresh when shown
  EXPECT_FALSE(root->IsPlaying());
  EXPECT_EQ(root->particleCount(), 0);
  effect->SetActive(true);
  Step();
  // Three and not six: the burst fires again on reactivation, and the particles from before were
  // dropped.
  EXPECT_EQ(root->particleCount(), 3);
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheEmitterWorldParticlesStayWhereEmitted) {
  struct Case { PS::SimulationSpace space; eng::Vec2 afterMove; };
  // The emitter moves by (100, 50) after emitting at (10, 0). A local particle is carried along to
  // (110, 50), while a world particle keeps its place.
  const Case cases[] = {
      {PS::SimulationSpace::Local, {110, 50}},
      {PS::SimulationSpace::World, {10, 0}},
  };
  for (const Case& c : cases) {
    PS* ps = Emitter([&](PS& p) {
      p.simulationSpace = c.space;
      p.shape = PS::Shape::Point;
      p.bursts = {{0, 1}};
    });
    // The position is set before Play, since a world particle keeps the place it was born at.
    ps->gameObject()->SetPosition({10, 0, 0});
    ps->Play();
    Step();
    ASSERT_EQ(ps->particleCount(), 1);
    eng::Vec3 before = ps->WorldPosition(ps->particles()[0]);
    EXPECT_NEAR(before.x, 10, 1e-4);
    ps->gameObject()->SetPosition({110, 50, 0});
    Step();
    eng::Vec3 after = ps->WorldPosition(ps->particles()[0]);
    EXPECT_NEAR(after.x, c.afterMove.x, 1e-3) << static_cast<int>(c.space);
    EXPECT_NEAR(after.y, c.afterMove.y, 1e-3) << static_cast<int>(c.space);
    engine->Destroy(ps->gameObject());
    Step();
  }
}

TEST_F(ParticleSystemTest, AConeEmitsAlongTheEmittersUpInEitherSpace) {
  for (auto space : {PS::SimulationSpace::Local, PS::SimulationSpace::World}) {
    PS* ps = Emitter([&](PS& p) {
      p.simulationSpace = space;
      p.shape = PS::Shape::Cone;
      // Zero angle and radius collapse the cone to a single line, so the direction is exact. A
      // speed of 60 is one unit per frame, which lets the distance be read as a number of frames.
      p.angle = 0;
      p.radius = 0;
      p.startSpeed = 60;
      p.bursts = {{0, 1}};
    });
    ps->gameObject()->SetEulerAngles({0, 0, 90});  // up now points to -x
    ps->Play();
    Step(60);
    eng::Vec3 at = ps->WorldPosition(ps->particles()[0]);
    EXPECT_NEAR(at.x, -59, 1.5) << static_cast<int>(space);  // 59 frames of motion after the emitting one
    EXPECT_NEAR(at.y, 0, 1e-3) << static_cast<int>(space);
    engine->Destroy(ps->gameObject());
    Step();
  }
}

TEST_F(ParticleSystemTest, SimulationFollowsScaledTime) {
  PS* ps = Emitter([](PS& p) {
    p.rateOverTime = 10;
    p.startLifetime = 1;
  });
  ps->Play();
  // At scale 0 a full second of frames must neither emit nor advance the emitter's clock. At scale
  // 2 a quarter second counts as half a second, so the rate of 10 yields 5 particles.
  eng::Time::SetTimeScale(0);
  Advance(1.0);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(ps->time(), 0.0f);
  eng::Time::SetTimeScale(2);
  Advance(0.25);
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_NEAR(ps->time(), 0.5, 1e-3);
}

TEST_F(ParticleSystemTest, SizeAndColourGoFromStartToEndOverALifeAndGravityPulls) {
  PS* ps = Emitter([](PS& p) {
    p.startLifetime = 1;
    p.startSize = 8;
    p.startColor = {0.5f, 1, 1, 1};
    p.sizeOverLifetime = {1, 0};
    p.colorOverLifetimeStart = {1, 1, 1, 1};
    p.colorOverLifetimeEnd = {1, 0, 0, 0};
    p.gravity = {0, -10};
    p.shape = PS::Shape::Point;
  });
  // Emit creates the particle directly, without Play and without a burst or rate.
  ps->Emit(1);
  Advance(0.5);
  ASSERT_EQ(ps->particleCount(), 1);
  const eng::Particle& p = ps->particles()[0];
  // Halfway through its life the size factor is 0.5, so 8 becomes 4. Colours multiply: red is 0.5
  // x 1, green is 1 x 0.5 and alpha is 1 x 0.5.
  EXPECT_NEAR(ps->CurrentSize(p), 4, 1e-3);
  eng::Color c = ps->CurrentColor(p);
  EXPECT_NEAR(c.r, 0.5f, 1e-3);
  EXPECT_NEAR(c.g, 0.5f, 1e-3);
  EXPECT_NEAR(c.a, 0.5f, 1e-3);
  EXPECT_NEAR(p.velocity.y, -5, 1e-3);
  // The exact fall is half of 10 x 0.25, or 1.25 units. Moving in steps of a sixtieth of a second
  // can miss that by about 0.04, hence the wider tolerance.
  EXPECT_NEAR(p.position.y, -0.5f * 10 * 0.25f, 0.06);
  Advance(0.55);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSamePattern) {
  auto setup = [](PS& p) {
    p.shape = PS::Shape::Circle;
    p.radius = 5;
    p.startSpeed = {1, 9};
    p.startSize = {1, 3};
    p.startLifetime = {50, 60};
    p.bursts = {{0, 20}};
  };
  // Runs one emitter from a clean start and flattens its particles into a list of numbers, so two
  // runs can be compared exactly. A randomSeed of 0 stands for drawing from the engine's random
  // source, which is why globalSeed matters only then.
  auto pattern = [&](int seed, uint32_t globalSeed) {
    eng::Random::Seed(globalSeed);
    PS* ps = Emitter([&](PS& p) { setup(p); p.randomSeed = seed; });
    ps->Play();
    Step(10);
    std::vector<float> out;
    for (const eng::Particle& p : ps->particles()) {
      out.insert(out.end(), {p.position.x, p.position.y, p.velocity.x, p.startSize, p.lifetime});
      // Going back along the velocity for the particle's age recovers its birth point. This works
      // only while the velocity is constant, so adding gravity to the setup would break the check.
      EXPECT_LE(eng::Vec2(p.position - p.velocity * p.age).Length(), 5.001f);  // born inside the circle
    }
    engine->Destroy(ps->gameObject());
    Step();
    return out;
  };
  EXPECT_EQ(pattern(7, 1), pattern(7, 2));   // own seed: the engine random does not matter
  EXPECT_NE(pattern(7, 1), pattern(8, 1));
  EXPECT_EQ(pattern(0, 42), pattern(0, 42));  // engine seed: repeatable runs
  EXPECT_NE(pattern(0, 42), pattern(0, 43));
}

TEST_F(ParticleSystemTest, SceneDataSetsTheEmitterAndRejectsBadBursts) {
  eng::LoadContext ctx;
  // The text covers both notations of a setting: a range as a pair or as a single number, which
  // sets min and max alike, and a burst as a [time, count] pair or as an object.
  auto root = eng::SceneLoader::BuildPrefabText(R"({"name": "Puff", "components": [{"type": "ParticleSystem",
      "playOnAwake": false, "duration": 2, "looping": false, "startSpeed": [1, 2], "startLifetime": 4,
      "startColor": "#FF000080", "shape": "Circle", "radius": 3, "simulationSpace": "World",
      "rateOverTime": 0, "bursts": [[0, 3], {"time": 0.5, "count": 2}], "sizeOverLifetime": [1, 0.5]}]})", ctx);
  ASSERT_TRUE(root);
  ASSERT_TRUE(ctx.errors.empty()) << ctx.errors.front();
  auto* ps = root->GetComponent<PS>();
  ASSERT_TRUE(ps);
  EXPECT_EQ(ps->shape, PS::Shape::Circle);
  EXPECT_EQ(ps->simulationSpace, PS::SimulationSpace::World);
  EXPECT_FLOAT_EQ(ps->startSpeed.min, 1);
  EXPECT_FLOAT_EQ(ps->startSpeed.max, 2);
  EXPECT_FLOAT_EQ(ps->startLifetime.min, 4);
  EXPECT_FLOAT_EQ(ps->startLifetime.max, 4);
  // The alpha byte 80 is 128 of 255, about 0.502, hence the tolerance.
  EXPECT_NEAR(ps->startColor.a, 0.5f, 0.01f);
  ASSERT_EQ(ps->bursts.size(), 2u);
  EXPECT_EQ(ps->bursts[1].count, 2);

  std::vector<std::unique_ptr<eng::SceneObject>> roots;
  roots.push_back(std::move(root));
  engine->AddToScene(std::move(roots));
  // Ownership of the prefab has moved into the scene, so the emitter is looked up there again
  // before it is played.
  PS* live = engine->FindObjectOfType<PS>();
  ASSERT_TRUE(live);
  EXPECT_FALSE(live->IsPlaying());
  live->Play();
  Advance(0.6);
  // By 0.6 seconds both bursts are due: 3 at the start and 2 at 0.5.
  EXPECT_EQ(live->particleCount(), 5);

  // In turn: a pair without a count, an object without a count, a negative count, a fractional
  // count, and text in place of a list.
  for (const char* bad : {R"([[0]])", R"([{"time": 0}])", R"([[0, -4]])", R"([[0, 1.5]])", R"("many")"}) {
    eng::LoadContext badCtx;
    eng::SceneLoader::BuildPrefabText(
        std::string(R"({"name": "Bad", "components": [{"type": "ParticleSystem", "bursts": )") + bad + "}]}", badCtx);
    EXPECT_FALSE(badCtx.errors.empty()) << bad;
  }
}

// ---------------------------------------------------------------- drawing

class ParticleDrawTest : public ParticleSystemTest {
 protected:
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<eng::Renderer> renderer;
  void SetUp() override {
    ParticleSystemTest::SetUp();
    surface = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = SDL_CreateSoftwareRenderer(surface);
    renderer = std::make_unique<eng::Renderer>(sdl);
    // The screen gets the same size as the surface, so one screen unit is one pixel and the tests
    // can name pixels directly.
    eng::Screen::Set(100, 100, 96);
    renderer->BeginFrame();
    renderer->Clear({0, 0, 0, 1});
  }
  void TearDown() override {
    // Teardown runs against the order of creation: the wrapper uses the SDL renderer, which in
    // turn draws into the surface.
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    ParticleSystemTest::TearDown();
  }
  /// Pixel at screen (x, y), origin bottom-left.
  SDL_Color Pixel(int x, int y) {
    // Two queues stand between a draw and the surface: the engine renderer's own and SDL's. Both
    // must be emptied, in this order, before the memory is read.
    renderer->Flush();
    SDL_RenderFlush(sdl);
    // Surface rows run from the top, so y is flipped: y 70 is row 29. The pitch is in bytes and is
    // divided by 4 to count 32-bit pixels.
    Uint32 v = static_cast<Uint32*>(surface->pixels)[(99 - y) * surface->pitch / 4 + x];
    SDL_Color c;
    SDL_GetRGBA(v, surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
  PS* RedSquareAt(eng::Vec3 where, PS::SimulationSpace space) {
    PS* ps = Emitter([&](PS& p) {
      p.startSize = 10;
      p.startColor = {1, 0, 0, 1};
      p.shape = PS::Shape::Point;
      p.simulationSpace = space;
    });
    // The emitter is placed before Emit, so a world-space particle is born at the wanted spot as
    // well.
    ps->gameObject()->SetPosition(where);
    ps->Emit(1);
    return ps;
  }
};

TEST_F(ParticleDrawTest, ACanvasGraphicDrawMapsLocalParticlesThroughItsScreenTransform) {
  PS* ps = RedSquareAt({0, 0, 0}, PS::SimulationSpace::Local);
  eng::GraphicDraw d;
  d.renderer = renderer.get();
  d.toScreen = eng::Affine2::Translate({30, 70});
  ps->Draw(d);
  EXPECT_EQ(Pixel(30, 70).r, 255);
  EXPECT_EQ(Pixel(30, 70).g, 0);
  EXPECT_EQ(Pixel(30, 80).r, 0);  // 10 units wide: nothing 10 above the centre
  EXPECT_EQ(Pixel(50, 50).r, 0);
}

TEST_F(ParticleDrawTest, WorldEmittersDrawWhereTheCameraSeesThem) {
  eng::SceneObject* camObj = Make("Main Camera");
  auto* cam = camObj->AddComponent<eng::Camera>();
  cam->orthographicSize = 50;  // 100 px high view: one unit per pixel
  camObj->SetPosition({0, 0, -10});
  // The camera looks at the origin from the middle of the 100-pixel screen, so a world position
  // maps to itself plus 50: (-30, 20) lands on pixel (20, 70) and (25, -25) on (75, 25).
  RedSquareAt({-30, 20, 0}, PS::SimulationSpace::World);
  RedSquareAt({25, -25, 0}, PS::SimulationSpace::Local);
  eng::DrawWorldParticles(*renderer, *cam);
  EXPECT_EQ(Pixel(20, 70).r, 255);
  EXPECT_EQ(Pixel(75, 25).r, 255);
  EXPECT_EQ(Pixel(50, 50).r, 0);
}

TEST_F(ParticleDrawTest, UnderACanvasParticlesDrawInTheUiOrderOfTheHierarchy) {
  for (bool particlesFirst : {true, false}) {
    eng::SceneObject* canvas = Make("Canvas");
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::Canvas>();
    auto addImage = [&] {
      eng::SceneObject* o = Make("Panel", canvas);
      o->AddComponent<eng::RectTransform>()->SetSizeDelta({40, 40});
      o->AddComponent<eng::Image>()->color = {0, 0, 1, 1};
      return o->GetComponent<eng::Image>();
    };
    auto addEmitter = [&] {
      PS* ps = Emitter([](PS& p) {
        p.startSize = 10;
        p.startColor = {1, 0, 0, 1};
        p.shape = PS::Shape::Point;
      }, canvas, "Sparkle");
      ps->Emit(1);
      return ps;
    };
    // The order of these two calls is the sibling order under the canvas, which is what the test
    // varies. One branch of each choice is cast because the conditional operator needs a common
    // type for the two pointers.
    eng::Graphic* first = particlesFirst ? static_cast<eng::Graphic*>(addEmitter()) : addImage();
    eng::Graphic* second = particlesFirst ? static_cast<eng::Graphic*>(addImage()) : addEmitter();
    EXPECT_EQ(eng::Canvas::DrawList(), (std::vector<eng::Graphic*>{first, second}));
    eng::RenderFrame(*renderer);
    // The panel and the spark both cover the centre, so its colour tells which was drawn last: red
    // when the particles come second, blue when the panel does.
    SDL_Color centre = Pixel(50, 50);
    EXPECT_EQ(centre.r, particlesFirst ? 0 : 255) << particlesFirst;
    EXPECT_EQ(centre.b, particlesFirst ? 255 : 0) << particlesFirst;
    EXPECT_TRUE(eng::Canvas::RaycastAll({50, 50}).size() == 1u);  // the panel only: particles take no hits
    // Destroying the canvas and stepping a frame clears its graphics out before the second pass,
    // whose draw list must hold just the two new ones.
    engine->Destroy(canvas);
    Step();
  }
}

}  // namespace
}  // namespace hc::test
