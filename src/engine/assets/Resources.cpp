#include "engine/assets/Resources.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <list>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {
namespace {

std::string& DataDirRef() {
  static std::string dir = HC_DEFAULT_DATA_DIR;
  return dir;
}

struct PendingRead {
  std::future<std::optional<std::string>> bytes;
  std::function<void(std::optional<std::string>)> done;
};

std::list<PendingRead>& Pending() {
  static std::list<PendingRead> pending;
  return pending;
}

}  // namespace

void Resources::SetDataDir(const std::string& dir) { DataDirRef() = dir; }
const std::string& Resources::DataDir() { return DataDirRef(); }

bool Resources::IsSafePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
      path.find('\0') != std::string::npos)
    return false;
  std::stringstream in(path);
  std::string part;
  while (std::getline(in, part, '/'))
    if (part == ".." || part == ".") return false;
  return true;
}

std::string Resources::Locate(const std::string& folder, const std::vector<std::string>& extensions,
                              const std::string& path) {
  if (!IsSafePath(path)) return "";
  namespace fs = std::filesystem;
  std::string base = DataDir() + "/" + folder + path;
  std::error_code ec;
  for (auto& ext : extensions) {
    std::string candidate = base + ext;
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return "";
}

std::optional<std::string> Resources::ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("cannot read ", file);
    return std::nullopt;
  }
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::map<Resources::Key, std::shared_ptr<void>>& Resources::Cache() {
  static std::map<Key, std::shared_ptr<void>> cache;
  return cache;
}

void Resources::MissingLog(const char* kind, const std::string& path) {
  if (!IsSafePath(path)) {
    Log::Error("resource path \"", path, "\" refused: it must stay inside the data folder");
    return;
  }
  Log::Error("no ", kind, " resource \"", path, "\" in ", DataDir());
}

void Resources::StartRead(const std::string& file, std::function<void(std::optional<std::string>)> done) {
  PendingRead p;
  p.bytes = std::async(std::launch::async, [file] { return ReadFile(file); });
  p.done = std::move(done);
  Pending().push_back(std::move(p));
}

void Resources::Pump() {
  auto& pending = Pending();
  for (auto it = pending.begin(); it != pending.end();) {
    if (it->bytes.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    auto done = std::move(it->done);
    auto bytes = it->bytes.get();
    it = pending.erase(it);
    done(std::move(bytes));
  }
}

void Resources::WaitAll() {
  auto& pending = Pending();
  while (!pending.empty()) {
    pending.front().bytes.wait();
    Pump();
  }
}

void Resources::AbandonPending() {
  // A future's destructor waits for its thread, so the futures are parked
  // where no destructor runs; the process exit ends their threads.
  static auto* parked = new std::list<PendingRead>();
  parked->splice(parked->end(), Pending());
}

void Resources::ReleaseUnused() {
  auto& cache = Cache();
  for (auto it = cache.begin(); it != cache.end();) {
    if (it->second.use_count() == 1) {
      it = cache.erase(it);
    } else {
      ++it;
    }
  }
}

void Resources::ClearCache() { Cache().clear(); }

}  // namespace eng
