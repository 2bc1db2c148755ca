/*
 * Lays a list's children out along one axis, deferred by a routine to the end of the frame. Apply
 * measures the first child, derives the content's length from that and the child count, then gives
 * the children that size. It places them by stepping one offset down from the far end.
 */
#include "shell/DynamicContentSize.h"

#include "engine/data/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace hc {

void DynamicContentSize::SetSizeAndChildern() { StartRoutine(AtFrameEnd()); }

eng::Routine DynamicContentSize::AtFrameEnd() {
  co_await eng::WaitEndOfFrame();
  Apply();
}

void DynamicContentSize::Apply() {
  auto* content = GetComponent<eng::RectTransform>();
  eng::SceneObject* self = gameObject();
  const size_t n = self->childCount();
  if (!content || n == 0) return;
  const int axis = isVertical ? 1 : 0;
  auto along = [axis](const eng::RectTransform* rt) { return axis == 0 ? rt->rect().width : rt->rect().height; };

  // Measured with the content 1 long, so a first child that stretches with its parent does not
  // carry the old length into itemSize.
  content->SetSizeWithCurrentAnchors(axis, 1);
  eng::SceneObject* first = self->GetChild(0);
  first->SetLocalScale({1, 1, 1});
  auto* firstRect = first->GetComponent<eng::RectTransform>();
  itemSize = firstRect ? along(firstRect) : 0;

  const float count = static_cast<float>(n);
  // A gap before each item and one after the last: 3 items of 100 with spacing 10 give 40 + 300 =
  // 340.
  const float length = itemSpacing * (count + 1) + itemSize * count;
  content->SetSizeWithCurrentAnchors(axis, length);

  // Offset of the first item's centre from the content's middle: 170 - 10 - 50 = 110, then 0 and
  // -110.
  float p = length / 2 - itemSpacing - itemSize / 2;
  for (size_t i = 0; i < n; ++i) {
    eng::SceneObject* child = self->GetChild(i);
    child->SetLocalScale({1, 1, 1});
    if (auto* rt = child->GetComponent<eng::RectTransform>()) rt->SetSizeWithCurrentAnchors(axis, itemSize);
    eng::Vec3 local = child->localPosition();
    child->SetLocalPosition(isVertical ? eng::Vec3{0, p, local.z} : eng::Vec3{p, 0, local.z});
    p -= itemSpacing + itemSize;
  }
}

void DynamicContentSize::Reflect(eng::TypeBuilder<DynamicContentSize>& t) {
  t.Field("isVertical", &DynamicContentSize::isVertical)
      .Field("itemSpacing", &DynamicContentSize::itemSpacing)
      .Method("SetSizeAndChildern", &DynamicContentSize::SetSizeAndChildern);
}

}  // namespace hc
