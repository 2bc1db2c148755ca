#pragma once
// AdShowView: the settings strip with the privacy, more-games and account
// buttons and the service e-mail line, each shown as the channel allows.
#include "engine/core/Component.h"

namespace eng {
template <class T> class TypeBuilder;
class Camera;
class Text;
}  // namespace eng

namespace hc {

class ChannelObj;

class AdShowView : public eng::Component {
 public:
  eng::Ref<eng::Camera> iconCamera;  // kept for the scene data; not used
  eng::Ref<eng::SceneObject> policyButton;
  eng::Ref<eng::SceneObject> moreButton;
  eng::Ref<eng::SceneObject> resButton;
  eng::Ref<eng::Text> emailText;

  void OnClickPolicyButton();
  void OnClickMoreButton();
  /// Applies one channel answer to this strip.
  void Apply(const ChannelObj& c);

  void Start() override;
  static void Reflect(eng::TypeBuilder<AdShowView>& t);
};

}  // namespace hc
