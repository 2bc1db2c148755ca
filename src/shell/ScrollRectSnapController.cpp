// The carousel, in the order of its frame: pointer, snapping, focus scale and
// shade, gliding, arrows. Positions are the content's anchored position along
// the list (x for horizontal lists, y for vertical ones).
#include "shell/ScrollRectSnapController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace hc {
namespace {

float Along(eng::Vec2 v, bool horizontal) { return horizontal ? v.x : v.y; }

}  // namespace

void ScrollRectSnapController::Awake() {
  currentCharacter = 0;
  Rebuild();
}

void ScrollRectSnapController::Rebuild() {
  lerping = false;
  buttonPressed = false;
  holdingRect = false;
  content_ = GetComponent<eng::RectTransform>();
  eng::SceneObject* parent = gameObject()->parent();
  scroll_ = parent ? parent->GetComponent<eng::ScrollRect>() : nullptr;
  auto* grid = GetComponent<eng::GridLayoutGroup>();
  if (!content_ || !grid || !scroll_) {
    eng::Log::Error("ScrollRectSnapController on \"", name(), "\": needs a grid layout and a rect here and a scroll view on the parent");
    listOfCharacters.clear();
    snapPositions.clear();
    RefreshArrows(0);
    return;
  }

  // Cell size and spacing: the grid's when it has them, else written into it.
  if (grid->cellSize.x != 0 || grid->cellSize.y != 0) {
    cellSizeX = grid->cellSize.x;
    cellSizeY = grid->cellSize.y;
  } else {
    grid->cellSize = {cellSizeX, cellSizeY};
  }
  if (auto* view = parent->GetComponent<eng::RectTransform>()) {
    view->SetSizeWithCurrentAnchors(0, cellSizeX);  // exactly one cell in the scroll bounds
    view->SetSizeWithCurrentAnchors(1, cellSizeY);
  }
  const bool h = horizontalList;
  scroll_->horizontal = h;
  scroll_->vertical = !h;
  if (grid->spacing.x != 0 || grid->spacing.y != 0) {
    float s = h ? grid->spacing.x : grid->spacing.y;
    if (s != 0) spacing = s;
  } else {
    grid->spacing = h ? eng::Vec2{spacing, 0} : eng::Vec2{0, spacing};
  }
  grid->startAxis = h ? eng::GridLayoutGroup::Axis::Vertical : eng::GridLayoutGroup::Axis::Horizontal;
  grid->constraint = h ? eng::GridLayoutGroup::Constraint::FixedRowCount : eng::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 1;
  grid->childAlignment = eng::TextAnchor::UpperLeft;
  // Grid settings written directly: the next layout pass, even later in this frame, lines the cells up again.
  grid->SetDirty();
  eng::Canvas::MarkLayoutDirty();

  const float cell = h ? cellSizeX : cellSizeY;
  currentCharCheckTemp = (cell + spacing) / 2;
  snapPositions.clear();
  listOfCharacters.clear();
  for (auto& child : gameObject()->children())
    if (child->activeSelf()) listOfCharacters.push_back(child.get());
  const int n = itemCount();

  // The content, centred on the viewport, is as long as its cells.
  content_->SetAnchorMin({0.5f, 0.5f});
  content_->SetAnchorMax({0.5f, 0.5f});
  content_->SetPivot({0.5f, 0.5f});
  float length = std::max(0.0f, static_cast<float>(n) * cell + static_cast<float>(n - 1) * spacing);
  content_->SetSizeDelta(h ? eng::Vec2{length, cellSizeY} : eng::Vec2{cellSizeX, length});
  float step = 2 * currentCharCheckTemp;
  for (int i = 0; i < n; ++i) snapPositions.push_back(length / 2 - cell / 2 - static_cast<float>(i) * step);

  if (n == 0) {
    currentCharacter = 0;
    RefreshArrows(0);
    return;
  }
  FocusOn(std::clamp(currentCharacter, 0, n - 1), false);
}

int ScrollRectSnapController::ItemAt(int snapIndex) const {
  return horizontalList ? snapIndex : itemCount() - 1 - snapIndex;
}

float ScrollRectSnapController::SnapOf(int item) const {
  return snapPositions[static_cast<size_t>(ItemAt(item))];  // the mapping is its own inverse
}

float ScrollRectSnapController::position() const {
  return content_ ? Along(content_->anchoredPosition(), horizontalList) : 0;
}

void ScrollRectSnapController::SetPosition(float pos) {
  eng::Vec2 p = content_->anchoredPosition();
  (horizontalList ? p.x : p.y) = pos;
  content_->SetAnchoredPosition(p);
}

bool ScrollRectSnapController::moving() const {
  return lerping || holdingRect || (scroll_ && Along(scroll_->velocity(), horizontalList) != 0);
}

int ScrollRectSnapController::Snapped(float pos) const {
  const float h = currentCharCheckTemp;
  for (size_t i = 0; i < snapPositions.size(); ++i)
    if (snapPositions[i] - h - 1 < pos && pos <= snapPositions[i] + h) return static_cast<int>(i);
  // Past either end (an elastic pull): the nearer end.
  return pos > snapPositions.front() ? 0 : static_cast<int>(snapPositions.size()) - 1;
}

void ScrollRectSnapController::Focus(bool glideToo) {
  int i = Snapped(position());
  currentCharacter = ItemAt(i);
  if (!glideToo) return;
  float s = snapPositions[static_cast<size_t>(i)];
  newLerpPosition = horizontalList ? eng::Vec3{s, 0, 0} : eng::Vec3{0, s, 0};
  lerping = true;
}

void ScrollRectSnapController::FocusOn(int index, bool glide) {
  const int n = itemCount();
  if (n == 0 || !content_) return;
  index = std::clamp(index, 0, n - 1);
  float target = SnapOf(index);
  if (glide) {
    eng::Vec2 p = content_->anchoredPosition();
    newLerpPosition = horizontalList ? eng::Vec3{target, p.y, 0} : eng::Vec3{p.x, target, 0};
    lerping = true;
    if (scroll_) scroll_->StopMovement();  // the glide alone moves the list
    return;
  }
  SetPosition(target);
  if (scroll_) scroll_->StopMovement();
  currentCharacter = index;
  for (int k = 0; k < n; ++k) {
    float s = k == index ? focusedElementScale : unfocusedElementsScale;
    if (eng::SceneObject* item = listOfCharacters[static_cast<size_t>(k)].get()) item->SetLocalScale({s, s, 1});
    if (shadeUnfocusedCharacters) Shade(k, k == index ? 1.0f : shadePercentage);
  }
  RefreshArrows(target);
}

void ScrollRectSnapController::Shade(int item, float brightness) {
  if (item < 0 || item >= static_cast<int>(shadeImages.size())) return;
  if (eng::Image* image = shadeImages[static_cast<size_t>(item)].get()) {
    image->color.r = brightness;
    image->color.g = brightness;
    image->color.b = brightness;
  }
}

void ScrollRectSnapController::ScaleAndShade(float pos) {
  const float step = std::max(2 * currentCharCheckTemp, 1e-4f);
  const float F = focusedElementScale, U = unfocusedElementsScale, P = shadePercentage;
  for (int k = currentCharacter - 1; k <= currentCharacter + 1; ++k) {
    if (k < 0 || k >= itemCount()) continue;
    float d = std::abs(pos - SnapOf(k));
    float s = std::max(U, std::abs(F - d * (F - U) / step));
    if (eng::SceneObject* item = listOfCharacters[static_cast<size_t>(k)].get()) item->SetLocalScale({s, s, 1});
    if (shadeUnfocusedCharacters)
      Shade(k, std::clamp(std::abs(d * (1 - P) / step - 1), std::min(P, 1.0f), 1.0f));
  }
}

void ScrollRectSnapController::SetArrow(eng::SceneObject* arrow, bool active) {
  if (!arrow) return;
  const float alpha = active ? 1.0f : 0.3f;
  // The icon on the button greys with it, so the whole arrow reads as off.
  for (eng::Image* image : arrow->GetComponentsInChildren<eng::Image>(true)) image->color = {1, 1, 1, alpha};
  if (auto* b = arrow->GetComponent<eng::Button>()) b->interactable = active;
}

void ScrollRectSnapController::RefreshArrows(float pos) {
  const int n = itemCount();
  if (n == 0) {
    SetArrow(backwardButton.get(), false);
    SetArrow(forwardButton.get(), false);
    return;
  }
  const float g = std::abs(spacing) / 2;
  const float first = snapPositions.front(), last = snapPositions.back();
  bool towardsLast = pos > last + g;    // more snap points below the position
  bool towardsFirst = pos < first - g;  // more snap points above it
  SetArrow(forwardButton.get(), horizontalList ? towardsLast : towardsFirst);
  SetArrow(backwardButton.get(), horizontalList ? towardsFirst : towardsLast);
}

void ScrollRectSnapController::Update() {
  if (itemCount() == 0 || !content_ || !scroll_) return;  // an empty carousel has nothing to snap or step
  if (buttonPressed && eng::Time::time() >= lockEnds_) buttonPressed = false;

  // 1. The pointer holds the list: no glide, the focus follows the position.
  if ((eng::Input::GetMouseButtonDown(0) || eng::Input::GetMouseButton(0)) && !buttonPressed) {
    holdingRect = true;
    Focus(false);
    eng::Vec2 p = content_->anchoredPosition();
    newLerpPosition = {p.x, p.y, 0};
  }
  if (eng::Input::GetMouseButtonUp(0)) holdingRect = false;

  // 2. Let go and slow enough: snap to the nearest cell.
  if (!lerping && !holdingRect && std::abs(Along(scroll_->velocity(), horizontalList)) < kSnapSpeed) {
    Focus(true);
    scroll_->StopMovement();  // the glide alone moves the list
  } else {
    Focus(false);
  }

  // 3. Focus scale and shade around the cell in focus.
  float pos = position();
  ScaleAndShade(pos);

  // 4. Glide a fraction of the way each frame; settle once within a unit.
  if (lerping) {
    eng::Vec2 now = content_->anchoredPosition();
    eng::Vec2 target{newLerpPosition.x, newLerpPosition.y};
    eng::Vec2 next = now + (target - now) * lerpingSpeed;
    if ((target - next).Length() < 1) {
      next = target;
      scroll_->StopMovement();
      lerping = false;
    }
    content_->SetAnchoredPosition(next);
    pos = Along(next, horizontalList);
    if (!lerping) {
      // In place: the focused cell at full size and brightness, every other one small.
      ScaleAndShade(pos);
      for (int k = 0; k < itemCount(); ++k)
        if (k != currentCharacter)
          if (eng::SceneObject* item = listOfCharacters[static_cast<size_t>(k)].get())
            item->SetLocalScale({unfocusedElementsScale, unfocusedElementsScale, 1});
    }
  }

  // 5. Arrows: on while there is a cell to step to.
  RefreshArrows(pos);
}

void ScrollRectSnapController::BackwardButtonPressed() {
  if (buttonPressed || itemCount() == 0 || currentCharacter < 1) return;
  currentCharacter -= 1;
  buttonPressed = true;
  lockEnds_ = eng::Time::time() + kArrowLockSeconds;
  FocusOn(currentCharacter, true);
}

void ScrollRectSnapController::ForwardButtonPressed() {
  if (buttonPressed || itemCount() == 0 || currentCharacter >= itemCount() - 1) return;
  currentCharacter += 1;
  buttonPressed = true;
  lockEnds_ = eng::Time::time() + kArrowLockSeconds;
  FocusOn(currentCharacter, true);
}

void ScrollRectSnapController::Reflect(eng::TypeBuilder<ScrollRectSnapController>& t) {
  t.Field("cellSizeX", &ScrollRectSnapController::cellSizeX)
      .Field("cellSizeY", &ScrollRectSnapController::cellSizeY)
      .Field("spacing", &ScrollRectSnapController::spacing)
      .Field("lerpingSpeed", &ScrollRectSnapController::lerpingSpeed)
      .Field("focusedElementScale", &ScrollRectSnapController::focusedElementScale)
      .Field("unfocusedElementsScale", &ScrollRectSnapController::unfocusedElementsScale)
      .Field("horizontalList", &ScrollRectSnapController::horizontalList)
      .Field("backwardButton", &ScrollRectSnapController::backwardButton)
      .Field("forwardButton", &ScrollRectSnapController::forwardButton)
      .Field("shadeUnfocusedCharacters", &ScrollRectSnapController::shadeUnfocusedCharacters)
      .Field("shadePercentage", &ScrollRectSnapController::shadePercentage)
      .Field("shadeImages", &ScrollRectSnapController::shadeImages)
      .Method("BackwardButtonPressed", &ScrollRectSnapController::BackwardButtonPressed)
      .Method("ForwardButtonPressed", &ScrollRectSnapController::ForwardButtonPressed)
      .Method("Rebuild", &ScrollRectSnapController::Rebuild);
}

}  // namespace hc
