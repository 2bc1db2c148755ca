/*
 * Refuses too deeply nested text with one pass over its characters before the JSON library parses
 * it, and turns parse exceptions into a discarded value and a message.
 */
#include "engine/data/Json.h"

namespace eng {

bool JsonDepthWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Skips the escaped character, so the quote in \" does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A stray closer leaves the depth at 0; the parser reports it afterwards.
      --depth;
    }
  }
  return true;
}

nlohmann::json ParseJson(std::string_view text, std::string* error, int maxDepth) {
  if (!JsonDepthWithin(text, maxDepth)) {
    if (error) *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = std::string("not valid JSON: ") + e.what();
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
}

}  // namespace eng
