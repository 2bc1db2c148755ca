/*
 * Turns JSON values into floats, vectors, colours and curves for the field traits. Numbers must be
 * finite and fit a float. Apart from hex colours, which Color::FromHex handles, a reader writes
 * its target only after every number has passed, so a refused value leaves the target unchanged.
 */
#include "engine/data/Reflect.h"

#include <cmath>
#include <limits>

namespace eng {

namespace {
// A number a float holds: an overflowing literal is read as infinity by the JSON library.
bool IsFloat(const json& v) {
  return v.is_number() && std::isfinite(v.get<double>()) &&
         std::fabs(v.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}
}  // namespace

bool ReadFloat(float& out, const json& j) {
  if (!IsFloat(j)) return false;
  out = j.get<float>();
  return true;
}

bool ReadVec2(Vec2& out, const json& j) {
  if (!j.is_array() || j.size() != 2 || !IsFloat(j[0]) || !IsFloat(j[1])) return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

bool ReadVec3(Vec3& out, const json& j) {
  if (!j.is_array() || (j.size() != 2 && j.size() != 3)) return false;
  for (auto& v : j)
    if (!IsFloat(v)) return false;
  out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
  return true;
}

bool ReadColor(Color& out, const json& j) {
  if (j.is_string()) return Color::FromHex(j.get_ref<const std::string&>().c_str(), out);
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
  for (auto& v : j)
    if (!IsFloat(v)) return false;
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
  return true;
}

bool ReadCurve(AnimationCurve& out, const json& j) {
  if (!j.is_array()) return false;
  std::vector<Keyframe> keys;
  constexpr float kAuto = std::numeric_limits<float>::quiet_NaN();  // filled in by Finish
  for (auto& k : j) {
    if (!k.is_array() || (k.size() != 2 && k.size() != 4)) return false;
    // A key of two numbers keeps NaN in both tangents, as the loop checks only the numbers given:
    // [0, 1] becomes {0, 1, NaN, NaN}.
    float v[4] = {0, 0, kAuto, kAuto};
    for (size_t i = 0; i < k.size(); ++i) {
      if (!k[i].is_number()) return false;
      v[i] = k[i].get<float>();
      // Tests the converted float: 1e39 is finite as a double but too large for a float.
      if (!std::isfinite(v[i])) return false;
    }
    keys.push_back({v[0], v[1], v[2], v[3]});
  }
  out = AnimationCurve(std::move(keys));
  return true;
}

}  // namespace eng
