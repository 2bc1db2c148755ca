#pragma once
// UnlockSkinItem: a card of the unlock shop (a clinic room), unlocked by a
// rewarded video: 0 shows the unlock button, 1 the "use" button, 2 the
// in-use mark.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Button;
class Image;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class UnlockSkinItem : public eng::Component {
 public:
  // --- fields in declaration order (scene data, but state)
  int32_t id = 0;
  int32_t state = 0;
  eng::Ref<eng::Button> unlockBtn, unlockedBtn;
  eng::Ref<eng::SceneObject> usedMark;
  std::string name, nameCh;
  eng::Ref<eng::Image> icon;

  void UpdateState(int32_t s);
  void Start() override;
  static void Reflect(eng::TypeBuilder<UnlockSkinItem>& t);
};

}  // namespace hc
