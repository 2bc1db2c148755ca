/*
 * Finds, reads and caches files of the data folder. Lookups go through a path check and a list of
 * extensions, and reads have a size cap. Background reads are queued by StartRead, and their
 * callbacks run inside Pump, on the thread that calls it. The queue has no lock, so StartRead,
 * Pump, WaitAll and AbandonPending belong on one thread.
 */
#include "engine/assets/Resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <future>
#include <list>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Browser.h"
#include "engine/platform/FileCheck.h"

namespace eng {
namespace {

// A function-local static is built on first use, so it is ready even when called from another
// file's static initializer.
std::string& DataDirRef() {
  static std::string dir = HC_DEFAULT_DATA_DIR;
  return dir;
}

struct PendingRead {
  std::future<std::optional<std::string>> bytes;
  std::function<void(std::optional<std::string>)> done;
};

bool& FinishNextFrame() {
  static bool on = false;
  return on;
}

std::list<PendingRead>& Pending() {
  static std::list<PendingRead> pending;
  return pending;
}

}  // namespace

void Resources::SetDataDir(const std::string& dir) { DataDirRef() = dir; }
const std::string& Resources::DataDir() { return DataDirRef(); }

std::vector<std::string> Resources::DataFiles(const std::vector<std::string>& suffixes) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(DataDir(), ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    std::string f = it->path().string();
    for (const std::string& s : suffixes)
      if (f.ends_with(s)) {
        // The string is moved away here, so the break is required; it also keeps a file matching
        // two suffixes from being listed twice.
        files.push_back(std::move(f));
        break;
      }
  }
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> Resources::CheckDataFiles(
    const std::vector<std::string>& suffixes, size_t maxBytes,
    const std::function<std::string(const std::string& file, const std::string& bytes)>& check) {
  std::vector<std::string> problems;
  for (const std::string& file : DataFiles(suffixes)) {
    std::string why;
    auto bytes = ReadFile(file, maxBytes, why);
    if (!bytes) why = "cannot be read: " + why;
    else why = check(file, *bytes);
    if (!why.empty()) problems.push_back(file + ": " + why);
  }
  return problems;
}

bool Resources::IsSafePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
      path.find('\0') != std::string::npos)
    return false;
  std::stringstream in(path);
  std::string part;
  // Compares whole parts between slashes: "a/../b" is refused, while "a..b" passes.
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
  // The order of the extensions is their priority: the first one that names a regular file wins.
  for (auto& ext : extensions) {
    std::string candidate = base + ext;
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return "";
}

std::optional<std::string> Resources::ReadFile(const std::string& file, size_t maxBytes, std::string& error) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer; fstat then refuses it.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = std::error_code(errno, std::generic_category()).message();
    return std::nullopt;
  }
  // Closes the descriptor on every return below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  if (std::string what = FileCheck::NotARegularFile(fd); !what.empty()) {
    error = what;
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = std::error_code(errno, std::generic_category()).message();
    return std::nullopt;
  }
  auto tooLarge = [&](unsigned long long size) {
    error = "is too large (" + std::to_string(size) + " bytes; the limit is " + std::to_string(maxBytes) + ")";
  };
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    tooLarge(static_cast<unsigned long long>(st.st_size));
    return std::nullopt;
  }
  // The size may change while reading (or be 0, as for files under /proc): read
  // until the end, but never more than one byte past the cap.
  std::string bytes;
  // The extra byte lets an unchanged file finish without growing the buffer: 10 bytes are read
  // into 11, and the next read returns 0 and ends the loop.
  bytes.resize(static_cast<size_t>(st.st_size) + 1);
  size_t used = 0;
  while (true) {
    if (used == bytes.size()) {
      if (bytes.size() > maxBytes) break;
      // Doubles, with a floor of 4096 and a ceiling of one byte past the cap. With a cap of 5000
      // and a reported size of 0, the buffer goes 1, 4096, 5001; filling the last byte proves the
      // file is too large.
      bytes.resize(std::min(maxBytes + 1, std::max<size_t>(bytes.size() * 2, 4096)));
    }
    ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
    // A signal interrupted the read before any data arrived, so it is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::error_code(errno, std::generic_category()).message();
      return std::nullopt;
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  if (used > maxBytes) {
    tooLarge(used);
    return std::nullopt;
  }
  bytes.resize(used);
  return bytes;
}

// Same read, but a failure is logged here instead of being handed to the caller.
std::optional<std::string> Resources::ReadFile(const std::string& file, size_t maxBytes) {
  std::string error;
  auto bytes = ReadFile(file, maxBytes, error);
  if (!bytes) Log::Error("cannot read ", file, ": ", error);
  return bytes;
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

// `done` is not called from here, even in the browser branch where the bytes are ready at once; it
// waits for a Pump. It receives nullopt when the read failed.
void Resources::StartRead(const std::string& file, size_t maxBytes,
                          std::function<void(std::optional<std::string>)> done) {
  PendingRead p;
  if (Browser::IsBrowserBuild()) {
    // The page has no worker threads; its files are in memory already, so the read is quick.
    std::promise<std::optional<std::string>> read;
    read.set_value(ReadFile(file, maxBytes));
    p.bytes = read.get_future();
  } else {
    p.bytes = std::async(std::launch::async, [file, maxBytes] { return ReadFile(file, maxBytes); });
  }
  p.done = std::move(done);
  Pending().push_back(std::move(p));
}

void Resources::SetFinishReadsNextFrame(bool on) { FinishNextFrame() = on; }

void Resources::Pump() {
  auto& pending = Pending();
  for (auto it = pending.begin(); it != pending.end();) {
    // Blocks until this read is finished, so with the switch on no queued read is left for a later
    // call because of disk speed.
    if (FinishNextFrame()) it->bytes.wait();
    if (it->bytes.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    // The callback and bytes are taken out and the entry erased before `done` runs, so a callback
    // may start another read: appending to a std::list leaves `it` valid.
    auto done = std::move(it->done);
    auto bytes = it->bytes.get();
    it = pending.erase(it);
    done(std::move(bytes));
  }
}

void Resources::WaitAll() {
  auto& pending = Pending();
  while (!pending.empty()) {
    // Waiting for the front entry guarantees that each Pump completes at least one read. The loop
    // also covers reads that callbacks start meanwhile.
    pending.front().bytes.wait();
    Pump();
  }
}

void Resources::AbandonPending() {
  // A future's destructor waits for its thread, so the futures are parked
  // where no destructor runs; the process exit ends their threads.
  static auto* parked = new std::list<PendingRead>();
  // Splicing moves the list nodes without touching the futures. The callbacks of parked reads
  // never run.
  parked->splice(parked->end(), Pending());
}

void Resources::ReleaseUnused() {
  auto& cache = Cache();
  for (auto it = cache.begin(); it != cache.end();) {
    // A count of 1 means the cache is the only owner. An entry held by another entry that is
    // visited later survives this pass and can go in the next.
    if (it->second.use_count() == 1) {
      it = cache.erase(it);
    } else {
      ++it;
    }
  }
}

// Drops only the cache's references; objects still held elsewhere stay alive.
void Resources::ClearCache() { Cache().clear(); }

}  // namespace eng
