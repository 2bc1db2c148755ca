#pragma once
// Internal: clip documents to AnimationClip (shared by clip files and
// controllers with inline clips).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationClip.h"

namespace eng::detail {

/// Builds a clip; bad tracks, keys and events are reported in `errors` (prefixed with `where`) and left out.
std::shared_ptr<AnimationClip> ParseClip(const nlohmann::json& j, const std::string& where, std::vector<std::string>& errors);

}  // namespace eng::detail
