// Settings store: typed values across reopen, one type per key, commit timing,
// survival of a killed process, damaged files moved aside, write failures.
#include "engine/storage/Settings.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// A row as the file holds it: type code, SQLite storage class, value as text.
struct RawRow {
  // The store's own type code: 1 for an int, 2 for a float, 3 for a string.
  int type = 0;
  // One of SQLite's storage constants, such as SQLITE_INTEGER, which tells how the value itself is
  // held whatever the type code claims.
  int storage = 0;
  std::string text;
};

// Reads the table through a separate connection: what another process would see.
std::map<std::string, RawRow> ReadRaw(const std::string& path) {
  std::map<std::string, RawRow> rows;
  sqlite3* db = nullptr;
  // Opened read-only, so that looking at the file can neither create nor change it.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite usually hands out a connection even when opening fails, and it has to be closed all
    // the same.
    sqlite3_close(db);
    ADD_FAILURE() << "cannot open " << path;
    return rows;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings", -1, &st, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot read " << path << ": " << sqlite3_errmsg(db);
  } else {
    while (sqlite3_step(st) == SQLITE_ROW) {
      // The byte count comes from SQLite, so a key with a zero byte inside, such as "a\0b",
      // arrives whole instead of being cut to "a".
      std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0));
      RawRow row;
      row.type = sqlite3_column_int(st, 1);
      // Asked before the value is read as text, because that conversion can change what SQLite
      // reports as the column's type.
      row.storage = sqlite3_column_type(st, 2);
      const unsigned char* t = sqlite3_column_text(st, 2);
      // SQL NULL yields a null pointer, and the row's text then stays empty.
      if (t) row.text.assign(reinterpret_cast<const char*>(t), sqlite3_column_bytes(st, 2));
      rows[key] = row;
    }
  }
  // The statement must go first, as sqlite3_close refuses to close a connection with statements
  // still open. Finalizing a null statement after a failed prepare does nothing.
  sqlite3_finalize(st);
  sqlite3_close(db);
  return rows;
}

// Runs SQL behind the store's back. sqlite3_open creates a missing file, which the damage cases
// rely on to build theirs from nothing.
void ExecRaw(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
  // The message is allocated by SQLite and has to be released by it; null is accepted when there
  // was no error.
  sqlite3_free(err);
  sqlite3_close(db);
}

// A file that can't be opened gives an empty string, so callers that depend on its content check
// for emptiness first.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Lists the files set aside for a store, leaving out the -wal and -shm files that travel with
// them, so that one damaged store counts as one entry. The order is that of the directory and must
// not be relied on.
std::vector<fs::path> DamagedCopies(const fs::path& store) {
  std::vector<fs::path> found;
  std::string prefix = store.filename().string() + ".damaged-";
  for (const auto& e : fs::directory_iterator(store.parent_path())) {
    std::string name = e.path().filename().string();
    // rfind with position 0 can match at the start alone, which makes it a prefix test.
    if (name.rfind(prefix, 0) == 0 && name.size() >= 4 && name.substr(name.size() - 4) != "-wal" &&
        name.substr(name.size() - 4) != "-shm")
      found.push_back(e.path());
  }
  return found;
}

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the generated name over the X characters, so this has to be a writable array
    // and not a pointer to a literal.
    char tmpl[] = "/tmp/hc-settings-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    path_ = (dir_ / "prefs.db").string();
  }
  void TearDown() override {
    // With an error code remove_all doesn't throw, so a failed cleanup can't disturb the test's
    // result.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
  std::string path_;
};

// Keys that would break string-built SQL or naive C-string handling.
const std::vector<std::string> kOddKeys = {
    "TestCoins", "Agree to the privacy policy", "it's", "say \"hi\"", "a;b", "'); DROP TABLE settings; --",
    "", "中文键", "a\0b"s, "%s%n", "line\nbreak", "Tool7"};

TEST_F(SettingsTest, TypedValuesSurviveReopenWithTheirSqliteTypes) {
  const std::vector<int> ints = {0, -1, 42, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  const std::vector<float> floats = {0.5f, -0.0f, 1e-42f /* subnormal */, std::numeric_limits<float>::max(),
                                     -std::numeric_limits<float>::infinity(), 0.1f};
  const std::vector<std::string> strings = {"", "Raspakovka", "你好，医生！手指受伤了", "emoji 🖐️", "nul\0inside"s,
                                            std::string(100000, 'x'), "\xff\xfe not utf-8"};
  {
    eng::SettingsStore store(path_);
    for (size_t i = 0; i < ints.size(); ++i) store.SetInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i) store.SetString("s" + std::to_string(i), strings[i]);
    for (size_t i = 0; i < kOddKeys.size(); ++i) store.SetInt(kOddKeys[i], static_cast<int>(i) + 100);
    // Kept out of the list of floats because NaN is unequal to itself and would fail the EXPECT_EQ
    // loop below.
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.EndFrame();
  }
  auto raw = ReadRaw(path_);
  EXPECT_EQ(raw["i0"].storage, SQLITE_INTEGER);
  EXPECT_EQ(raw["f0"].storage, SQLITE_FLOAT);
  EXPECT_EQ(raw["s2"].storage, SQLITE_TEXT);
  EXPECT_EQ(raw["s2"].text, strings[2]) << "stored as UTF-8 text";
  // 5 ints, 6 floats, 7 strings, 12 odd keys and the NaN make 31 rows. Two keys merged by quoting
  // or by a zero byte would lower the count.
  EXPECT_EQ(raw.size(), ints.size() + floats.size() + strings.size() + kOddKeys.size() + 1)
      << "every odd key is its own row";

  eng::SettingsStore store(path_);
  // The default of 7 isn't among the stored ints, so a lost row can't pass for a stored value.
  for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store.GetInt("i" + std::to_string(i), 7), ints[i]);
  for (size_t i = 0; i < floats.size(); ++i) {
    float got = store.GetFloat("f" + std::to_string(i), 7.0f);
    EXPECT_EQ(got, floats[i]) << i;
    // 0.0 and -0.0 compare equal, so the sign needs its own check.
    EXPECT_EQ(std::signbit(got), std::signbit(floats[i])) << i;
  }
  for (size_t i = 0; i < strings.size(); ++i) EXPECT_EQ(store.GetString("s" + std::to_string(i), "def"), strings[i]) << i;
  for (size_t i = 0; i < kOddKeys.size(); ++i) EXPECT_EQ(store.GetInt(kOddKeys[i]), static_cast<int>(i) + 100) << i;
  EXPECT_TRUE(std::isnan(store.GetFloat("nan", 1.0f)));
}

TEST_F(SettingsTest, ReadingAKeyWithAnotherTypeGivesTheDefault) {
  eng::SettingsStore store(path_);
  store.SetInt("int", 5);
  store.SetFloat("float", 0.25f);
  store.SetString("string", "Agreed");
  store.SetInt("zero", 0);
  // Applied to the live store and then to one reopened from the file, so both the values in memory
  // and the loaded ones must refuse to convert. The defaults differ from what is stored, which
  // makes a conversion visible.
  auto check = [](const eng::SettingsStore& s) {
    EXPECT_EQ(s.GetFloat("int", -1.5f), -1.5f);
    EXPECT_EQ(s.GetString("int", "d"), "d");
    EXPECT_EQ(s.GetInt("float", -3), -3);
    EXPECT_EQ(s.GetString("float", "d"), "d");
    EXPECT_EQ(s.GetInt("string", -3), -3);
    EXPECT_EQ(s.GetFloat("string", -1.5f), -1.5f);
    EXPECT_EQ(s.GetFloat("zero", 9.0f), 9.0f) << "an int 0 is not a float 0";
    EXPECT_EQ(s.GetInt("missing", 11), 11);
    EXPECT_TRUE(s.HasKey("int") && s.HasKey("float") && s.HasKey("string"));
  };
  check(store);
  store.Save();
  check(eng::SettingsStore(path_));

  // Writing another type replaces the key's type.
  store.SetString("int", "now text");
  store.Save();
  eng::SettingsStore reopened(path_);
  EXPECT_EQ(reopened.GetInt("int", -9), -9);
  EXPECT_EQ(reopened.GetString("int"), "now text");
}

TEST_F(SettingsTest, ChangesReachTheFileOnlyAtEndFrameOrSave) {
  eng::SettingsStore store(path_);
  store.SetInt("a", 1);
  store.SetString("b", "two");
  EXPECT_EQ(store.GetInt("a"), 1) << "reads see writes at once";
  // The table is there as soon as the store opens, or ReadRaw would report a failure; it just has
  // no rows yet.
  EXPECT_TRUE(ReadRaw(path_).empty());
  store.EndFrame();
  auto raw = ReadRaw(path_);
  ASSERT_EQ(raw.size(), 2u);
  EXPECT_EQ(raw["a"].text, "1");
  EXPECT_EQ(raw["b"].text, "two");

  store.DeleteKey("a");
  store.SetInt("c", 3);
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(ReadRaw(path_).count("a"), 1u) << "deletes wait for the commit too";
  store.EndFrame();
  raw = ReadRaw(path_);
  EXPECT_EQ(raw.count("a"), 0u);
  EXPECT_EQ(raw.count("c"), 1u);

  // Delete-all followed by a write in the same frame keeps only the new key.
  store.DeleteAll();
  store.SetInt("d", 4);
  EXPECT_FALSE(store.HasKey("b"));
  // The file still holds b and c from the last commit, while the store in memory already has d
  // alone.
  EXPECT_EQ(ReadRaw(path_).size(), 2u);
  store.Save();
  raw = ReadRaw(path_);
  ASSERT_EQ(raw.size(), 1u);
  EXPECT_EQ(raw["d"].text, "4");

  // Another store opened on the file sees only committed data.
  store.SetInt("e", 5);
  // A second store opened on the same path loads from the file, where e hasn't arrived yet.
  EXPECT_FALSE(eng::SettingsStore(path_).HasKey("e"));
}

TEST_F(SettingsTest, ClosingTheStoreCommitsTheLastFrame) {
  {
    eng::SettingsStore store(path_);
    store.SetInt("last", 9);
    // Drops the pending "last" as well, although it was never committed, and the later write of
    // "kept" survives.
    store.DeleteAll();
    // Neither EndFrame nor Save follows, so it is the store's destructor that has to commit.
    store.SetString("kept", "yes");
  }
  eng::SettingsStore store(path_);
  EXPECT_FALSE(store.HasKey("last"));
  EXPECT_EQ(store.GetString("kept"), "yes");
}

// A child process sets values, commits a frame, sets one more and is killed.
TEST_F(SettingsTest, CommittedFrameSurvivesKillMinus9) {
  {
    // The block closes this store before the fork, since an SQLite connection must not be carried
    // into a child process.
    eng::SettingsStore store(path_);
    store.SetInt("TestCoins", 10);
    store.Save();
  }
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    eng::SettingsStore store(path_);
    store.SetInt("TestCoins", 250);
    store.SetString("TestBrawnsTime", "2024-05-01 10:00:00");
    // Deleting a key that doesn't exist must not spoil the commit it is part of.
    store.DeleteKey("missing");
    store.EndFrame();
    store.SetInt("TestCoins", 999);  // the frame in flight is allowed to be lost
    // SIGKILL can't be caught, so no destructor runs and nothing is flushed on the way out. The
    // _exit is a fallback that keeps the child from going on with the parent's tests.
    raise(SIGKILL);
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // Death by this very signal shows that the child got past its EndFrame and didn't stop earlier
  // for another reason.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

  eng::LogCapture log;
  eng::SettingsStore store(path_);
  EXPECT_EQ(store.GetInt("TestCoins"), 250);
  EXPECT_EQ(store.GetString("TestBrawnsTime"), "2024-05-01 10:00:00");
  // What a killed process leaves behind must be picked up as a normal store and not be taken for
  // damage.
  EXPECT_TRUE(DamagedCopies(path_).empty()) << log.text();
}

// Replaces the key index's root page with a well-formed empty leaf: the file
// passes quick_check, but writes through the index would duplicate keys.
void DamageKeyIndex(const std::string& p) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
  // Runs a query that yields one number. No row gives 0, which the assertions on root and pageSize
  // then reject.
  auto number = [db](const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
    sqlite3_finalize(st);
    return n;
  };
  // SQLite makes this index by itself to enforce the text primary key, and names it after the
  // table.
  int root = number("SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_settings_1'");
  int pageSize = number("PRAGMA page_size");
  // Closed before the file is rewritten as plain bytes, so that no connection works on it
  // meanwhile.
  sqlite3_close(db);
  // Page 1 holds the schema, so an index root has a higher number.
  ASSERT_GT(root, 1);
  ASSERT_GE(pageSize, 512);
  std::string bytes = ReadFile(p);
  // Leaf index page, no cells, cell content starting at the page's end.
  const char emptyLeaf[8] = {0x0a, 0, 0, 0, 0, static_cast<char>((pageSize >> 8) & 0xff),
                             static_cast<char>(pageSize & 0xff), 0};
  // Pages are numbered from 1: with pages of 1024 bytes, root 3 starts at byte 2048. Replacing the
  // 8-byte page header is enough, as its cell count of zero hides the entries that remain in the
  // page. For that page size the two size bytes are 4 and 0.
  bytes.replace(static_cast<size_t>(root - 1) * static_cast<size_t>(pageSize), sizeof emptyLeaf, emptyLeaf,
                sizeof emptyLeaf);
  WriteFile(p, bytes);
}

// One way of damaging a file and what should be rescued from it. The maker is a plain function
// pointer, so the lambdas in the table can't capture anything and receive the path as an argument.
struct DamageCase {
  const char* name;
  // Writes the damaged file at the given path.
  void (*make)(const std::string& path);
  // Rows that still read from it and reach the fresh store (-1: some, not all).
  int rowsStillRead = 0;
};

const DamageCase kDamageCases[] = {
    {"random bytes",
     [](const std::string& p) {
       // The fixed seed gives the same bytes on each run, so a failure can be repeated.
       std::mt19937 rng(7);
       std::string bytes(5000, '\0');
       for (char& c : bytes) c = static_cast<char>(rng());
       WriteFile(p, bytes);
     }},
    {"text file", [](const std::string& p) { WriteFile(p, "TestCoins=10\nMusicValue=1\n"); }},
    {"sqlite header then garbage",
     [](const std::string& p) {
       // The text and its closing zero are the 16 bytes that begin an SQLite file. With 4080 more
       // the file is 4096 bytes long and looks like a database until its header is read further.
       std::string bytes = "SQLite format 3"s + '\0';
       bytes += std::string(4080, '\x5a');
       WriteFile(p, bytes);
     }},
    {"valid sqlite file with a wrong table",
     [](const std::string& p) { ExecRaw(p, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);"); }},
    {"settings table with other columns",
     [](const std::string& p) { ExecRaw(p, "CREATE TABLE settings(k TEXT, v); INSERT INTO settings VALUES('TestCoins', 5);"); }},
    {"settings table plus a trigger",
     [](const std::string& p) {
       // The settings table has the right columns here; the extra table and trigger alone must
       // make the store reject the file.
       ExecRaw(p,
               "CREATE TABLE settings(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
               "CREATE TABLE log(x); CREATE TRIGGER t AFTER INSERT ON settings BEGIN INSERT INTO log VALUES(1); END;");
     }},
    {"truncated store",
     [](const std::string& p) {
       // Small pages spread the 300 rows over many of them, so a cut in the middle leaves some
       // rows readable and loses others.
       ExecRaw(p, "PRAGMA page_size=1024; CREATE TABLE settings(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<300) "
                  "INSERT INTO settings SELECT 'k'||i, 3, hex(randomblob(40)) FROM n;");
       // The additional 100 bytes put the cut inside a page: half of a file made of 1024-byte
       // pages is a multiple of 512, and adding 100 never lands on a page boundary.
       fs::resize_file(p, fs::file_size(p) / 2 + 100);
     },
     -1},
    {"key index out of step with the table",
     [](const std::string& p) {
       ExecRaw(p, "PRAGMA page_size=1024; CREATE TABLE settings(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
                  "INSERT INTO settings VALUES('TestCoins', 1, 250), ('k1', 3, 'x');");
       DamageKeyIndex(p);
     },
     2},
};

TEST_F(SettingsTest, DamagedFileIsMovedAsideIntactAndAFreshStoreStarts) {
  for (const DamageCase& c : kDamageCases) {
    SCOPED_TRACE(c.name);
    // Each case starts in an empty folder, so the copies found later belong to it and the count of
    // one holds.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.make(path_);
    // Taken before the store opens the file, as the reference for the copy that is set aside.
    const std::string original = ReadFile(path_);
    ASSERT_FALSE(original.empty());

    eng::LogCapture log;
    {
      eng::SettingsStore store(path_);
      // Zero means nothing may be rescued, a positive number is exact, and -1 asks for some rows
      // but not all of them.
      if (c.rowsStillRead == 0) {
        EXPECT_FALSE(store.HasKey("TestCoins"));
        EXPECT_FALSE(store.HasKey("k1"));
        EXPECT_TRUE(log.Contains("0 row(s) of the damaged file still read")) << log.text();
      } else if (c.rowsStillRead > 0) {
        EXPECT_EQ(store.GetInt("TestCoins", -1), 250);
        EXPECT_EQ(store.GetString("k1"), "x");
        EXPECT_TRUE(log.Contains(std::to_string(c.rowsStillRead) + " row(s) of the damaged file still read"))
            << log.text();
      } else {
        // Rows on the pages before the cut still read; those beyond it are gone.
        int kept = 0;
        // The 40 random bytes of a row become 80 hex digits. A missing key returns the empty
        // default, whose size doesn't match and adds nothing.
        for (int i = 1; i <= 300; ++i) kept += store.GetString("k" + std::to_string(i)).size() == 80;
        EXPECT_GT(kept, 0);
        EXPECT_LT(kept, 300);
        EXPECT_TRUE(log.Contains(std::to_string(kept) + " row(s) of the damaged file still read")) << log.text();
      }
      store.SetInt("TestCoins", 3);
      store.Save();
    }
    auto moved = DamagedCopies(path_);
    ASSERT_EQ(moved.size(), 1u) << log.text();
    EXPECT_EQ(ReadFile(moved[0]), original) << "the damaged file keeps its bytes";
    std::string name = moved[0].filename().string();
    // The time in the name varies, so the length is compared with a sample of the same form. A
    // longer name would mean that something was added after the time.
    EXPECT_EQ(name.size(), std::string("prefs.db.damaged-20240101T120000").size()) << name;
    EXPECT_TRUE(log.Contains("damaged")) << log.text();
    EXPECT_TRUE(log.Contains(name)) << "the log names where the file went: " << log.text();
    // Opened again from the file, so the 3 has to come from disk and not from the first store's
    // memory.
    EXPECT_EQ(eng::SettingsStore(path_).GetInt("TestCoins"), 3) << "the fresh store works";
  }
}

// A broken key index costs the player nothing: the profile's rows still read
// and go into the fresh store, which is sound from then on.
TEST_F(SettingsTest, AStoreWithADamagedIndexKeepsItsCoinsAndLevels) {
  {
    eng::SettingsStore store(path_);
    store.SetInt("TestCoins", 1234);
    store.SetInt("TestLevels", 5);
    store.SetInt("Tool3", 1);
    store.SetInt("TestPackGetState", 1);
    store.SetFloat("MusicValue", 0.25f);
    store.SetString("TestBrawnsTime", "2024-05-01 10:00:00");
    store.Save();
  }
  DamageKeyIndex(path_);
  // Taken after the damage, because the copy set aside must match the broken file and not the
  // original profile.
  const std::string damaged = ReadFile(path_);
  auto expectProfile = [](const eng::SettingsStore& store) {
    EXPECT_EQ(store.GetInt("TestCoins"), 1234);
    EXPECT_EQ(store.GetInt("TestLevels"), 5);
    EXPECT_EQ(store.GetInt("Tool3"), 1);
    EXPECT_EQ(store.GetInt("TestPackGetState"), 1);
    EXPECT_EQ(store.GetFloat("MusicValue"), 0.25f);
    EXPECT_EQ(store.GetString("TestBrawnsTime"), "2024-05-01 10:00:00");
  };
  eng::LogCapture log;
  {
    eng::SettingsStore store(path_);
    expectProfile(store);
    // Committed by the end of the block, without a Save, so the rescued store has to be able to
    // write.
    store.SetInt("TestCoins", 1240);  // play goes on and is kept
  }
  // One row for each of the six values set at the start.
  EXPECT_TRUE(log.Contains("6 row(s) of the damaged file still read and were saved")) << log.text();
  auto moved = DamagedCopies(path_);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(ReadFile(moved[0]), damaged) << "the damaged file is kept as it was";
  // Leaves in the log what the next opening writes, for use in the last message.
  log.Clear();
  eng::SettingsStore again(path_);
  EXPECT_EQ(again.GetInt("TestCoins"), 1240);
  EXPECT_EQ(again.GetInt("TestLevels"), 5);
  // Still the single copy from before: opening the fresh store a second time set nothing aside.
  EXPECT_EQ(DamagedCopies(path_).size(), 1u) << "the fresh store is sound: " << log.text();
}

TEST_F(SettingsTest, SecondDamageInTheSameSecondDoesNotOverwriteTheFirstCopy) {
  // The two stores open one right after the other, so the time in the copies' names, which counts
  // whole seconds, is normally the same for both.
  WriteFile(path_, "first damaged file");
  { eng::SettingsStore store(path_); }
  WriteFile(path_, "second damaged file");
  { eng::SettingsStore store(path_); }
  auto moved = DamagedCopies(path_);
  ASSERT_EQ(moved.size(), 2u);
  std::vector<std::string> contents = {ReadFile(moved[0]), ReadFile(moved[1])};
  // Copies are listed in no fixed order, so the contents are sorted before they are compared.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents[0], "first damaged file");
  EXPECT_EQ(contents[1], "second damaged file");
}

// The WAL belongs to its file: it moves with it untouched (never replayed into,
// nor checkpointed by, the fresh store).
TEST_F(SettingsTest, WalOfADamagedFileMovesWithItUntouched) {
  struct Case {
    const char* name;
    void (*make)(const std::string& path);
  };
  const Case cases[] = {
      {"garbage beside a WAL",
       [](const std::string& p) {
         // Neither file is valid, so this case shows that the WAL is moved by its name alone,
         // without being understood.
         WriteFile(p, "not a database");
         WriteFile(p + "-wal", "old wal bytes");
       }},
      {"foreign WAL-mode file left by a killed writer",
       [](const std::string& p) {
         pid_t pid = fork();
         // The writer has to be a separate process. Closing the connection normally would fold the
         // WAL into the database and delete it, and the kill prevents that.
         if (pid == 0) {
           sqlite3* db = nullptr;
           sqlite3_open(p.c_str(), &db);
           sqlite3_exec(db,
                        "PRAGMA journal_mode=WAL; CREATE TABLE scores(name TEXT, points INTEGER);"
                        "INSERT INTO scores VALUES('a', 1);",
                        nullptr, nullptr, nullptr);
           raise(SIGKILL);
           _exit(1);
         }
         int status = 0;
         // Waiting makes sure that the writer is dead and its locks are gone before the store
         // opens the file.
         waitpid(pid, &status, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.make(path_);
    const std::string db = ReadFile(path_), wal = ReadFile(path_ + "-wal");
    // Without a WAL on disk the comparison below would hold for two empty strings and prove
    // nothing.
    ASSERT_FALSE(wal.empty());
    {
      eng::SettingsStore store(path_);
      EXPECT_FALSE(store.HasKey("name"));
      store.SetInt("x", 1);
      store.Save();
    }
    auto moved = DamagedCopies(path_);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadFile(moved[0]), db);
    // The WAL takes the moved file's new name plus -wal, which is where SQLite looks for it, so
    // the pair can still be opened together.
    EXPECT_EQ(ReadFile(moved[0].string() + "-wal"), wal);
    EXPECT_EQ(eng::SettingsStore(path_).GetInt("x"), 1);
  }
}

TEST_F(SettingsTest, BadRowsAreSkippedWithALogLineAndTheRestLoads) {
  {
    // Lets the store create its own table, so the rows added below are the only thing wrong with
    // the file.
    eng::SettingsStore store(path_);
    store.SetInt("good", 5);
    store.SetString("name", "医生");
    store.Save();
  }
  // Each row breaks one rule: an unknown code, a value whose storage doesn't fit its code, or a
  // value out of range. 1099511627776 is 2 to the power of 40, too big for a 32-bit int, and 1e300
  // exceeds the largest float, about 3.4e38. SQLite accepts the NULL key because a text primary
  // key doesn't imply NOT NULL.
  ExecRaw(path_,
          "INSERT INTO settings VALUES('unknown code', 9, 1);"
          "INSERT INTO settings VALUES('int as text', 1, 'abc');"
          "INSERT INTO settings VALUES('float as int', 2, 3);"
          "INSERT INTO settings VALUES('string as blob', 3, x'0102');"
          "INSERT INTO settings VALUES('int too big', 1, 1099511627776);"
          "INSERT INTO settings VALUES('float too big', 2, 1e300);"
          "INSERT INTO settings VALUES('code as text', 'x', 1);"
          "INSERT INTO settings VALUES(x'00ff', 1, 1);"
          "INSERT INTO settings VALUES(NULL, 1, 1);");
  eng::LogCapture log;
  {
    eng::SettingsStore store(path_);
    EXPECT_EQ(store.GetInt("good"), 5);
    EXPECT_EQ(store.GetString("name"), "医生");
    for (const char* key : {"unknown code", "int as text", "float as int", "string as blob", "int too big",
                            "float too big", "code as text"}) {
      EXPECT_FALSE(store.HasKey(key)) << key;
      EXPECT_TRUE(log.Contains(key)) << key << " is named in the log";
    }
    EXPECT_EQ(store.GetFloat("float too big", 1.0f), 1.0f);
    // Single bad rows don't condemn the file, which stays in place and in use.
    EXPECT_TRUE(DamagedCopies(path_).empty());

    store.SetFloat("unknown code", 2.5f);  // writing a bad row's key replaces the row
    store.EndFrame();
    EXPECT_EQ(ReadRaw(path_)["unknown code"].type, 2);
    store.DeleteAll();  // and delete-all clears the bad rows from the file
    store.EndFrame();
  }
  // Counts rows in the file itself, so it also covers those with a blob or NULL key, which the
  // checks by name above leave out.
  EXPECT_EQ(ReadRaw(path_).size(), 0u);
}

// Whatever is at the path, or beside it as its WAL, that is not a regular file
// is never opened (a FIFO would block), moved aside or replaced.
TEST_F(SettingsTest, SomethingOtherThanAFileAtThePathIsLeftAlone) {
  struct Case {
    const char* name;
    void (*make)(const std::string& path);
    // Text that has to appear both in the log and in the answer of CheckPath.
    const char* reason;
  };
  const Case cases[] = {
      {"folder", [](const std::string& p) { fs::create_directories(fs::path(p) / "inside"); }, "is a folder"},
      {"FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "is a FIFO"},
      {"link to a folder",
       [](const std::string& p) {
         fs::create_directories(p + ".target");
         fs::create_directory_symlink(p + ".target", p);
       },
       "is a folder, not a file (through a link)"},
      {"link to nothing", [](const std::string& p) { fs::create_symlink(p + ".gone", p); }, "is a link to nothing"},
      {"FIFO as the WAL",
       [](const std::string& p) {
         // The temporary store commits and closes at the end of this statement, so a regular
         // database exists before the FIFO takes the place of its WAL.
         eng::SettingsStore(p).SetInt("TestCoins", 9);
         ASSERT_EQ(mkfifo((p + "-wal").c_str(), 0644), 0);
       },
       "-wal is a FIFO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.make(path_);
    std::vector<std::string> before;
    // Lists every path below the folder, so a file created, moved or removed by the store shows up
    // as a difference.
    for (const auto& e : fs::recursive_directory_iterator(dir_)) before.push_back(e.path().string());
    eng::LogCapture log;
    {
      eng::SettingsStore store(path_);
      store.SetInt("TestCoins", 5);
      store.Save();
      EXPECT_EQ(store.GetInt("TestCoins"), 5) << "the run goes on from memory";
    }
    EXPECT_TRUE(log.Contains(c.reason)) << log.text();
    EXPECT_TRUE(log.Contains("left alone and settings are kept in memory only")) << log.text();
    std::vector<std::string> after;
    for (const auto& e : fs::recursive_directory_iterator(dir_)) after.push_back(e.path().string());
    EXPECT_EQ(after, before);
    // CheckPath has to give the same reason as the log when it is asked directly.
    EXPECT_NE(eng::SettingsStore::CheckPath(path_).find(c.reason), std::string::npos)
        << eng::SettingsStore::CheckPath(path_);
  }
}

TEST_F(SettingsTest, MissingFoldersAreCreated) {
  // Neither a nor b exists yet, so more than one level has to be created.
  std::string nested = (dir_ / "a" / "b" / "prefs.db").string();
  {
    eng::SettingsStore store(nested);
    store.SetString("Tool3", "Raspakovka");
    store.Save();
  }
  EXPECT_EQ(eng::SettingsStore(nested).GetString("Tool3"), "Raspakovka");
}

// A size limit makes every write past it fail like a full disk would.
TEST_F(SettingsTest, FailedCommitKeepsValuesInMemoryAndRetries) {
  // The limit holds for a whole process, so it is set in a child, where it can't hinder the other
  // tests.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // By default this signal ends a process that writes past its limit. Ignored, it lets the write
    // return an error, which is what the store has to cope with.
    signal(SIGXFSZ, SIG_IGN);
    eng::Log::SetQuiet(true);
    eng::LogCapture log;
    eng::SettingsStore store(path_);
    store.SetInt("small", 1);
    store.Save();
    rlimit lim{};
    getrlimit(RLIMIT_FSIZE, &lim);
    rlimit tight = lim;
    // Lowers the soft limit and keeps the hard one, so the child may raise it again later. The 512
    // KiB string can't fit into a file held to 64 KiB.
    tight.rlim_cur = 64 * 1024;
    if (setrlimit(RLIMIT_FSIZE, &tight) != 0) _exit(10);
    const std::string big(512 * 1024, 'b');
    store.SetString("big", big);
    store.SetInt("small", 2);
    store.EndFrame();
    // A second attempt under the limit: the values must outlast repeated failures too.
    store.EndFrame();
    // Test assertions made in a child don't reach the parent, so each step has its own exit code
    // and the parent's check on the status shows which one failed.
    if (!log.Contains("cannot write")) _exit(11);
    if (store.GetString("big") != big || store.GetInt("small") != 2) _exit(12);
    if (ReadRaw(path_)["small"].text != "1") _exit(13);  // the failed frame left the file as it was
    if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(14);
    // Nothing was set since the failures, so this commit has to write the changes the store kept
    // back.
    store.EndFrame();
    if (!log.Contains("works again")) _exit(15);
    // Ends without running destructors, so what the parent finds in the file was written by
    // EndFrame and not by closing the store.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  ASSERT_EQ(WEXITSTATUS(status), 0);
  eng::SettingsStore store(path_);
  EXPECT_EQ(store.GetString("big").size(), 512u * 1024u);
  EXPECT_EQ(store.GetInt("small"), 2);
}

TEST_F(SettingsTest, EmptyOrMemoryPathKeepsValuesWithoutAFile) {
  fs::path cwd = fs::current_path();
  // A store that took one of these names for a relative path would create its file in the current
  // folder, which is now the empty test folder and can be checked.
  fs::current_path(dir_);
  for (const char* p : {"", ":memory:"}) {
    eng::SettingsStore store(p);
    store.SetInt("a", 1);
    store.EndFrame();
    store.DeleteKey("a");
    store.SetFloat("b", 2.0f);
    store.Save();
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetFloat("b"), 2.0f);
  }
  EXPECT_TRUE(fs::is_empty(dir_)) << "no file is created";
  fs::current_path(cwd);
}

TEST_F(SettingsTest, PrefsUseTheCurrentStoreOrAnInMemoryOne) {
  // With no store set, Prefs must supply one of its own, and the same one each time, or values
  // would vanish between calls.
  eng::Prefs::SetCurrent(nullptr);
  eng::SettingsStore* fallback = eng::Prefs::Current();
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(eng::Prefs::Current(), fallback);
  EXPECT_TRUE(fallback->path().empty() || fallback->path() == ":memory:");

  eng::SettingsStore store(path_);
  eng::Prefs::SetCurrent(&store);
  eng::Prefs::SetFloat("MusicValue", 1.0f);
  eng::Prefs::Save();
  EXPECT_EQ(store.GetFloat("MusicValue"), 1.0f);
  // Writes go to the store that is current and leave no trace in the fallback.
  EXPECT_FALSE(fallback->HasKey("MusicValue"));
  EXPECT_EQ(ReadRaw(path_)["MusicValue"].storage, SQLITE_FLOAT);
  eng::Prefs::DeleteAll();
  EXPECT_FALSE(eng::Prefs::HasKey("MusicValue"));
  // Prefs was given the address of a local store, so it has to be detached before that store is
  // destroyed at the end of the test.
  eng::Prefs::SetCurrent(nullptr);
  EXPECT_EQ(eng::Prefs::Current(), fallback);
}

}  // namespace
