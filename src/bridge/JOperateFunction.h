#pragma once
// JOperateFunction: the operate component. The receiver makes it at start-up
// (Prefabs/JOperate) and keeps it for the run. Each operate event the host
// sends (callAcceptOperate) becomes a fresh copy of its event template,
// "Lucky bag rain" (LBR) or "Random props" (RP), made active under this
// object; the copy's start-up component opens the event's panel. It also
// keeps the menu's entry switches from the channel configuration and the
// built-in pictures that stand in for the host's customised ones.
#include <string>
#include <vector>

#include "bridge/PictureMessage.h"
#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"
#include "engine/render/Sprite.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class JOperateFunction : public eng::Component {
 public:
  // --- fields in declaration order (scene data, but entranceArr)
  std::vector<bool> entranceArr;
  std::vector<eng::AssetRef<eng::Sprite>> customizeImgArr;
  eng::Ref<eng::SceneObject> LBR;
  eng::Ref<eng::SceneObject> RP;

  /// Starts the event of `type`; unknown types and missing templates are only logged.
  void AcceptOperate(const std::string& type);
  /// The built-in pictures of the run's operate component (none without one).
  static std::vector<Picture> RunPictures();

  void Awake() override;
  static void Reflect(eng::TypeBuilder<JOperateFunction>& t);

 private:
  void Spawn(const eng::Ref<eng::SceneObject>& templ, const char* what);
};

}  // namespace hc
