#pragma once
// Internal to render/ and ui/: renderer liveness for textures.
namespace eng::detail {
/// Whether the Renderer with this generation still exists (its SDL textures too).
bool RendererAlive(unsigned long long generation);
}  // namespace eng::detail
