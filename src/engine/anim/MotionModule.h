#pragma once
// Motion module: trigger physics, tweens and the animator. Registers their
// component types and installs their engine systems.
#include <string>
#include <vector>

namespace eng {

class Engine;
class SdlPlatform;

/// Registers BoxCollider2D, CircleCollider2D, PolygonCollider2D, Rigidbody2D and Animator.
void RegisterMotionComponents();
/// Adds the physics, animator and tween systems to an engine (tests use this directly).
void AddMotionSystems(Engine& engine);
/// The running game's install hook.
void InstallMotionSystems(Engine& engine, SdlPlatform& platform);
/// Parses every *.controller.json and *.clip.json under the data folder; one line per problem
/// (for --validate-data, which otherwise only checks that the files exist).
std::vector<std::string> ValidateMotionData();

}  // namespace eng
