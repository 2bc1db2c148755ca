/*
 * Turns a controller's JSON text into a state machine that refers to its states and parameters by
 * index. Parsing runs in dependency order: parameters and inline clips first, then states, which
 * pick up clips, then the default state and the transitions, which look names up in what was kept
 * so far. An entry that fails adds a message and is skipped, so indices count the kept entries,
 * while messages number entries by their place in the document. Decode is the resource loader's
 * way in and sends the messages to the log.
 */
#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

#include "engine/anim/AnimParse.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"

namespace eng {

using json = nlohmann::json;

// Linear search that returns the first match, or -1. Parse refuses repeated names, so the index
// stands for one state; transitions and defaultState store it, so the list must not be reordered
// afterwards.
int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

// The index returned is valid for paramDefaults as well, because Parse grows both lists together.
int AnimatorController::FindParam(std::string_view name) const {
  for (size_t i = 0; i < paramNames.size(); ++i)
    if (paramNames[i] == name) return static_cast<int>(i);
  return -1;
}

namespace {

// Accepts a string or an object. "!IsOpen" gives the index of IsOpen with value false, and
// "IsOpen" gives value true. In the object form a missing "value" means true, and a leading "!" is
// just part of the name. On failure `why` holds the reason and `out` must be thrown away, since
// its param may already be -1.
bool ReadCondition(const json& c, const AnimatorController& ctl, AnimatorController::Condition& out, std::string& why) {
  std::string name;
  bool value = true;
  if (c.is_string()) {
    name = c.get<std::string>();
    if (!name.empty() && name[0] == '!') {
      value = false;
      name = name.substr(1);
    }
  } else if (c.is_object() && c.contains("param") && c["param"].is_string()) {
    name = c["param"].get<std::string>();
    if (c.contains("value")) {
      if (!c["value"].is_boolean()) {
        why = "condition on \"" + name + "\" needs a true/false value";
        return false;
      }
      value = c["value"].get<bool>();
    }
  } else {
    why = "a condition is \"Param\", \"!Param\" or {\"param\": ..., \"value\": true|false}";
    return false;
  }
  out.param = ctl.FindParam(name);
  out.value = value;
  if (out.param < 0) {
    why = "condition names no parameter \"" + name + "\"";
    return false;
  }
  return true;
}

}  // namespace

// Returns null in three cases: the text is not a JSON object, "states" is missing or empty, or no
// state survives. Other problems still yield a controller, so a non-null result does not mean
// there were no messages. `errors` is appended to, not cleared, which lets a caller collect the
// messages of many files.
std::shared_ptr<AnimatorController> AnimatorController::Parse(const std::string& text, const std::string& file,
                                                              std::vector<std::string>& errors) {
  std::string why;
  json j = ParseJson(text, &why);
  if (j.is_discarded() || !j.is_object()) {
    errors.push_back(file + ": not a JSON object" + (why.empty() ? "" : " (" + why + ")"));
    return nullptr;
  }
  auto ctl = std::make_shared<AnimatorController>();
  ctl->file = file;

  // Parameters: {"Name": default} or [{"name": ..., "default": ...}]; bools only.
  if (j.contains("parameters")) {
    const json& p = j["parameters"];
    // Both lists are pushed only after every check has passed, which keeps name and default at the
    // same index. A null default counts as false.
    auto add = [&](const std::string& name, const json& def) {
      if (name.empty() || ctl->FindParam(name) >= 0) {
        errors.push_back(file + ": parameter \"" + name + "\" is empty or repeated");
        return;
      }
      if (!def.is_null() && !def.is_boolean()) {
        errors.push_back(file + ": parameter \"" + name + "\": only bool parameters are supported");
        return;
      }
      ctl->paramNames.push_back(name);
      ctl->paramDefaults.push_back(def.is_boolean() && def.get<bool>());
    };
    if (p.is_object()) {
      // nlohmann's default object type iterates in key order, not document order: {"B": true, "A":
      // false} puts A at index 0. The list form keeps the written order.
      for (auto it = p.begin(); it != p.end(); ++it) add(it.key(), it.value());
    } else if (p.is_array()) {
      for (const json& e : p) {
        if (e.is_object() && e.contains("name") && e["name"].is_string()) {
          if (e.contains("type") && e["type"] != "bool") {
            errors.push_back(file + ": parameter \"" + e["name"].get<std::string>() + "\": only bool parameters are supported");
            continue;
          }
          // A missing "default" is passed on as a null value, which add turns into false.
          add(e["name"].get<std::string>(), e.contains("default") ? e["default"] : json());
        } else {
          errors.push_back(file + ": a parameter needs a \"name\"");
        }
      }
    } else {
      errors.push_back(file + ": \"parameters\" must be an object or a list");
    }
  }

  // Inline clips by name.
  std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> inlineClips;
  if (j.contains("clips")) {
    if (!j["clips"].is_object()) {
      errors.push_back(file + ": \"clips\" must be an object of named clips");
    } else {
      // A clip that fails to parse is not stored, so a state naming it falls through to the
      // resource lookup below.
      for (auto it = j["clips"].begin(); it != j["clips"].end(); ++it)
        if (auto clip = detail::ParseClip(it.value(), file + ": clip \"" + it.key() + "\"", errors)) {
          clip->name = it.key();
          inlineClips.emplace_back(it.key(), std::move(clip));
        }
    }
  }

  if (!j.contains("states") || !j["states"].is_array() || j["states"].empty()) {
    errors.push_back(file + ": needs a non-empty \"states\" list");
    return nullptr;
  }
  for (size_t i = 0; i < j["states"].size(); ++i) {
    const json& sj = j["states"][i];
    std::string at = file + ": state " + std::to_string(i);
    if (!sj.is_object() || !sj.contains("name") || !sj["name"].is_string() || sj["name"].get<std::string>().empty()) {
      errors.push_back(at + ": needs a \"name\"");
      continue;
    }
    State st;
    st.name = sj["name"].get<std::string>();
    at = file + ": state \"" + st.name + "\"";
    if (ctl->FindState(st.name) >= 0) {
      errors.push_back(at + ": the name is used twice");
      continue;
    }
    if (sj.contains("clip")) {
      const json& c = sj["clip"];
      if (c.is_object()) {
        auto clip = detail::ParseClip(c, at, errors);
        if (clip) clip->name = st.name;
        st.clip = clip;
      } else if (c.is_string()) {
        std::string name = c.get<std::string>();
        // States naming the same inline clip share one clip object.
        for (auto& [n, clip] : inlineClips)
          if (n == name) st.clip = clip;
        if (!st.clip) {
          // When this fails too, the state is still kept with a null clip, so transitions that
          // name it remain valid.
          st.clip = Resources::Load<AnimationClip>(name);
          if (!st.clip) errors.push_back(at + ": clip \"" + name + "\" is neither inline nor a clip resource");
        }
      } else {
        errors.push_back(at + ": \"clip\" must be a clip name, a resource path or a clip object");
      }
    }
    // Must come after the clip has been resolved, since the clip's flag is the fallback when the
    // state has no usable "loop" of its own.
    st.loop = st.clip ? st.clip->loop : false;
    if (sj.contains("loop")) {
      if (sj["loop"].is_boolean()) st.loop = sj["loop"].get<bool>();
      else errors.push_back(at + ": \"loop\" must be true or false");
    }
    if (sj.contains("speed")) {
      if (sj["speed"].is_number()) st.speed = sj["speed"].get<float>();
      else errors.push_back(at + ": \"speed\" must be a number");
    }
    ctl->states.push_back(std::move(st));
  }
  if (ctl->states.empty()) {
    errors.push_back(file + ": no usable state");
    return nullptr;
  }
  if (j.contains("defaultState")) {
    // A value that is not a string takes the same route as an unknown name: d is -1, the message
    // is added and max(-1, 0) selects state 0.
    int d = j["defaultState"].is_string() ? ctl->FindState(j["defaultState"].get<std::string>()) : -1;
    if (d < 0) errors.push_back(file + ": defaultState names no state; the first state is used");
    ctl->defaultState = std::max(d, 0);
  }

  if (j.contains("transitions")) {
    const json& ts = j["transitions"];
    if (!ts.is_array()) errors.push_back(file + ": \"transitions\" must be a list");
    // The is_array test is repeated here because size() also works on other JSON types: an object
    // reports its member count and a number reports 1.
    for (size_t i = 0; ts.is_array() && i < ts.size(); ++i) {
      const json& tj = ts[i];
      std::string at = file + ": transition " + std::to_string(i);
      if (!tj.is_object() || !tj.contains("to") || !tj["to"].is_string()) {
        errors.push_back(at + ": needs \"to\"");
        continue;
      }
      Transition t;
      // Only kept states are found, so a transition to a state that was skipped above is dropped
      // as well, with its own message.
      t.to = ctl->FindState(tj["to"].get<std::string>());
      if (t.to < 0) {
        errors.push_back(at + ": \"to\" names no state \"" + tj["to"].get<std::string>() + "\"");
        continue;
      }
      // A missing "from" means the same as "Any" and leaves t.from at -1. The word is reserved: a
      // state called "Any" cannot be chosen as a source by name.
      std::string from = "Any";
      if (tj.contains("from")) {
        if (!tj["from"].is_string()) {
          errors.push_back(at + ": \"from\" must be a state name or \"Any\"");
          continue;
        }
        from = tj["from"].get<std::string>();
      }
      if (from != "Any") {
        t.from = ctl->FindState(from);
        if (t.from < 0) {
          errors.push_back(at + ": \"from\" names no state \"" + from + "\"");
          continue;
        }
      }
      // The break below leaves only the condition loop, so this flag carries the failure out. The
      // whole transition is dropped, because without one of its conditions it would fire more
      // often than written.
      bool ok = true;
      if (tj.contains("conditions")) {
        if (!tj["conditions"].is_array()) {
          errors.push_back(at + ": \"conditions\" must be a list");
          continue;
        }
        for (const json& c : tj["conditions"]) {
          Condition cond;
          std::string why;
          if (!ReadCondition(c, *ctl, cond, why)) {
            errors.push_back(at + ": " + why);
            ok = false;
            break;
          }
          t.conditions.push_back(cond);
        }
      }
      if (!ok) continue;
      // Returns true when the key is absent, leaving the default in `out`, and false only for a
      // bad value. The || in the calls below stops at the first bad key, so a transition reports
      // one of them at a time.
      auto number = [&](const char* key, float& out, float min) {
        if (!tj.contains(key)) return true;
        if (!tj[key].is_number() || !(tj[key].get<float>() >= min)) {
          errors.push_back(at + ": \"" + key + "\" must be a number >= " + std::to_string(static_cast<int>(min)));
          return false;
        }
        out = tj[key].get<float>();
        return true;
      };
      if (!number("exitTime", t.exitTime, 0) || !number("duration", t.duration, 0)) continue;
      auto flag = [&](const char* key, bool& out) {
        if (!tj.contains(key)) return true;
        if (!tj[key].is_boolean()) {
          errors.push_back(at + ": \"" + key + "\" must be true or false");
          return false;
        }
        out = tj[key].get<bool>();
        return true;
      };
      if (!flag("hasExitTime", t.hasExitTime) || !flag("canTransitionToSelf", t.canTransitionToSelf)) continue;
      if (!t.hasExitTime && t.conditions.empty()) {
        errors.push_back(at + ": without conditions it needs hasExitTime, or it would fire every frame");
        continue;
      }
      ctl->transitions.push_back(std::move(t));
    }
  }
  return ctl;
}

// Messages are logged even when a controller is returned, since they may concern entries that were
// left out.
std::shared_ptr<AnimatorController> ResourceTraits<AnimatorController>::Decode(const std::string& file, std::string bytes) {
  std::vector<std::string> errors;
  auto ctl = AnimatorController::Parse(bytes, file, errors);
  for (auto& e : errors) Log::Error(e);
  return ctl;
}

}  // namespace eng
