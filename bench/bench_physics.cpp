// Trigger physics cost of one fixed step with 500 overlapping pairs: tools
// (body + trigger box, some rotated) each over their own spot, with a handler
// on both sides counting the stay notifications. Variants: nothing moves, every
// tool moves each step (shapes and body caches recomputed), and the same
// scene plus 1000 idle colliders that overlap nothing (broadphase load).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

struct StayCounter : eng::Component, eng::ITriggerHandler {
  long long* count = nullptr;
  void OnTriggerStay2D(eng::Collider2D&) override { ++*count; }
};

struct World {
  std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
  eng::PhysicsSystem* physics = engine->AddSystem<eng::PhysicsSystem>();
  std::vector<eng::SceneObject*> tools;
  long long stays = 0;

  World(int pairs, int idle) {
    eng::Log::SetQuiet(true);
    for (int i = 0; i < pairs; ++i) {
      float x = static_cast<float>(i % 25) * 3.0f, y = static_cast<float>(i / 25) * 3.0f;
      auto* tool = engine->CreateObject("tool");
      tool->SetPosition({x, y, 0});
      tool->SetEulerAngles({0, 0, static_cast<float>(i % 7) * 10.0f});
      tool->AddComponent<eng::Rigidbody2D>();
      auto* box = tool->AddComponent<eng::BoxCollider2D>();
      box->isTrigger = true;
      tool->AddComponent<StayCounter>()->count = &stays;
      tools.push_back(tool);
      auto* spot = engine->CreateObject("spot");
      spot->SetPosition({x + 0.3f, y + 0.2f, 0});
      if (i % 2) {
        spot->AddComponent<eng::CircleCollider2D>();
      } else {
        spot->AddComponent<eng::BoxCollider2D>()->size = {0.8f, 0.8f};
      }
      spot->AddComponent<StayCounter>()->count = &stays;
    }
    for (int i = 0; i < idle; ++i) {
      auto* o = engine->CreateObject("idle");
      o->SetPosition({static_cast<float>(i % 40) * 2.0f, -10.0f - static_cast<float>(i / 40) * 2.0f, 0});
      o->AddComponent<eng::BoxCollider2D>()->isTrigger = true;
    }
    physics->Step();  // enters
  }
};

void Run(benchmark::State& state, bool move, int idle) {
  World w(500, idle);
  float wiggle = 0.01f;
  for (auto _ : state) {
    if (move) {
      for (auto* t : w.tools) t->Translate({wiggle, 0, 0});
      wiggle = -wiggle;
    }
    w.physics->Step();
  }
  if (w.physics->contactCount() != 500) state.SkipWithError("expected 500 contacts");
  state.counters["pairs"] = static_cast<double>(w.physics->contactCount());
  state.counters["stays/step"] = benchmark::Counter(static_cast<double>(w.stays) / static_cast<double>(state.iterations()));
}

void BM_Step500PairsStill(benchmark::State& s) { Run(s, false, 0); }
void BM_Step500PairsMoving(benchmark::State& s) { Run(s, true, 0); }
void BM_Step500PairsPlus1000Idle(benchmark::State& s) { Run(s, true, 1000); }
BENCHMARK(BM_Step500PairsStill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step500PairsMoving)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step500PairsPlus1000Idle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
