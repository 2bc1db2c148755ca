#pragma once
// Reading JSON that comes from outside (data files, flags' files, host
// payloads). The JSON library parses without recursion, but copying,
// comparing, printing and many reads of a document recurse once per level, so
// a deeply nested text could exhaust the stack long after it was accepted:
// every such text is refused at the door instead.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace eng {

/// Deepest nesting of arrays and objects accepted (our deepest document has
/// about 25 levels; scene objects may nest 200 deep, two levels each).
constexpr int kMaxJsonDepth = 512;

/// True when arrays and objects in `text` nest at most `maxDepth` deep. Linear,
/// no recursion; brackets inside strings do not count.
bool JsonDepthWithin(std::string_view text, int maxDepth = kMaxJsonDepth);

/// Parses outside JSON without throwing. On failure the result is discarded and
/// `error` (when given) says why: nested too deeply, or where the text is not JSON.
nlohmann::json ParseJson(std::string_view text, std::string* error = nullptr, int maxDepth = kMaxJsonDepth);

}  // namespace eng
