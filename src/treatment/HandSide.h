#pragma once
// HandSide: which side of the hand is on screen. The hand-turn animation calls
// ShowHandFront / ShowHandBack halfway through its flip; they swap the placed
// patient's palm and back pictures ("Character/Hand/HandFront", ".../HandBack")
// and show the injury groups of that side only.
#include <vector>

#include "engine/core/Component.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class HandSide : public eng::Component {
 public:
  std::vector<eng::Ref<eng::SceneObject>> frontGroups;
  std::vector<eng::Ref<eng::SceneObject>> backGroups;

  void ShowHandFront() { Show(false); }
  void ShowHandBack() { Show(true); }
  bool backShown() const { return back_; }
  void Start() override;
  static void Reflect(eng::TypeBuilder<HandSide>& t);

 private:
  void Show(bool back);
  bool back_ = false;
};

}  // namespace hc
