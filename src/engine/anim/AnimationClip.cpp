/*
 * Turns clip documents into AnimationClip objects and samples their tracks. Decode parses the JSON
 * text, lets ParseClip build the clip and logs the problems it collected. ParseClip looks up each
 * property in one table, whose width then decides how ReadKeyValue reads the values and whether a
 * track may interpolate. It drops bad parts rather than the whole clip, and leaves keys and events
 * sorted by time, which Sample depends on.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimParse.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/Reflect.h"

namespace eng {
namespace {

struct PropertyName {
  const char* name;
  AnimProperty prop;
  int width;
};
// Both lookups below walk this table. A property without a row cannot be named in a clip and
// reports a width of 1, so a new enum value needs its row here with the right width.
constexpr PropertyName kProperties[] = {
    {"position", AnimProperty::Position, 3},
    {"position.x", AnimProperty::PositionX, 1},
    {"position.y", AnimProperty::PositionY, 1},
    {"position.z", AnimProperty::PositionZ, 1},
    {"anchoredPosition", AnimProperty::AnchoredPosition, 2},
    {"anchoredPosition.x", AnimProperty::AnchoredPositionX, 1},
    {"anchoredPosition.y", AnimProperty::AnchoredPositionY, 1},
    {"scale", AnimProperty::Scale, 3},
    {"scale.x", AnimProperty::ScaleX, 1},
    {"scale.y", AnimProperty::ScaleY, 1},
    {"scale.z", AnimProperty::ScaleZ, 1},
    {"rotationZ", AnimProperty::RotationZ, 1},
    {"euler", AnimProperty::Euler, 3},
    {"color", AnimProperty::Color, 4},
    {"alpha", AnimProperty::Alpha, 1},
    {"fillAmount", AnimProperty::FillAmount, 1},
    {"canvasGroup.alpha", AnimProperty::CanvasGroupAlpha, 1},
    {"canvasGroup.interactable", AnimProperty::CanvasGroupInteractable, 0},
    {"sprite", AnimProperty::Sprite, -1},
    {"image.enabled", AnimProperty::ImageEnabled, 0},
    {"active", AnimProperty::Active, 0},
};

}  // namespace

int AnimPropertyWidth(AnimProperty p) {
  for (const auto& e : kProperties)
    if (e.prop == p) return e.width;
  return 1;
}

// `out` is left untouched when the name is unknown.
bool ParseAnimProperty(const std::string& name, AnimProperty& out) {
  for (const auto& e : kProperties)
    if (name == e.name) {
      out = e.prop;
      return true;
    }
  return false;
}

// Needs at least one key, sorted by time; ParseClip drops tracks without keys. With keys 1 at 0 s
// and 1.2 at 0.5 s, t = 0.25 finds the second key as the bound, k = 0.5 and the result 1.1. When
// two keys share a time, the later one starts the next segment, which gives a jump.
const AnimKey& AnimTrack::Sample(float t, float out[4]) const {
  // Keys are few; the first key after t bounds the segment.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimKey& k) { return v < k.time; });
  if (it == keys.begin()) {
    std::copy(std::begin(it->v), std::end(it->v), out);
    return *it;
  }
  const AnimKey& a = *(it - 1);
  // Past the last key, or in a constant track, the value holds from the key at or before t.
  if (it == keys.end() || constant) {
    std::copy(std::begin(a.v), std::end(a.v), out);
    return a;
  }
  const AnimKey& b = *it;
  float span = b.time - a.time;
  float k = span > 0 ? (t - a.time) / span : 1.0f;
  // Writes four floats whatever the property's width, so the caller's buffer must hold four.
  for (int i = 0; i < 4; ++i) out[i] = a.v[i] + (b.v[i] - a.v[i]) * k;
  return a;
}

namespace detail {
namespace {

using json = nlohmann::json;

// Fills either key.text or key.v, depending on the property's width. On false the key may be
// partly filled, and ParseClip throws it away.
bool ReadKeyValue(const json& v, AnimProperty prop, AnimKey& key) {
  int w = AnimPropertyWidth(prop);
  if (w == -1) {
    if (!v.is_string()) return false;
    key.text = v.get<std::string>();
    return true;
  }
  if (w == 0) {
    if (v.is_boolean()) key.v[0] = v.get<bool>() ? 1.0f : 0.0f;
    else if (v.is_number()) key.v[0] = v.get<float>() != 0 ? 1.0f : 0.0f;
    else return false;
    return true;
  }
  // Colors go before the number and list branches because ReadColor decides which forms it takes.
  if (prop == AnimProperty::Color) {
    Color c;
    if (!ReadColor(c, v)) return false;
    key.v[0] = c.r;
    key.v[1] = c.g;
    key.v[2] = c.b;
    key.v[3] = c.a;
    return true;
  }
  if (v.is_number()) {
    // A single number: the value itself, or a uniform scale.
    if (w != 1 && prop != AnimProperty::Scale) return false;
    for (int i = 0; i < w; ++i) key.v[i] = v.get<float>();
    return true;
  }
  // A list may be shorter than the width but not shorter than two: [5, 6] for a position leaves z
  // at the key's default 0. Single-float properties take no list at all.
  if (!v.is_array() || v.size() < 2 || static_cast<int>(v.size()) > w || w < 2) return false;
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) return false;
    key.v[i] = v[i].get<float>();
  }
  if (prop == AnimProperty::Scale && v.size() == 2) key.v[2] = 1;  // 2D scale keeps z at 1
  return true;
}

// Accepts [time, value] or an object. When an object has both the short and the long name, the
// long one wins because it is looked up last.
bool ReadKey(const json& k, AnimProperty prop, AnimKey& key) {
  const json* t = nullptr;
  const json* v = nullptr;
  if (k.is_array() && k.size() == 2) {
    t = &k[0];
    v = &k[1];
  } else if (k.is_object()) {
    if (k.contains("t")) t = &k["t"];
    if (k.contains("time")) t = &k["time"];
    if (k.contains("v")) v = &k["v"];
    if (k.contains("value")) v = &k["value"];
  }
  // Written as a negated >= so that a NaN time would be refused along with negative ones.
  if (!t || !v || !t->is_number() || !(t->get<float>() >= 0)) return false;
  key.time = t->get<float>();
  return ReadKeyValue(*v, prop, key);
}

}  // namespace

// Returns null only when the document is not an object; other problems add to `errors` and the
// rest of the clip is still built.
std::shared_ptr<AnimationClip> ParseClip(const json& j, const std::string& where, std::vector<std::string>& errors) {
  if (!j.is_object()) {
    errors.push_back(where + ": a clip must be an object");
    return nullptr;
  }
  auto clip = std::make_shared<AnimationClip>();
  // Latest time of the accepted keys and events; it becomes the length when the document gives
  // none.
  float last = 0;
  if (j.contains("tracks")) {
    const json& tracks = j["tracks"];
    if (!tracks.is_array()) errors.push_back(where + ": \"tracks\" must be a list");
    for (size_t i = 0; tracks.is_array() && i < tracks.size(); ++i) {
      const json& tj = tracks[i];
      std::string at = where + ": track " + std::to_string(i);
      if (!tj.is_object() || !tj.contains("property") || !tj["property"].is_string()) {
        errors.push_back(at + ": needs a \"property\"");
        continue;
      }
      AnimTrack track;
      std::string prop = tj["property"].get<std::string>();
      if (!ParseAnimProperty(prop, track.property)) {
        errors.push_back(at + ": unknown property \"" + prop + "\"");
        continue;
      }
      if (tj.contains("path")) {
        if (!tj["path"].is_string()) {
          errors.push_back(at + ": \"path\" must be a string");
          continue;
        }
        track.path = tj["path"].get<std::string>();
      }
      std::string interp = "linear";
      // A value that is no string turns into "?", so it fails the next check and is reported
      // there.
      if (tj.contains("interpolation")) interp = tj["interpolation"].is_string() ? tj["interpolation"].get<std::string>() : "?";
      if (interp != "linear" && interp != "constant") errors.push_back(at + ": interpolation \"" + interp + "\" is neither linear nor constant; using linear");
      // Bools and sprite names have no values in between, so their tracks are constant whatever
      // the document says.
      track.constant = interp == "constant" || AnimPropertyWidth(track.property) <= 0;
      if (!tj.contains("keys") || !tj["keys"].is_array() || tj["keys"].empty()) {
        errors.push_back(at + " (" + prop + "): needs a non-empty \"keys\" list");
        continue;
      }
      for (size_t k = 0; k < tj["keys"].size(); ++k) {
        AnimKey key;
        if (!ReadKey(tj["keys"][k], track.property, key)) {
          errors.push_back(at + " (" + prop + "): key " + std::to_string(k) + " is not [time >= 0, value] of the right kind");
          continue;
        }
        last = std::max(last, key.time);
        track.keys.push_back(std::move(key));
      }
      // The bad keys were reported one by one above, so a track left without keys is dropped with
      // no further message.
      if (track.keys.empty()) continue;
      // Stable, so keys with equal times keep their document order and the last one written starts
      // the next segment in Sample.
      std::stable_sort(track.keys.begin(), track.keys.end(), [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
      clip->tracks.push_back(std::move(track));
    }
  }
  if (j.contains("events")) {
    const json& events = j["events"];
    if (!events.is_array()) errors.push_back(where + ": \"events\" must be a list");
    for (size_t i = 0; events.is_array() && i < events.size(); ++i) {
      const json& ej = events[i];
      std::string at = where + ": event " + std::to_string(i);
      if (!ej.is_object() || !ej.contains("time") || !ej["time"].is_number() || !(ej["time"].get<float>() >= 0) ||
          !ej.contains("method") || !ej["method"].is_string() || ej["method"].get<std::string>().empty()) {
        errors.push_back(at + ": needs \"time\" (>= 0) and \"method\"");
        continue;
      }
      AnimEvent e;
      e.time = ej["time"].get<float>();
      e.method = ej["method"].get<std::string>();
      // The first argument of the right type wins, in the order int, float, string. An "int" of
      // 2.5 is not an integer and falls through; with no other usable argument the event is kept
      // and called without one.
      if (ej.contains("int") && ej["int"].is_number_integer()) {
        e.arg.kind = MessageArg::Kind::Int;
        e.arg.i = ej["int"].get<int>();
      } else if (ej.contains("float") && ej["float"].is_number()) {
        e.arg.kind = MessageArg::Kind::Float;
        e.arg.f = ej["float"].get<float>();
      } else if (ej.contains("string") && ej["string"].is_string()) {
        e.arg.kind = MessageArg::Kind::String;
        e.arg.s = ej["string"].get<std::string>();
      } else if (ej.contains("int") || ej.contains("float") || ej.contains("string")) {
        errors.push_back(at + " (" + e.method + "): the argument has the wrong type; called without one");
      }
      last = std::max(last, e.time);
      clip->events.push_back(std::move(e));
    }
    // Events with equal times stay in document order, which is also the order they fire in.
    std::stable_sort(clip->events.begin(), clip->events.end(), [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  }
  clip->length = last;
  if (j.contains("length")) {
    if (j["length"].is_number() && j["length"].get<float>() >= 0) {
      clip->length = j["length"].get<float>();
      if (clip->length < last) {
        errors.push_back(where + ": length is shorter than its last key or event; later events fire at the end");
        // With length 0.6, an event at 0.8 moves to 0.6, since playback of a clip that does not
        // loop never gets to 0.8. Clamping keeps the list sorted. Keys are not moved.
        for (AnimEvent& e : clip->events) e.time = std::min(e.time, clip->length);
      }
    } else {
      errors.push_back(where + ": \"length\" must be a number >= 0");
    }
  }
  if (j.contains("loop")) {
    if (j["loop"].is_boolean()) clip->loop = j["loop"].get<bool>();
    else errors.push_back(where + ": \"loop\" must be true or false");
  }
  return clip;
}

}  // namespace detail

// Null for text that is not JSON or not an object. A clip with bad tracks or events still loads,
// with each problem logged.
std::shared_ptr<AnimationClip> ResourceTraits<AnimationClip>::Decode(const std::string& file, std::string bytes) {
  std::string why;
  nlohmann::json j = ParseJson(bytes, &why);
  if (j.is_discarded()) {
    Log::Error(file, ": not a JSON document (", why, ")");
    return nullptr;
  }
  std::vector<std::string> errors;
  auto clip = detail::ParseClip(j, file, errors);
  for (auto& e : errors) Log::Error(e);
  if (clip) {
    // The name keeps its extension: "ui/Pop.clip.json" gives "Pop.clip.json".
    size_t slash = file.find_last_of('/');
    clip->name = file.substr(slash == std::string::npos ? 0 : slash + 1);
  }
  return clip;
}

}  // namespace eng
