#pragma once
// A stick as the stick and controller tests build it: an area of 400 x 400
// (a transparent image, so it takes pointers) whose middle is `fromMiddle`
// pixels from the middle of a 1280 x 720 screen on an unscaled overlay
// canvas, its base ring of `ringRadius` and an 80 x 80 knob; T is the
// stick's type.
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace hc::test {

template <class T>
T* MakeStickArea(eng::Engine& engine, eng::SceneObject* canvas, const std::string& name, eng::Vec2 fromMiddle,
                 float ringRadius) {
  eng::SceneObject* area = engine.CreateObject(name, canvas);
  auto* rt = area->AddComponent<eng::RectTransform>();
  rt->SetSizeDelta({400, 400});
  rt->SetAnchoredPosition(fromMiddle);
  area->AddComponent<eng::Image>()->color = {1, 1, 1, 0};
  eng::SceneObject* ring = engine.CreateObject("Background", area);
  ring->AddComponent<eng::RectTransform>()->SetSizeDelta({2 * ringRadius, 2 * ringRadius});
  eng::SceneObject* knob = engine.CreateObject("Handle", ring);
  knob->AddComponent<eng::RectTransform>()->SetSizeDelta({80, 80});
  auto* s = area->AddComponent<T>();
  s->background = ring->GetComponent<eng::RectTransform>();
  s->handle = knob->GetComponent<eng::RectTransform>();
  return s;
}

/// A point `fromMiddle` pixels from the middle of the 1280 x 720 screen.
inline eng::Vec2 FromScreenMiddle(eng::Vec2 fromMiddle) { return {640 + fromMiddle.x, 360 + fromMiddle.y}; }

}  // namespace hc::test
