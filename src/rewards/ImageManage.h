#pragma once
// ImageManage: labels and pictures the lucky draw's boxes when it starts:
// box i gets the part after "-" of entry i of `dirs` (English) or `dirsCh`
// (Chinese), and picture i of `imageList`.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"
#include "engine/render/Sprite.h"

namespace eng {
class Text;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class ImageManage : public eng::Component {
 public:
  std::vector<eng::AssetRef<eng::Sprite>> imageList;
  std::vector<eng::Ref<eng::SceneObject>> images;
  std::vector<eng::Ref<eng::Text>> texts;
  std::vector<std::string> dirs;
  std::vector<std::string> dirsCh;

  /// The part after the first "-" ("3-600 coins" -> "600 coins"); the whole text without one.
  static std::string Label(const std::string& entry);

  void Start() override;
  static void Reflect(eng::TypeBuilder<ImageManage>& t);
};

}  // namespace hc
