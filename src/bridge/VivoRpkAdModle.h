#pragma once
// VivoRpkAdModle: an empty marker component of the ad-unit scenes.
#include "engine/core/Component.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class VivoRpkAdModle : public eng::Component {
 public:
  static void Reflect(eng::TypeBuilder<VivoRpkAdModle>&) {}
};

}  // namespace hc
