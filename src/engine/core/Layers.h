#pragma once
// Layers: the 32 object layers (SceneObject::layer) and their names, for the
// layer masks of 3D raycasts. Built in: 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water", 5 "UI"; a game names its own layers at
// start-up (before scenes load, so scene data can give "layer" by name).
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng::Layers {

constexpr int kCount = 32;
/// What a raycast sees when no mask is given: every layer but "Ignore Raycast".
constexpr int kDefaultRaycastLayers = ~(1 << 2);
constexpr int kAllLayers = ~0;

/// The layer with this name, or -1.
int NameToLayer(std::string_view name);
/// The layer's name ("" when unnamed or out of range).
std::string LayerToName(int layer);
/// Names a layer; false (and no change) for an index out of range, an empty
/// name, or a name another layer already has.
bool SetName(int layer, std::string name);
/// The mask of the named layers; unknown names add nothing.
int GetMask(std::initializer_list<std::string_view> names);

}  // namespace eng::Layers
