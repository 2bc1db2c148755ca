// Settings store on SQLite.
//
// Sections: what may be opened · opening and checking a file · loading rows ·
// moving a damaged file aside · committing · public API · Prefs.
//
// File layout: one table `settings(key TEXT PRIMARY KEY, type INTEGER NOT NULL,
// value)` in WAL mode; type 1 = int (INTEGER), 2 = float (REAL), 3 = string (TEXT).
// A file whose schema is anything else is not ours and is moved aside whole. A
// single row with an unknown type code, a non-text key or a value of the wrong
// SQLite type is skipped with a warning and left on disk until that key is
// written or everything is deleted: one bad row must not cost a player the rest
// of the profile. SQLite keeps a NaN as NULL, so a float row holding NULL reads
// back as NaN. A damaged file is moved aside only after every row that still
// reads has been copied out for the fresh store.
#include "engine/storage/Settings.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FileCheck.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

enum TypeCode : int { kInt = 1, kFloat = 2, kString = 3 };
using Value = SettingValue;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)";
// Kept short: a commit that waits on another process must not stall a frame for
// long; a busy commit is retried next frame.
constexpr int kBusyTimeoutMs = 50;
// At start-up another instance may be mid-commit; waiting a little is cheap there.
constexpr int kOpenBusyTimeoutMs = 1000;

bool IsMemoryPath(const std::string& path) { return path.empty() || path == ":memory:"; }

// Anything at the name, even a dangling link; never throws.
bool Exists(const std::string& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
#if defined(_WIN32)
  gmtime_s(&tm, &now);
#else
  gmtime_r(&now, &tm);
#endif
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%S", &tm);
  return buf;
}

// --- what may be opened ---------------------------------------------------

// Whatever exists at the store's name or beside it (its WAL and shared-memory
// files) must be a regular file: SQLite would block on a FIFO, and moving aside
// must never rename a folder or a device of the user's. "" when all is well
// (including when nothing is there yet).
std::string ForeignObjectAt(const std::string& path) {
  for (const char* side : {"", "-wal", "-shm"}) {
    std::string what = FileCheck::NotARegularFile(path + side);
    if (!what.empty()) return *side ? path + side + " " + what : what;
  }
  return "";
}

// Keys may hold anything, including control bytes; quote them for log lines.
std::string Printable(std::string_view s) { return Log::Quote(s, 80); }

// RAII prepared statement.
class Stmt {
 public:
  Stmt() = default;
  Stmt(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Stmt() { sqlite3_finalize(stmt_); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  Stmt(Stmt&& o) noexcept : stmt_(o.stmt_), rc_(o.rc_) { o.stmt_ = nullptr; }
  Stmt& operator=(Stmt&& o) noexcept {
    if (this != &o) {
      sqlite3_finalize(stmt_);
      stmt_ = o.stmt_;
      rc_ = o.rc_;
      o.stmt_ = nullptr;
    }
    return *this;
  }
  bool ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
  int prepareCode() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_ERROR;
};

// UTF-8 text with its byte length, so embedded NULs survive.
std::string ColumnString(sqlite3_stmt* st, int col) {
  const unsigned char* p = sqlite3_column_text(st, col);
  int n = sqlite3_column_bytes(st, col);
  return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
}

// Text of a column as SQLite reports it (for schema checks).
std::string ColumnText(sqlite3_stmt* st, int col) {
  const unsigned char* p = sqlite3_column_text(st, col);
  return p ? std::string(reinterpret_cast<const char*>(p)) : std::string();
}

bool IsDamageCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_CANTOPEN ||
         primary == SQLITE_FORMAT;
}

}  // namespace

struct SettingsStore::Impl {
  std::string path;
  sqlite3* db = nullptr;
  std::unordered_map<std::string, Value> values;
  // Keys written or deleted since the last commit; each is upserted if it is
  // in `values`, deleted otherwise.
  std::unordered_set<std::string> dirty;
  bool clearPending = false;   // DeleteAll since the last commit
  bool unsynced = false;       // a commit at synchronous=NORMAL since the last full sync
  bool commitFailing = false;  // log a write failure once per streak, not every frame
  Stmt upsert, remove, removeAll;

  ~Impl() { Close(); }

  void Close() {
    upsert = Stmt();
    remove = Stmt();
    removeAll = Stmt();
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  std::string ErrMsg() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

  // --- opening and checking a file ---------------------------------------

  enum class OpenResult { Ok, Damaged, Failed };

  void Open() {
    if (IsMemoryPath(path)) return;
    if (std::string what = ForeignObjectAt(path); !what.empty()) {
      Log::Error("settings: ", path, " ", what, "; it is left alone and settings are kept in memory only");
      return;
    }
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !fs::exists(parent, ec)) {
      fs::create_directories(parent, ec);
      if (ec) {
        Log::Error("settings: cannot create folder ", parent.string(), " (", ec.message(),
                   "); settings are kept in memory only");
        return;
      }
    }
    std::string why;
    OpenResult r = TryOpen(why);
    if (r == OpenResult::Ok) return;
    Close();
    if (r == OpenResult::Failed) {
      // Not proof of damage (locked by another process, I/O trouble): leave the
      // file alone and run from memory (with whatever could be read) so nothing
      // is overwritten.
      Log::Error("settings: cannot open ", path, " (", why, "); settings are kept in memory only");
      return;
    }
    values.clear();
    std::unordered_map<std::string, Value> saved = Salvage();
    if (!MoveAside(why)) {
      values = std::move(saved);  // this run still sees them; nothing is written
      return;
    }
    std::string why2;
    if (TryOpen(why2) != OpenResult::Ok) {
      Close();
      values = std::move(saved);
      Log::Error("settings: cannot create a fresh store at ", path, " (", why2,
                 "); settings are kept in memory only");
      return;
    }
    for (auto& [key, value] : saved) Set(key, std::move(value));
    Commit(true);
    Log::Warning("settings: ", saved.size(), " row(s) of the damaged file still read and were saved into the fresh store");
  }

  // Checks and loads an existing file through a read-only connection, so a file
  // that turns out damaged (and any WAL beside it) is moved aside exactly as it
  // was found; only then is the file opened for writing.
  OpenResult TryOpen(std::string& why) {
    if (Exists(path)) {
      OpenResult r = CheckHeader(why);
      if (r == OpenResult::Ok) r = CheckAndLoad(why);
      Close();
      if (r != OpenResult::Ok) {
        values.clear();  // a partly read file counts for nothing
        return r;
      }
    }
    return OpenWritable(why);
  }

  // A non-empty file must start with the SQLite magic; SQLite itself would
  // otherwise treat a leftover WAL beside it as part of the database.
  OpenResult CheckHeader(std::string& why) {
    std::error_code ec;
    if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && !ec) {
      uintmax_t walSize = fs::exists(path + "-wal", ec) ? fs::file_size(path + "-wal", ec) : 0;
      if (walSize > 0 && !ec) {
        why = "empty file beside a non-empty WAL";
        return OpenResult::Damaged;
      }
      return OpenResult::Ok;
    }
    // Never blocks: a FIFO swapped in since the start-up check is refused here.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return OpenResult::Ok;  // let SQLite report why it cannot be read
    char magic[16] = {};
    ssize_t n = -1;
    if (FileCheck::NotARegularFile(fd).empty()) n = ::read(fd, magic, sizeof magic);
    ::close(fd);
    if (n < 0) {
      why = "not a regular file";
      return OpenResult::Failed;
    }
    if (n != static_cast<ssize_t>(sizeof magic) || std::memcmp(magic, "SQLite format 3", 16) != 0) {
      why = "not a database file";
      return OpenResult::Damaged;
    }
    return OpenResult::Ok;
  }

  OpenResult CheckAndLoad(std::string& why) {
    for (int attempt = 0;; ++attempt) {
      int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
      if (rc != SQLITE_OK) {
        why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        return IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
      }
      ConfigureReadOnly();
      OpenResult r = IntegrityCheck(why);
      if (r == OpenResult::Failed && sqlite3_extended_errcode(db) == SQLITE_READONLY_ROLLBACK && attempt == 0) {
        // A transaction was cut off in rollback-journal mode; SQLite undoes it on
        // the first read through a writable connection.
        Close();
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
          Exec("PRAGMA schema_version");
        }
        Close();
        continue;
      }
      bool empty = false;
      if (r == OpenResult::Ok) r = CheckSchema(why, empty);
      if (r == OpenResult::Ok && !empty) r = LoadRows(why);
      return r;
    }
  }

  void ConfigureReadOnly() {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);
    // The file is outside input: no schema tricks, and never write it here.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Exec("PRAGMA cell_size_check=ON");
  }

  OpenResult OpenWritable(std::string& why) {
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
      return OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    {
      Stmt mode(db, "PRAGMA journal_mode=WAL");
      if (!mode.ok() || sqlite3_step(mode.get()) != SQLITE_ROW || ColumnText(mode.get(), 0) != "wal") {
        Log::Warning("settings: ", path, " cannot use WAL mode (", ErrMsg(), "); using the default journal");
      }
    }
    Exec("PRAGMA synchronous=NORMAL");
    if (!Exec(kCreateTable)) {
      why = ErrMsg();
      return OpenResult::Failed;
    }
    upsert = Stmt(db, "INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)");
    remove = Stmt(db, "DELETE FROM settings WHERE key = ?1");
    removeAll = Stmt(db, "DELETE FROM settings");
    if (!upsert.ok() || !remove.ok() || !removeAll.ok()) {
      why = ErrMsg();
      return OpenResult::Failed;
    }
    return OpenResult::Ok;
  }

  // The full check, not quick_check: quick_check does not compare the key index
  // with the table, and writes through a broken index leave duplicate keys.
  // A settings table is small, so the cost is a few milliseconds at start-up.
  OpenResult IntegrityCheck(std::string& why) {
    Stmt check(db, "PRAGMA integrity_check(1)");
    if (!check.ok()) {
      why = ErrMsg();
      return IsDamageCode(check.prepareCode()) ? OpenResult::Damaged : OpenResult::Failed;
    }
    int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) {
      why = ErrMsg();
      return IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    std::string result = ColumnText(check.get(), 0);
    if (result != "ok") {
      why = "integrity check: " + result.substr(0, 200);
      return OpenResult::Damaged;
    }
    return OpenResult::Ok;
  }

  // Ours is exactly: the table `settings` (key TEXT PK, type INTEGER, value) and
  // its primary-key index; statistics tables from an inspecting ANALYZE are fine.
  OpenResult CheckSchema(std::string& why, bool& empty) {
    Stmt objects(db, "SELECT type, name FROM sqlite_master");
    if (!objects.ok()) {
      why = ErrMsg();
      return IsDamageCode(objects.prepareCode()) ? OpenResult::Damaged : OpenResult::Failed;
    }
    bool haveTable = false;
    int count = 0;
    int rc;
    while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
      std::string type = ColumnText(objects.get(), 0);
      std::string name = ColumnText(objects.get(), 1);
      ++count;
      if (type == "table" && name == "settings") {
        haveTable = true;
      } else if (type == "index" && name == "sqlite_autoindex_settings_1") {
      } else if (type == "table" && name.rfind("sqlite_stat", 0) == 0) {
      } else {
        why = "unexpected " + type + " " + Printable(name);
        return OpenResult::Damaged;
      }
    }
    if (rc != SQLITE_DONE) {
      why = ErrMsg();
      return IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    empty = count == 0;
    if (empty) return OpenResult::Ok;
    if (!haveTable) {
      why = "no settings table";
      return OpenResult::Damaged;
    }
    return CheckColumns(why);
  }

  OpenResult CheckColumns(std::string& why) {
    int rc;
    Stmt info(db, "SELECT name, upper(type), pk FROM pragma_table_info('settings')");
    if (!info.ok()) {
      why = ErrMsg();
      return IsDamageCode(info.prepareCode()) ? OpenResult::Damaged : OpenResult::Failed;
    }
    struct Col { const char* name; const char* type; int pk; };
    static constexpr Col kCols[] = {{"key", "TEXT", 1}, {"type", "INTEGER", 0}, {"value", "", 0}};
    size_t n = 0;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
      if (n >= std::size(kCols) || ColumnText(info.get(), 0) != kCols[n].name ||
          ColumnText(info.get(), 1) != kCols[n].type || sqlite3_column_int(info.get(), 2) != kCols[n].pk) {
        why = "settings table has unexpected columns";
        return OpenResult::Damaged;
      }
      ++n;
    }
    if (rc != SQLITE_DONE) {
      why = ErrMsg();
      return IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    if (n != std::size(kCols)) {
      why = "settings table has unexpected columns";
      return OpenResult::Damaged;
    }
    return OpenResult::Ok;
  }

  // --- loading rows -------------------------------------------------------

  OpenResult LoadRows(std::string& why) { return ReadRows("SELECT key, type, value FROM settings", values, true, why); }

  // Reads (key, type, value) rows into `into`, skipping bad rows (with a warning
  // when `warn`); a key already there is kept.
  OpenResult ReadRows(const char* sql, std::unordered_map<std::string, Value>& into, bool warn, std::string& why) {
    Stmt all(db, sql);
    if (!all.ok()) {
      why = ErrMsg();
      return IsDamageCode(all.prepareCode()) ? OpenResult::Damaged : OpenResult::Failed;
    }
    int rc;
    size_t skipped = 0;
    while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
      sqlite3_stmt* st = all.get();
      if (sqlite3_column_type(st, 0) != SQLITE_TEXT) {
        if (skipped++ < 20 && warn) Log::Warning("settings: ", path, ": skipped a row whose key is not text");
        continue;
      }
      std::string key = ColumnString(st, 0);
      std::string problem;
      Value v;
      int vt = sqlite3_column_type(st, 2);
      int64_t code = sqlite3_column_type(st, 1) == SQLITE_INTEGER ? sqlite3_column_int64(st, 1) : -1;
      if (code == kInt) {
        int64_t i = sqlite3_column_int64(st, 2);
        if (vt != SQLITE_INTEGER) problem = "int row without an integer value";
        else if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
          problem = "int value out of range";
        else v = static_cast<int>(i);
      } else if (code == kFloat) {
        if (vt == SQLITE_NULL) {
          v = std::numeric_limits<float>::quiet_NaN();  // SQLite stores NaN as NULL
        } else if (vt != SQLITE_FLOAT) {
          problem = "float row without a real value";
        } else {
          double d = sqlite3_column_double(st, 2);
          if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) problem = "float value out of range";
          else v = static_cast<float>(d);
        }
      } else if (code == kString) {
        if (vt != SQLITE_TEXT) problem = "string row without a text value";
        else v = ColumnString(st, 2);
      } else {
        problem = "unknown type code";
      }
      if (!problem.empty()) {
        if (skipped++ < 20 && warn) Log::Warning("settings: ", path, ": skipped key ", Printable(key), " (", problem, ")");
        continue;
      }
      into.emplace(std::move(key), std::move(v));
    }
    if (skipped > 20 && warn) Log::Warning("settings: ", path, ": skipped ", skipped, " bad rows in all");
    if (rc != SQLITE_DONE) {
      why = ErrMsg();
      return IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    return OpenResult::Ok;
  }

  // Every row of a damaged file that still reads, for the fresh store. Only a
  // file with our table is read, through a read-only connection and never
  // through the key index (the part most often found broken): forwards up to
  // the first unreadable page, then backwards for the rows beyond it.
  std::unordered_map<std::string, Value> Salvage() {
    std::unordered_map<std::string, Value> saved;
    std::string why;
    if (CheckHeader(why) != OpenResult::Ok) return saved;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      ConfigureReadOnly();
      // A cut-off file reads only with writable_schema (which defensive mode
      // forbids); the connection is read-only, so nothing can be written.
      sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
      Exec("PRAGMA writable_schema=ON");
      Stmt table(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'settings'");
      bool ours = table.ok() && sqlite3_step(table.get()) == SQLITE_ROW;
      table = Stmt();
      if (ours && CheckColumns(why) == OpenResult::Ok &&
          ReadRows("SELECT key, type, value FROM settings NOT INDEXED", saved, false, why) != OpenResult::Ok)
        ReadRows("SELECT key, type, value FROM settings NOT INDEXED ORDER BY rowid DESC", saved, false, why);
    }
    Close();
    return saved;
  }

  // --- moving a damaged file aside ---------------------------------------

  // Renames the file (and its WAL and shared-memory files, so a stale WAL is
  // never replayed into the fresh store) to a name that does not exist yet.
  bool MoveAside(const std::string& why) {
    std::error_code ec;
    std::string base = path + ".damaged-" + UtcStamp();
    std::string target = base;
    auto taken = [&](const std::string& t) {
      return Exists(t) || Exists(t + "-wal") ||
             Exists(t + "-shm");
    };
    for (int n = 2; taken(target); ++n) target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) {
      Log::Error("settings: ", path, " is damaged (", why, ") and cannot be moved aside (", ec.message(),
                 "); it is left untouched and settings are kept in memory only");
      return false;
    }
    for (const char* side : {"-wal", "-shm"}) {
      if (Exists(path + side)) {
        fs::rename(path + side, target + side, ec);
        if (ec) {
          // A stale WAL next to a fresh file would be replayed into it.
          Log::Error("settings: cannot move ", path, side, " aside (", ec.message(),
                     "); settings are kept in memory only");
          return false;
        }
      }
    }
    Log::Warning("settings: ", path, " is damaged (", why, "); moved it to ", target, " and started fresh");
    return true;
  }

  // --- committing ---------------------------------------------------------

  bool HasPending() const { return clearPending || !dirty.empty(); }

  bool Step(sqlite3_stmt* st) {
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    return rc == SQLITE_DONE;
  }

  bool WriteKey(const std::string& key) {
    auto it = values.find(key);
    if (it == values.end()) {
      sqlite3_stmt* st = remove.get();
      sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      bool ok = Step(st);
      sqlite3_clear_bindings(st);
      return ok;
    }
    sqlite3_stmt* st = upsert.get();
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const Value& v = it->second;
    if (const int* i = std::get_if<int>(&v)) {
      sqlite3_bind_int(st, 2, kInt);
      sqlite3_bind_int(st, 3, *i);
    } else if (const float* f = std::get_if<float>(&v)) {
      sqlite3_bind_int(st, 2, kFloat);
      sqlite3_bind_double(st, 3, *f);
    } else {
      const std::string& s = std::get<std::string>(v);
      sqlite3_bind_int(st, 2, kString);
      if (s.size() > static_cast<size_t>(sqlite3_limit(db, SQLITE_LIMIT_LENGTH, -1)) ||
          sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC) != SQLITE_OK) {
        // Retrying cannot help; keep it in memory and let the other changes through.
        Log::Error("settings: the value of key ", Printable(key), " is too large to save (", s.size(), " bytes)");
        sqlite3_clear_bindings(st);
        return true;
      }
    }
    bool ok = Step(st);
    sqlite3_clear_bindings(st);
    return ok;
  }

  // One transaction for everything pending. On failure nothing is lost from
  // memory and the same changes are tried again at the next commit.
  void Commit(bool fullSync) {
    if (!db) {
      dirty.clear();
      clearPending = false;
      return;
    }
    if (!HasPending()) {
      if (fullSync && unsynced) {
        // Earlier commits ran at synchronous=NORMAL; a checkpoint syncs the WAL.
        Exec("PRAGMA wal_checkpoint(PASSIVE)");
        unsynced = false;
      }
      return;
    }
    if (fullSync) Exec("PRAGMA synchronous=FULL");
    bool ok = Exec("BEGIN IMMEDIATE");
    if (ok && clearPending) ok = Step(removeAll.get());
    if (ok) {
      for (const std::string& key : dirty) {
        if (!WriteKey(key)) {
          ok = false;
          break;
        }
      }
    }
    if (ok) ok = Exec("COMMIT");
    std::string err = ok ? std::string() : ErrMsg();
    if (!ok && !sqlite3_get_autocommit(db)) Exec("ROLLBACK");
    if (fullSync) Exec("PRAGMA synchronous=NORMAL");
    if (!ok) {
      if (!commitFailing) {
        Log::Error("settings: cannot write ", path, " (", err,
                   "); changes are kept in memory and retried every frame");
      }
      commitFailing = true;
      return;
    }
    if (commitFailing) Log::Info("settings: writing ", path, " works again");
    commitFailing = false;
    dirty.clear();
    clearPending = false;
    unsynced = !fullSync;
  }

  void Set(const std::string& key, Value v) {
    // Writing back what is stored (start-up code re-asserting defaults) costs
    // a commit and a disk sync for nothing. Floats compare by bits, so a NaN
    // is always written.
    auto it = values.find(key);
    if (it != values.end() && SameValue(it->second, v)) return;
    values[key] = std::move(v);
    dirty.insert(key);
  }

  static bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
      float fb = std::get<float>(b);
      return std::memcmp(fa, &fb, sizeof fb) == 0 && !std::isnan(fb);
    }
    return a == b;
  }
};

// --- public API -------------------------------------------------------------

std::string SettingsStore::CheckPath(const std::string& path) {
  if (path.empty()) return "no file named";
  if (IsMemoryPath(path)) return "";
  if (std::string what = ForeignObjectAt(path); !what.empty()) return what;
  if (std::string why = FileCheck::CannotWrite(path); !why.empty())
    return why == "is read-only" ? "is read-only, so the profile could not be saved" : why;
  // Its folder must take new files too: the WAL beside the store, a moved-aside copy.
  fs::path parent = fs::path(path).parent_path();
  if (parent.empty()) parent = ".";
  if (::access(parent.c_str(), W_OK | X_OK) != 0) return "is in a folder that cannot be written (" + parent.string() + ")";
  return "";
}

SettingsStore::SettingsStore(const std::string& path) : impl_(std::make_unique<Impl>()), path_(path) {
  impl_->path = path;
  impl_->Open();
}

SettingsStore::~SettingsStore() {
  // A normal shutdown keeps the last frame's changes too.
  impl_->Commit(true);
}

int SettingsStore::GetInt(const std::string& key, int def) const {
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return def;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : def;
}

float SettingsStore::GetFloat(const std::string& key, float def) const {
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return def;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& def) const {
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return def;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : def;
}

void SettingsStore::SetInt(const std::string& key, int value) { impl_->Set(key, value); }
void SettingsStore::SetFloat(const std::string& key, float value) { impl_->Set(key, value); }
void SettingsStore::SetString(const std::string& key, const std::string& value) { impl_->Set(key, value); }

bool SettingsStore::HasKey(const std::string& key) const { return impl_->values.count(key) != 0; }

void SettingsStore::DeleteKey(const std::string& key) {
  if (impl_->values.erase(key) != 0 || !impl_->clearPending) impl_->dirty.insert(key);
}

void SettingsStore::DeleteAll() {
  impl_->values.clear();
  impl_->dirty.clear();
  impl_->clearPending = true;
}

std::map<std::string, SettingValue> SettingsStore::Rows() const {
  return {impl_->values.begin(), impl_->values.end()};
}

void SettingsStore::Save() { impl_->Commit(true); }
void SettingsStore::EndFrame() { impl_->Commit(false); }

// --- Prefs --------------------------------------------------------------------

namespace {
SettingsStore* g_current = nullptr;
}

SettingsStore* Prefs::Current() {
  if (g_current) return g_current;
  static SettingsStore fallback{""};
  return &fallback;
}

void Prefs::SetCurrent(SettingsStore* store) { g_current = store; }

}  // namespace eng
