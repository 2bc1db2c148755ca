/*
 * Keeps the enabled lightings in enable order and offers the front one as current, so disabling
 * that one hands over to the next.
 */
#include "engine/render3d/SceneLighting.h"

#include <algorithm>

#include "engine/data/Reflect.h"

namespace eng {
namespace {

std::vector<SceneLighting*>& Listed() {
  static std::vector<SceneLighting*> list;
  return list;
}

}  // namespace

const SceneLighting* SceneLighting::Current() { return Listed().empty() ? nullptr : Listed().front(); }

void SceneLighting::OnEnable() {
  // One entry each, added at the back: with A, B listed, disabling and enabling A gives B, A, and
  // B is current.
  if (std::find(Listed().begin(), Listed().end(), this) == Listed().end()) Listed().push_back(this);
}

void SceneLighting::OnDisable() { std::erase(Listed(), this); }

// Erases nothing when OnDisable already ran.
SceneLighting::~SceneLighting() { std::erase(Listed(), this); }

void SceneLighting::Reflect(TypeBuilder<SceneLighting>& t) {
  t.Field("direction", &SceneLighting::direction)
      .Field("ambient", &SceneLighting::ambient)
      .Field("fogColor", &SceneLighting::fogColor)
      .Field("fogStart", &SceneLighting::fogStart)
      .Field("fogEnd", &SceneLighting::fogEnd);
}

}  // namespace eng
