/*
 * Keeps one table of layer names, built on first use, and answers lookups by name and by index
 * from it; SetName keeps the names unique, so a name leads to at most one index.
 */
#include "engine/core/Layers.h"

#include <array>

namespace eng::Layers {
namespace {

std::array<std::string, kCount>& Names() {
  static std::array<std::string, kCount> names = [] {
    std::array<std::string, kCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}

}  // namespace

int NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so without this check "" would match slot 3.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  return Names()[static_cast<size_t>(layer)];
}

bool SetName(int layer, std::string name) {
  if (layer < 0 || layer >= kCount || name.empty()) return false;
  int other = NameToLayer(name);
  if (other >= 0 && other != layer) return false;
  Names()[static_cast<size_t>(layer)] = std::move(name);
  return true;
}

int GetMask(std::initializer_list<std::string_view> names) {
  // {"Water", "UI"} gives 1 << 4 | 1 << 5 = 48.
  int mask = 0;
  for (std::string_view n : names)
    if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
  return mask;
}

}  // namespace eng::Layers
