#pragma once
// JADMask: a cover over the ad canvas that the host can take away (abMask).
// It hides its view when it starts and whenever Show is called; nothing in the
// game shows it.
#include <string>

#include "engine/core/Component.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class JADMask : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> View;

  /// Takes the cover away (the argument is ignored).
  void Show(const std::string& ignored);

  void Awake() override;
  void Start() override;
  static void Reflect(eng::TypeBuilder<JADMask>& t);
};

}  // namespace hc
