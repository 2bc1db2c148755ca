#pragma once
// Resources: assets loaded by resource path, mapped onto the data folder by
// type ("Levels" -> Levels.xml, "UI/MainPanel" -> UI/MainPanel.prefab.json,
// "Sounds/BGM" -> Sounds/BGM.ogg, sprite "clinic_bg" -> sprites/clinic_bg.png).
// Loaded assets are cached; ReleaseUnused drops what nobody holds any more.
//
// A type T becomes loadable by specialising ResourceTraits<T>:
//   static constexpr const char* kKind;       // for messages ("sprite")
//   static constexpr const char* kFolder;     // prefix under the data folder ("sprites/")
//   static std::vector<std::string> Extensions();
//   static std::shared_ptr<T> Decode(const std::string& file, std::string bytes);  // main thread
//   static constexpr size_t kMaxBytes;        // optional: largest file of the kind
//                                             // (default Resources::kMaxDocumentBytes)
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace eng {

template <class T>
struct ResourceTraits;

/// A pending asynchronous load; done() turns true on the main thread.
template <class T>
class AsyncLoad {
 public:
  bool done() const { return done_; }
  /// The asset, or null when it could not be loaded.
  std::shared_ptr<T> asset() const { return asset_; }

 private:
  friend class Resources;
  bool done_ = false;
  std::shared_ptr<T> asset_;
};

/// Plain text asset ("Levels").
struct TextAsset {
  std::string text;
};

template <>
struct ResourceTraits<TextAsset> {
  static constexpr const char* kKind = "text";
  static constexpr const char* kFolder = "";
  static std::vector<std::string> Extensions() { return {".xml", ".txt", ".json"}; }
  static std::shared_ptr<TextAsset> Decode(const std::string&, std::string bytes) {
    auto t = std::make_shared<TextAsset>();
    t->text = std::move(bytes);
    return t;
  }
};

class Resources {
 public:
  /// Caps on files read from outside, by kind: text documents (scenes, prefabs,
  /// levels, animation data, host scripts) and binary assets (pictures, sounds).
  static constexpr size_t kMaxDocumentBytes = 16u << 20;
  static constexpr size_t kMaxAssetBytes = 64u << 20;

  /// The cap of one resource type: its traits' kMaxBytes, or kMaxDocumentBytes.
  template <class T>
  static constexpr size_t MaxBytes() {
    if constexpr (requires { ResourceTraits<T>::kMaxBytes; }) return ResourceTraits<T>::kMaxBytes;
    else return kMaxDocumentBytes;
  }

  static void SetDataDir(const std::string& dir);
  static const std::string& DataDir();

  /// Files under the data folder whose names end with one of `suffixes`, sorted
  /// (what --validate-data walks).
  static std::vector<std::string> DataFiles(const std::vector<std::string>& suffixes);
  /// Reads each of DataFiles(suffixes) (capped at `maxBytes`) and hands it to
  /// `check`, which says why a run could not use it ("" when it can); one
  /// "file: reason" line per problem.
  static std::vector<std::string> CheckDataFiles(
      const std::vector<std::string>& suffixes, size_t maxBytes,
      const std::function<std::string(const std::string& file, const std::string& bytes)>& check);
  /// False for paths that try to leave the data folder ("..", absolute, backslashes, NUL).
  static bool IsSafePath(const std::string& path);
  /// The file a resource path maps to, or "" when none exists.
  static std::string Locate(const std::string& folder, const std::vector<std::string>& extensions,
                            const std::string& path);
  template <class T>
  static std::string Locate(const std::string& path) {
    return Locate(ResourceTraits<T>::kFolder, ResourceTraits<T>::Extensions(), path);
  }
  template <class T>
  static bool Exists(const std::string& path) { return !Locate<T>(path).empty(); }

  /// Synchronous load; null (with a log line) when missing or undecodable.
  template <class T>
  static std::shared_ptr<T> Load(const std::string& path) {
    auto key = Key{typeid(T), path};
    if (auto it = Cache().find(key); it != Cache().end()) return std::static_pointer_cast<T>(it->second);
    std::string file = Locate<T>(path);
    if (file.empty()) {
      MissingLog(ResourceTraits<T>::kKind, path);
      return nullptr;
    }
    std::optional<std::string> bytes = ReadFile(file, MaxBytes<T>());
    if (!bytes) return nullptr;
    std::shared_ptr<T> asset = ResourceTraits<T>::Decode(file, std::move(*bytes));
    if (asset) Cache()[key] = asset;
    return asset;
  }

  /// Reads the file on a worker thread, decodes on the main thread (Pump).
  template <class T>
  static std::shared_ptr<AsyncLoad<T>> LoadAsync(const std::string& path) {
    auto req = std::make_shared<AsyncLoad<T>>();
    auto key = Key{typeid(T), path};
    if (auto it = Cache().find(key); it != Cache().end()) {
      req->asset_ = std::static_pointer_cast<T>(it->second);
      req->done_ = true;
      return req;
    }
    std::string file = Locate<T>(path);
    if (file.empty()) {
      MissingLog(ResourceTraits<T>::kKind, path);
      req->done_ = true;
      return req;
    }
    StartRead(file, MaxBytes<T>(), [req, key, file](std::optional<std::string> bytes) {
      if (bytes) {
        if (auto it = Cache().find(key); it != Cache().end()) {
          req->asset_ = std::static_pointer_cast<T>(it->second);
        } else {
          req->asset_ = ResourceTraits<T>::Decode(file, std::move(*bytes));
          if (req->asset_) Cache()[key] = req->asset_;
        }
      }
      req->done_ = true;
    });
    return req;
  }

  /// Finishes completed asynchronous reads (main loop, once per frame).
  static void Pump();
  /// On: Pump waits for every read started before it, so a load lands on the
  /// frame after it was asked for whatever the disk does (recorded runs and
  /// their replays must see it on the same frame).
  static void SetFinishReadsNextFrame(bool on);
  /// Waits for every pending asynchronous read (tests).
  static void WaitAll();
  /// Drops pending loads without waiting for them (shutdown: nobody needs them
  /// any more, and a long decode must not hold up the exit).
  static void AbandonPending();
  /// Drops cached assets that nobody else holds.
  static void ReleaseUnused();
  static void ClearCache();
  /// Reads a whole regular file of at most `maxBytes`. Anything else (a folder,
  /// a device, a FIFO, a socket, a larger or still growing file) is refused
  /// without blocking: nullopt, and the reason in `error`.
  static std::optional<std::string> ReadFile(const std::string& file, size_t maxBytes, std::string& error);
  /// The same, logging the reason as an error.
  static std::optional<std::string> ReadFile(const std::string& file, size_t maxBytes = kMaxDocumentBytes);

 private:
  struct Key {
    std::type_index type;
    std::string path;
    bool operator<(const Key& o) const { return type != o.type ? type < o.type : path < o.path; }
  };
  static std::map<Key, std::shared_ptr<void>>& Cache();
  static void MissingLog(const char* kind, const std::string& path);
  static void StartRead(const std::string& file, size_t maxBytes, std::function<void(std::optional<std::string>)> done);
};

}  // namespace eng
