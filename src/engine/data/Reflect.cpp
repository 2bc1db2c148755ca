#include "engine/data/Reflect.h"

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

}  // namespace eng
