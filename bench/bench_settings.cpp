// Settings store costs: writes committed every N writes (one EndFrame per N),
// a single write plus Save (the full-sync flush the profile does after every
// change), an idle EndFrame, a read, and opening a store of 500 keys.
// The store lives in HC_BENCH_DIR if set, else in the current folder, so the
// sync cost is that of a real disk and not of a RAM-backed /tmp.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

namespace fs = std::filesystem;

namespace {

class TempStorePath {
 public:
  TempStorePath() {
    const char* env = std::getenv("HC_BENCH_DIR");
    dir_ = fs::path(env ? env : ".") / ("bench_settings." + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~TempStorePath() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string path() const { return (dir_ / "prefs.db").string(); }

 private:
  fs::path dir_;
};

std::vector<std::string> Keys(int n) {
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i) keys.push_back("CheckInRecord" + std::to_string(i));
  return keys;
}

// state.range(0) writes to distinct keys, then one EndFrame; reports writes
// per second of wall time (the commit waits on the file system, not the CPU).
void BM_WritesWithEndFrameEveryN(benchmark::State& state) {
  TempStorePath tmp;
  eng::SettingsStore store(tmp.path());
  const int n = static_cast<int>(state.range(0));
  const auto keys = Keys(std::max(n, 64));
  int v = 0;
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) store.SetInt(keys[(v + i) % keys.size()], v + i);
    store.EndFrame();
    v += n;
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_WritesWithEndFrameEveryN)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->UseRealTime();

void BM_WriteThenSave(benchmark::State& state) {
  TempStorePath tmp;
  eng::SettingsStore store(tmp.path());
  int v = 0;
  for (auto _ : state) {
    store.SetInt("TestCoins", ++v);
    store.Save();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteThenSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SaveWithNothingPending(benchmark::State& state) {
  TempStorePath tmp;
  eng::SettingsStore store(tmp.path());
  store.SetInt("TestCoins", 1);
  store.Save();
  for (auto _ : state) store.Save();
}
BENCHMARK(BM_SaveWithNothingPending);

void BM_EndFrameIdle(benchmark::State& state) {
  TempStorePath tmp;
  eng::SettingsStore store(tmp.path());
  for (auto _ : state) store.EndFrame();
}
BENCHMARK(BM_EndFrameIdle);

void BM_GetInt(benchmark::State& state) {
  eng::SettingsStore store("");
  const auto keys = Keys(64);
  for (size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int>(i));
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(keys[i++ % keys.size()]));
}
BENCHMARK(BM_GetInt);

void BM_Open500Keys(benchmark::State& state) {
  TempStorePath tmp;
  {
    eng::SettingsStore store(tmp.path());
    for (int i = 0; i < 500; ++i) store.SetString("Key" + std::to_string(i), "value number " + std::to_string(i));
    store.Save();
  }
  for (auto _ : state) {
    eng::SettingsStore store(tmp.path());
    benchmark::DoNotOptimize(store.HasKey("Key1"));
  }
}
BENCHMARK(BM_Open500Keys)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
