#pragma once
// AnimationCurve: a value over time through keyframes, cubic Hermite between
// neighbouring keys (each key's in and out tangents are slopes, value per
// unit of time). Before the first key the first value holds, after the last
// key the last one. In scene data a curve is a list of keys, each
// [time, value] or [time, value, inTangent, outTangent]; keys without
// tangents take the slopes of their neighbouring segments, so a curve of
// plain [time, value] pairs is piecewise linear.
#include <vector>

namespace eng {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  /// Sorted by time.
  std::vector<Keyframe> keys;

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> k);
  /// A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);

  float Evaluate(float time) const;
  bool empty() const { return keys.empty(); }

  /// Sorts the keys and gives keys marked by NaN tangents the slopes of their segments.
  void Finish();
};

}  // namespace eng
