#pragma once
// ScrollRectSnapController: turns a scroll view into a carousel that rests on
// one cell at a time. After a drag is let go the list glides to the nearest
// cell; the cell in focus is shown larger (and, with shading, brighter) than
// its neighbours; two arrow buttons step to the previous or next cell and grey
// out at the ends.
//
// It sits on the scroll view's content, which also carries a grid layout; the
// content's parent carries the ScrollRect and is the viewport, sized to one
// cell. The content is anchored at the viewport's centre, so its anchored
// position along the list is the scroll position; item k rests at snap point
// S(k) (S(n - 1 - k) for vertical lists). The item list and snap points are
// built when the component is created (Rebuild builds them again). With no
// items there is nothing to do: no per-frame steps, both arrows greyed.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {
class GridLayoutGroup;
class Image;
class RectTransform;
class ScrollRect;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class ScrollRectSnapController : public eng::Component {
 public:
  static constexpr float kArrowLockSeconds = 0.4f;
  /// Below this speed (content units per second) a released list snaps.
  static constexpr float kSnapSpeed = 100;

  // --- fields in declaration order (those without a value come from scene data)
  std::vector<float> snapPositions;
  float cellSizeX = 0;
  float cellSizeY = 0;
  float spacing = 0;
  float currentCharCheckTemp = 0;
  eng::Vec3 newLerpPosition;
  bool lerping = false;
  float lerpingSpeed = 0.2f;
  bool holdingRect = false;
  float focusedElementScale = 1;
  float unfocusedElementsScale = 0.8f;
  std::vector<eng::Ref<eng::SceneObject>> listOfCharacters;
  bool horizontalList = true;
  eng::Ref<eng::SceneObject> backwardButton;
  eng::Ref<eng::SceneObject> forwardButton;
  bool buttonPressed = false;
  int32_t currentCharacter = 0;
  bool shadeUnfocusedCharacters = false;
  float shadePercentage = 0.6f;
  std::vector<eng::Ref<eng::Image>> shadeImages;

  /// Steps to the previous cell (ignored at the first, and for 0.4 s after a press).
  void BackwardButtonPressed();
  /// Steps to the next cell (ignored at the last, and for 0.4 s after a press).
  void ForwardButtonPressed();
  /// Brings item `index` into focus: gliding, or at once when `glide` is false.
  void FocusOn(int index, bool glide);
  /// Builds the item list, sizes and snap points again (after cells were shown or hidden).
  void Rebuild();

  int itemCount() const { return static_cast<int>(listOfCharacters.size()); }
  /// Whether the list is still moving (gliding, held, or flung).
  bool moving() const;
  /// The content's position along the list.
  float position() const;

  void Awake() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<ScrollRectSnapController>& t);

 private:
  int Snapped(float pos) const;               // index into snapPositions of the closest snap point
  int ItemAt(int snapIndex) const;            // item index for a snap point index
  float SnapOf(int item) const;               // snap point of an item
  void SetPosition(float pos);
  void Focus(bool glideToo);                  // step 3: glide to the closest item, or only note it
  void ScaleAndShade(float pos);              // steps 4 and 5
  void Shade(int item, float brightness);
  void RefreshArrows(float pos);              // step 7
  static void SetArrow(eng::SceneObject* arrow, bool active);

  eng::RectTransform* content_ = nullptr;
  eng::ScrollRect* scroll_ = nullptr;
  double lockEnds_ = 0;
};

}  // namespace hc
