/*
 * Keeps the enabled groups in enable order; the world pass numbers its models by their position
 * here.
 */
#include "engine/render3d/SortGroup.h"

#include <algorithm>

#include "engine/data/Reflect.h"

namespace eng {
namespace {

std::vector<SortGroup*>& Listed() {
  static std::vector<SortGroup*> list;
  return list;
}

}  // namespace

const std::vector<SortGroup*>& SortGroup::All() { return Listed(); }

void SortGroup::OnEnable() {
  // Listed twice, a group would take up two model entries in the pass.
  if (std::find(Listed().begin(), Listed().end(), this) == Listed().end()) Listed().push_back(this);
}

void SortGroup::OnDisable() { std::erase(Listed(), this); }

SortGroup::~SortGroup() { std::erase(Listed(), this); }

void SortGroup::Reflect(TypeBuilder<SortGroup>& t) { t.Field("tolerance", &SortGroup::tolerance); }

}  // namespace eng
