// Any bytes as a settings file: the store opens (or moves the file aside),
// reads every key in it with every type, writes and commits, and never crashes.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder per input, so damaged copies and WAL files of one input never
// meet the next; RAM-backed when available.
fs::path MakeWorkDir() {
  static const bool quiet = [] {
    eng::Log::SetQuiet(std::getenv("HC_FUZZ_VERBOSE") == nullptr);  // set it to see why an input failed
    return true;
  }();
  (void)quiet;
  fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string tmpl = (base / "hc-fuzz-settings-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) std::abort();
  return tmpl;
}

// Keys as the raw file holds them, read without changing the file.
std::vector<std::string> RawKeys(const std::string& path) {
  std::vector<std::string> keys;
  sqlite3* db = nullptr;
  std::string uri = "file:" + path + "?immutable=1";
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key FROM settings LIMIT 200", -1, &st, nullptr) == SQLITE_OK) {
      while (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        if (t) keys.emplace_back(reinterpret_cast<const char*>(t), sqlite3_column_bytes(st, 0));
      }
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path dir = MakeWorkDir();
  const std::string path = (dir / "prefs.db").string();
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::vector<std::string> keys = RawKeys(path);
  if (std::getenv("HC_FUZZ_VERBOSE")) {
    for (const std::string& k : keys) std::fprintf(stderr, "raw key: %s\n", k.c_str());
  }
  keys.push_back("TestCoins");
  keys.push_back("");
  eng::LogCapture log;
  {
    eng::SettingsStore store(path);
    for (const std::string& k : keys) {
      (void)store.GetInt(k, 1);
      (void)store.GetFloat(k, 1.0f);
      (void)store.GetString(k, "d");
      (void)store.HasKey(k);
    }
    store.SetString(keys.front(), "fuzz");
    if (keys.size() > 1) store.DeleteKey(keys[1]);
    store.SetInt("TestCoins", static_cast<int>(size));  // last, so it is the value checked below
    store.EndFrame();
    if (store.GetInt("TestCoins", -1) != static_cast<int>(size)) std::abort();
  }
  // Unless the store reported an error, the file (kept or fresh) holds the write.
  if (!log.Contains("error: ") && eng::SettingsStore(path).GetInt("TestCoins", -1) != static_cast<int>(size)) {
    std::abort();
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
