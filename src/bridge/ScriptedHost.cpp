/*
 * Plays the host from a JSON script. Parse checks the text and builds a Script, stopping at the
 * first problem with its place in the error. Call looks up the rule of an operation and picks the
 * message and payload that the answer needs; Send delivers it at once or queues it with a due
 * frame. Update, run once per frame, posts the queued answers that are due and then the script's
 * own injections. Due frames and injection frames are both compared with Time::frameCount, and
 * nothing is sent while there is no bridge.
 */
#include "bridge/ScriptedHost.h"

#include <nlohmann/json.hpp>

#include <set>

#include "bridge/ClientIdeSystem.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Json.h"

namespace hc {
namespace {

using json = nlohmann::json;

// Small enough that the checked value fits the int in Rule::delayFrames.
constexpr long long kMaxDelayFrames = 1000000;

bool ReadAnswer(const std::string& word, ScriptedHost::Answer& out) {
  if (word == "succeed") out = ScriptedHost::Answer::Succeed;
  else if (word == "fail") out = ScriptedHost::Answer::Fail;
  else if (word == "never") out = ScriptedHost::Answer::Never;
  else if (word == "error") out = ScriptedHost::Answer::Error;
  else return false;
  return true;
}

// Refuses keys it does not know, so a misspelt "delayFrame" is an error and does not quietly leave
// the default in place.
bool CheckKeys(const json& obj, const std::set<std::string>& allowed, const std::string& where, std::string& error) {
  for (auto it = obj.begin(); it != obj.end(); ++it)
    if (!allowed.count(it.key())) {
      error = where + ": unknown key \"" + it.key() + "\"";
      return false;
    }
  return true;
}

// A payload is a string, or a JSON object or array sent as its text (a native ad message, say).
bool ReadPayload(const json& j, const std::string& where, std::string& out, std::string& error) {
  // A string is sent as its bare text, without JSON quotes. An object is written out again in
  // compact form, so its spacing may differ from the script.
  if (j.is_string()) {
    out = j.get<std::string>();
    return true;
  }
  if (j.is_object() || j.is_array()) {
    out = j.dump();
    return true;
  }
  error = where + ": expected a string, or an object or array to send as JSON";
  return false;
}

// Accepts a bare answer word or an object. The word sets only the answer: "fail" keeps the delay
// of one frame and the operation's own message.
bool ReadRule(const json& j, const std::string& where, ScriptedHost::Rule& rule, std::string& error) {
  rule = {};
  if (j.is_string()) {
    if (!ReadAnswer(j.get<std::string>(), rule.answer)) {
      error = where + ": \"" + j.get<std::string>() + "\" is none of succeed, fail, never, error";
      return false;
    }
    return true;
  }
  if (!j.is_object()) {
    error = where + ": expected \"succeed\", \"fail\", \"never\", \"error\" or an object";
    return false;
  }
  if (!CheckKeys(j, {"answer", "delayFrames", "callback", "payload"}, where, error)) return false;
  if (auto it = j.find("answer"); it != j.end()) {
    if (!it->is_string() || !ReadAnswer(it->get<std::string>(), rule.answer)) {
      error = where + ".answer: expected succeed, fail, never or error";
      return false;
    }
  }
  if (auto it = j.find("delayFrames"); it != j.end()) {
    if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > kMaxDelayFrames) {
      error = where + ".delayFrames: expected a whole number of frames, 0 to " + std::to_string(kMaxDelayFrames);
      return false;
    }
    rule.delayFrames = static_cast<int>(it->get<long long>());
  }
  if (auto it = j.find("callback"); it != j.end()) {
    if (!it->is_string() || it->get<std::string>().empty()) {
      error = where + ".callback: expected a message name";
      return false;
    }
    rule.callback = it->get<std::string>();
  }
  // A missing payload stays empty; one of the wrong type makes the whole rule fail.
  if (auto it = j.find("payload"); it != j.end() && !ReadPayload(*it, where + ".payload", rule.payload, error))
    return false;
  return true;
}

}  // namespace

std::optional<ScriptedHost::Script> ScriptedHost::Parse(const std::string& text, std::string& error) {
  std::string why;
  json doc = eng::ParseJson(text, &why);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "the host script is not a JSON object" + (why.empty() ? "" : " (" + why + ")");
    return std::nullopt;
  }
  if (!CheckKeys(doc, {"default", "operations", "channel", "picture", "privacyText", "inject"}, "host script", error))
    return std::nullopt;
  // Keys left out keep the defaults of Script, so "{}" is a valid script in which requests succeed
  // after one frame.
  Script s;
  if (auto it = doc.find("default"); it != doc.end() && !ReadRule(*it, "default", s.defaultRule, error))
    return std::nullopt;
  if (auto it = doc.find("operations"); it != doc.end()) {
    if (!it->is_object()) {
      error = "operations: expected an object of operation name -> rule";
      return std::nullopt;
    }
    for (auto op = it->begin(); op != it->end(); ++op) {
      Rule r;
      // Each rule starts from the defaults of Rule, not from the script's "default" entry. With
      // "default": "fail", an operation given only {"delayFrames": 5} still succeeds, five frames
      // later.
      if (!ReadRule(op.value(), "operations." + op.key(), r, error)) return std::nullopt;
      s.operations.emplace_back(op.key(), r);
    }
  }
  // A string is taken as the finished payload and an object is written out as JSON; unlike a
  // rule's payload, an array is refused.
  if (auto it = doc.find("channel"); it != doc.end()) {
    if (it->is_string()) s.channel = it->get<std::string>();
    else if (it->is_object()) s.channel = it->dump();
    else {
      error = "channel: expected the configuration as an object or a payload string";
      return std::nullopt;
    }
  }
  if (auto it = doc.find("picture"); it != doc.end()) {
    if (!it->is_string()) {
      error = "picture: expected Base64 text";
      return std::nullopt;
    }
    s.picture = it->get<std::string>();
  }
  if (auto it = doc.find("privacyText"); it != doc.end()) {
    if (!it->is_string()) {
      error = "privacyText: expected a string";
      return std::nullopt;
    }
    s.privacyText = it->get<std::string>();
  }
  if (auto it = doc.find("inject"); it != doc.end()) {
    if (!it->is_array()) {
      error = "inject: expected a list of {\"frame\", \"callback\", \"payload\"}";
      return std::nullopt;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      const json& e = (*it)[i];
      std::string where = "inject[" + std::to_string(i) + "]";
      if (!e.is_object()) {
        error = where + ": expected an object";
        return std::nullopt;
      }
      if (!CheckKeys(e, {"frame", "callback", "payload"}, where, error)) return std::nullopt;
      Injection inj;
      auto f = e.find("frame");
      // The frame is required and may be 0, which means the first Update that has a bridge.
      if (f == e.end() || !f->is_number_integer() || f->get<long long>() < 0) {
        error = where + ".frame: expected a frame number, 0 or more";
        return std::nullopt;
      }
      inj.frame = f->get<long long>();
      auto c = e.find("callback");
      if (c == e.end() || !c->is_string() || c->get<std::string>().empty()) {
        error = where + ".callback: expected a message name";
        return std::nullopt;
      }
      inj.callback = c->get<std::string>();
      if (auto p = e.find("payload"); p != e.end() && !ReadPayload(*p, where + ".payload", inj.payload, error))
        return std::nullopt;
      s.inject.push_back(std::move(inj));
    }
  }
  return s;
}

std::optional<ScriptedHost::Script> ScriptedHost::Load(const std::string& file, std::string& error) {
  auto text = eng::Resources::ReadFile(file, kMaxFileBytes, error);
  if (!text) {
    // ReadFile leaves its reason in error, and the prefix tells it apart from a fault in the
    // script itself.
    error = "cannot read the file: " + error;
    return std::nullopt;
  }
  return Parse(*text, error);
}

// Runs the same path as Load and throws the script away, so a file that passes here also parses
// when it is loaded.
std::string ScriptedHost::CheckFile(const std::string& file) {
  std::string error;
  if (!Load(file, error)) return error;
  return {};
}

ScriptedHost::ScriptedHost() : ScriptedHost(Script{}) {}

// script_ is declared before injected_ and so is filled first; the flags are sized from the member
// because the parameter has been moved from. Changing the order of the members would break this.
ScriptedHost::ScriptedHost(Script script) : script_(std::move(script)), injected_(script_.inject.size(), false) {}

// Names must match exactly; an operation without its own rule gets the default one. The reference
// points into script_, so it is good only as long as this host lives.
const ScriptedHost::Rule& ScriptedHost::RuleFor(const std::string& operation) const {
  for (const auto& [name, rule] : script_.operations)
    if (name == operation) return rule;
  return script_.defaultRule;
}

// Only Error makes the call itself fail. Fail is a normal call whose message carries the bad news,
// and Never sends nothing, so the game is left waiting.
eng::HostResult ScriptedHost::Call(const std::string& operation, const std::string& argument) {
  const Rule& rule = RuleFor(operation);
  if (rule.answer == Answer::Error) return eng::HostResult::Fail("the scripted host refuses \"" + operation + "\"");
  if (rule.answer == Answer::Never) return {};
  // A callback of the rule's own replaces the usual message, and then it no longer matters whether
  // the answer is Succeed or Fail.
  if (!rule.callback.empty()) {
    Send(rule, rule.callback, rule.payload);
    return {};
  }
  bool ok = rule.answer == Answer::Succeed;
  if (ClientIdeSystem::IsVideo(operation)) {
    // Success sends the request's argument back, or "reward" when it was empty.
    if (ok) Send(rule, "callMsg", argument.empty() ? "reward" : argument);
    else Send(rule, "callFail", "the scripted video failed");
  } else if (operation == "onChannelInfo") {
    // A failed channel request is still answered, with an empty payload.
    Send(rule, "callChannel", ok ? script_.channel : "");
  } else if (operation == "CustomizeImg") {
    // The payload has the form ReadPictureMessage expects. With argument "3" and no picture data
    // it is "3_ZkL_", which selects built-in picture 3, so a failure and a success without data
    // look the same.
    Send(rule, "callImgArr", argument + "_ZkL_" + (ok ? script_.picture : ""));
  } else if (ClientIdeSystem::IsShortcut(operation)) {
    Send(rule, "callBool", ok ? "true" : "false");
  } else if (operation == "YinSiZhengCeVal") {
    Send(rule, "callYSVal", ok ? script_.privacyText : "-1");
  } else if (operation == "ShareScreenshot") {
    eng::Log::Info("scripted host: the picture ", argument, " is shared (no answer)");
  }
  // An operation that matches no branch gets no message, even when its rule says succeed.
  return {};
}

void ScriptedHost::Send(const Rule& rule, std::string callback, std::string payload) {
  if (!bridge()) return;
  // With delay 0 the receiver runs before Call returns, so the game code that made the request
  // must cope with an answer that early. Other answers wait in pending_ for Update.
  if (rule.delayFrames == 0) {
    bridge()->DeliverNow(bridge()->receiverName(), callback, payload);
  } else {
    pending_.push_back({eng::Time::frameCount() + rule.delayFrames, std::move(callback), std::move(payload)});
  }
}

void ScriptedHost::Update() {
  if (!bridge()) return;
  long long now = eng::Time::frameCount();
  // Due answers are moved out of pending_ before the first one is posted, so a new request set off
  // by a post can add to the queue without disturbing this loop.
  std::vector<Pending> due;
  std::erase_if(pending_, [&](Pending& p) {
    // An answer with delay 1 queued in frame 10 goes out in frame 11, or in the next Update after
    // that if frame 11 had none.
    if (p.due > now) return false;
    due.push_back(std::move(p));
    return true;
  });
  for (auto& p : due) bridge()->Post(p.callback, p.payload);
  for (size_t i = 0; i < script_.inject.size(); ++i) {
    // An injection whose frame has already passed is still sent: one for frame 5 goes out in frame
    // 8 if that is the first Update with a bridge.
    if (injected_[i] || script_.inject[i].frame > now) continue;
    // Marked before posting, so each entry is sent once even if the post leads back into Update.
    injected_[i] = true;
    const Injection& inj = script_.inject[i];
    eng::Log::Info("scripted host: frame ", now, ": sends ", inj.callback, " (", inj.payload.size(), " bytes)");
    bridge()->Post(inj.callback, inj.payload);
  }
}

}  // namespace hc
