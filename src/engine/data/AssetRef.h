#pragma once
// AssetRef<T>: a scene-data field naming an asset by resource path; loaded on
// first use and compared by identity of the loaded asset.
#include <memory>
#include <string>

#include "engine/assets/Resources.h"

namespace eng {

template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  AssetRef(std::string path) : path_(std::move(path)) {}
  AssetRef(const char* path) : path_(path) {}
  AssetRef(std::shared_ptr<T> asset) : asset_(std::move(asset)), tried_(true) {}

  const std::string& path() const { return path_; }
  T* get() const { return shared().get(); }
  std::shared_ptr<T> shared() const {
    if (!tried_) {
      tried_ = true;
      if (!path_.empty()) asset_ = Resources::Load<T>(path_);
    }
    return asset_;
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool empty() const { return path_.empty() && !asset_; }
  bool operator==(const AssetRef& o) const { return get() == o.get(); }

 private:
  std::string path_;
  mutable std::shared_ptr<T> asset_;
  mutable bool tried_ = false;
};

}  // namespace eng
