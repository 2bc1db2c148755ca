/*
 * Builds keyframe curves and samples them. Construction passes through Finish, which sorts the
 * keys and fills NaN tangents, and Evaluate relies on that order for its binary search. Since keys
 * is public, code that edits it must call Finish again before sampling.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace eng {

AnimationCurve::AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) { Finish(); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

void AnimationCurve::Finish() {
  // The sort is stable, so keys that share a time keep their given order and form a step.
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  const size_t n = keys.size();
  auto slope = [this](size_t a, size_t b) {
    float dt = keys[b].time - keys[a].time;
    return dt > 0 ? (keys[b].value - keys[a].value) / dt : 0.0f;
  };
  for (size_t i = 0; i < n; ++i) {
    Keyframe& k = keys[i];
    // An end key has one segment and uses its slope on both sides; a lone key gets 0. For keys (0,
    // 0), (1, 10), (3, 10) the middle key gets 10 in and 0 out.
    if (std::isnan(k.inTangent)) k.inTangent = i > 0 ? slope(i - 1, i) : (n > 1 ? slope(0, 1) : 0);
    if (std::isnan(k.outTangent)) k.outTangent = i + 1 < n ? slope(i, i + 1) : (n > 1 ? slope(n - 2, n - 1) : 0);
  }
}

float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Finds the first key later than t. The two returns above leave t between the end keys, so a key
  // exists on both sides.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  float u = (t - a.time) / dt;
  float u2 = u * u, u3 = u2 * u;
  float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
  // Tangents are slopes per unit of time, so dt converts them to the 0..1 span of u. Keys (0, 0)
  // and (2, 4) with slopes 2 give 0.5625 + 0.625 - 0.1875 = 1 at t = 0.5, on the straight line.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace eng
