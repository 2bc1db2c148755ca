#pragma once
// AdShowNotBtnView: asks the host for its icon ad when it starts.
#include "engine/core/Component.h"

namespace eng {
template <class T> class TypeBuilder;
class Camera;
}  // namespace eng

namespace hc {

class AdShowNotBtnView : public eng::Component {
 public:
  eng::Ref<eng::Camera> iconCamera;  // kept for the scene data; not used
  void Start() override;
  static void Reflect(eng::TypeBuilder<AdShowNotBtnView>& t);
};

}  // namespace hc
