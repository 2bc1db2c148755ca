#pragma once
// DynamicContentSize: sizes a list's content to its children and lines them
// up with even gaps, at the end of the frame it is asked in (after the frame's
// layout code has run). Every child gets the first child's length along the
// list; vertical lists run from the top down, horizontal ones from the right
// end leftwards. A content with no children is left as it is.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class DynamicContentSize : public eng::Component {
 public:
  bool isVertical = true;
  float itemSpacing = 10.0f;
  float itemSize = 0;  // measured from the first child

  /// Sizes the content and places its children at the end of this frame.
  void SetSizeAndChildern();
  /// The sizing itself, now.
  void Apply();

  static void Reflect(eng::TypeBuilder<DynamicContentSize>& t);

 private:
  eng::Routine AtFrameEnd();
};

}  // namespace hc
