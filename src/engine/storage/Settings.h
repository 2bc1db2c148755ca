#pragma once
// Settings store: int, float and string values under string keys, kept in one
// SQLite table. Writes land in memory at once and are committed together at
// the end of the frame (EndFrame); Save commits at once with a full sync.
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace eng {

/// One stored value with its type.
using SettingValue = std::variant<int, float, std::string>;

class SettingsStore {
 public:
  /// Opens or creates the store at `path` ("" or ":memory:": memory only). A
  /// damaged or unreadable file is moved aside (path + ".damaged-<UTC time>")
  /// with a log line and a fresh store starts with every row that still read
  /// from it; a single bad row is skipped with a log line. Only a regular file
  /// (or a name that does not exist yet) is ever opened, moved or created:
  /// anything else at the path, and a file that cannot be opened for another
  /// reason (locked, I/O error), is left alone and the store runs from memory.
  explicit SettingsStore(const std::string& path);
  /// Why `path` cannot hold a store, or "" when it can: it must be a writable
  /// regular file, or a name that does not exist yet, in a writable folder that
  /// exists. Looks only; never blocks, opens, creates or changes anything.
  static std::string CheckPath(const std::string& path);
  /// Commits what is still pending, with a full sync.
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  /// Reading a key stored with another type gives the default.
  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  /// Every key with its value, in key order (what is in memory, committed or not).
  std::map<std::string, SettingValue> Rows() const;
  /// Commits pending changes now with a full sync.
  void Save();
  /// Commits pending changes; called by the main loop once per frame. A failed
  /// commit is logged once and retried at the next one; nothing is lost from memory.
  void EndFrame();
  const std::string& path() const { return path_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string path_;
};

/// The store the running game uses (set by the engine at start-up; until then,
/// or after SetCurrent(nullptr), one in-memory store). SetCurrent does not own it.
namespace Prefs {
SettingsStore* Current();
void SetCurrent(SettingsStore* store);
inline int GetInt(const std::string& k, int d = 0) { return Current()->GetInt(k, d); }
inline float GetFloat(const std::string& k, float d = 0.0f) { return Current()->GetFloat(k, d); }
inline std::string GetString(const std::string& k, const std::string& d = "") { return Current()->GetString(k, d); }
inline void SetInt(const std::string& k, int v) { Current()->SetInt(k, v); }
inline void SetFloat(const std::string& k, float v) { Current()->SetFloat(k, v); }
inline void SetString(const std::string& k, const std::string& v) { Current()->SetString(k, v); }
inline bool HasKey(const std::string& k) { return Current()->HasKey(k); }
inline void DeleteKey(const std::string& k) { Current()->DeleteKey(k); }
inline void DeleteAll() { Current()->DeleteAll(); }
inline void Save() { Current()->Save(); }
}  // namespace Prefs

}  // namespace eng
