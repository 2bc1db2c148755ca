#pragma once
// AnimationClip: key-framed tracks on objects below an animator, plus events
// that call a method by name. Loaded from data/<path>.clip.json or written
// inline in a controller file:
//
//   {"length": 1.0, "loop": false,
//    "tracks": [{"path": "Hand", "property": "scale", "interpolation": "linear",
//                "keys": [[0, 1], [0.5, [1.2, 1.2, 1]], {"t": 1, "v": 1}]}],
//    "events": [{"time": 1.0, "method": "ResetObject"}, {"time": 0.5, "method": "OpenPopup", "int": 2}]}
//
// path: child path from the animator's object ("" = the object itself).
// property (value): position, position.x|y|z (local), anchoredPosition[.x|.y],
//   scale[.x|.y|.z] (a number scales uniformly), rotationZ (local degrees),
//   euler ([x, y, z] local), color ("#RRGGBB[AA]" or [r, g, b, a]) and alpha
//   of the Image/Text (else SpriteRenderer), fillAmount, canvasGroup.alpha,
//   canvasGroup.interactable (bool), sprite (sprite name), image.enabled
//   (bool), active (bool).
// interpolation: "linear" (default) or "constant"; bools and sprites are constant.
// length defaults to the last key or event time. An event arg is one of
// "int", "float", "string".
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"

namespace eng {

class Sprite;

enum class AnimProperty {
  Position, PositionX, PositionY, PositionZ,
  AnchoredPosition, AnchoredPositionX, AnchoredPositionY,
  Scale, ScaleX, ScaleY, ScaleZ,
  RotationZ, Euler,
  Color, Alpha, FillAmount,
  CanvasGroupAlpha, CanvasGroupInteractable,
  Sprite, ImageEnabled, Active,
};

/// Number of floats a property's keys hold (0: bool, -1: sprite name).
int AnimPropertyWidth(AnimProperty p);
bool ParseAnimProperty(const std::string& name, AnimProperty& out);

struct AnimKey {
  float time = 0;
  float v[4] = {0, 0, 0, 0};  // numbers; bools as 0/1
  std::string text;           // sprite name
  mutable std::shared_ptr<Sprite> sprite;
  mutable bool spriteTried = false;
};

struct AnimTrack {
  std::string path;
  AnimProperty property = AnimProperty::Position;
  bool constant = false;
  std::vector<AnimKey> keys;  // sorted by time

  /// Value at `t` into out[0..width): before the first key its value, after the last key its value.
  /// Returns the key whose text/sprite applies (constant part).
  const AnimKey& Sample(float t, float out[4]) const;
};

struct AnimEvent {
  float time = 0;
  std::string method;
  MessageArg arg;
};

struct AnimationClip {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;  // sorted by time
};

}  // namespace eng
