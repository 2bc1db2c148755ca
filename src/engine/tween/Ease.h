#pragma once
// Easing curves: the standard Penner set. Evaluate maps linear progress
// t in [0, 1] to eased progress (Back and Elastic overshoot outside 0..1).
namespace eng {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

/// Eased progress for t in [0, 1]; t is clamped; 0 -> 0 and 1 -> 1 for every curve.
float EaseValue(Ease ease, float t);
/// Name as written in data ("OutQuad"); false for an unknown name.
bool ParseEase(const char* name, Ease& out);

}  // namespace eng
