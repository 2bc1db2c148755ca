#pragma once
// AnimatorController: an animator's state machine as data, loaded from
// "Animations/<name>" -> data/Animations/<name>.controller.json:
//
//   {"defaultState": "Idle",
//    "parameters": {"IsOpen": false},
//    "states": [{"name": "Idle", "clip": "Idle", "loop": true},
//               {"name": "Open", "clip": "Animations/Popup/Open", "speed": 1.5}],
//    "transitions": [{"from": "Idle", "to": "Open", "conditions": ["IsOpen"]},
//                    {"from": "Open", "to": "Idle", "conditions": [{"param": "IsOpen", "value": false}]},
//                    {"from": "Any", "to": "Idle", "conditions": ["!IsOpen"], "hasExitTime": true,
//                     "exitTime": 1.0, "duration": 0.25}],
//    "clips": {"Idle": { <clip, see AnimationClip.h> }}}
//
// A state's clip names an inline clip of "clips", else a resource path
// (data/<path>.clip.json), or is an inline clip object; a state without a clip
// lasts one second and animates nothing. "loop" defaults to the clip's own
// flag. Transitions come from a state or from "Any" (tried first, never to the
// state already playing unless "canTransitionToSelf"); all bool conditions
// must hold; with hasExitTime the state must also have reached exitTime
// (normalized; a looping state with exitTime < 1 checks it every loop).
// duration is a cross-fade in seconds (0 = switch at once). Problems are
// logged with the file; broken entries are left out.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/Resources.h"

namespace eng {

struct AnimatorController {
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // null: an empty state
    float speed = 1;
    bool loop = false;
    float length() const { return clip ? clip->length : 1.0f; }
  };
  struct Condition {
    int param = 0;
    bool value = true;
  };
  struct Transition {
    int from = -1;  // -1: any state
    int to = 0;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;
    bool canTransitionToSelf = false;
  };

  std::string file;
  std::vector<State> states;
  int defaultState = 0;
  std::vector<std::string> paramNames;
  std::vector<bool> paramDefaults;
  std::vector<Transition> transitions;

  int FindState(std::string_view name) const;
  int FindParam(std::string_view name) const;

  /// Parses a controller document; null (with messages in `errors`) when it is unusable.
  static std::shared_ptr<AnimatorController> Parse(const std::string& text, const std::string& file,
                                                   std::vector<std::string>& errors);
};

template <>
struct ResourceTraits<AnimatorController> {
  static constexpr const char* kKind = "animator controller";
  static constexpr const char* kFolder = "";
  static std::vector<std::string> Extensions() { return {".controller.json"}; }
  static std::shared_ptr<AnimatorController> Decode(const std::string& file, std::string bytes);
};

template <>
struct ResourceTraits<AnimationClip> {
  static constexpr const char* kKind = "animation clip";
  static constexpr const char* kFolder = "";
  static std::vector<std::string> Extensions() { return {".clip.json"}; }
  static std::shared_ptr<AnimationClip> Decode(const std::string& file, std::string bytes);
};

}  // namespace eng
