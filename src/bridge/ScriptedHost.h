#pragma once
// ScriptedHost: a host that answers from a script, so any host behaviour can
// be reproduced headless (tests, demo runs). The script format is described
// in bridge/README.md.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Host.h"

namespace hc {

class ScriptedHost : public eng::NativeHost {
 public:
  enum class Answer { Succeed, Fail, Never, Error };
  struct Rule {
    Answer answer = Answer::Succeed;
    int delayFrames = 1;       // 0: answered from inside the call
    std::string callback;      // non-empty: answer with this message instead of the operation's own
    std::string payload;
  };
  struct Injection {
    long long frame = 0;
    std::string callback;
    std::string payload;
  };
  struct Script {
    Rule defaultRule;
    std::vector<std::pair<std::string, Rule>> operations;
    std::string channel;                 // callChannel payload of a successful channel request
    std::string picture;                 // Base64 data of a successful picture request ("" = none)
    std::string privacyText = "Privacy policy of Hand Clinic (scripted host).";
    std::vector<Injection> inject;
  };

  /// Null with the reason in `error` when the text is no valid script.
  static std::optional<Script> Parse(const std::string& text, std::string& error);
  /// Largest script file read.
  static constexpr size_t kMaxFileBytes = 16u << 20;
  /// Reads a script file (a regular file of at most kMaxFileBytes); null with the reason in `error`.
  static std::optional<Script> Load(const std::string& file, std::string& error);
  /// Reads and checks a script file; "" when it is good, else the reason.
  static std::string CheckFile(const std::string& file);

  ScriptedHost();  // every request succeeds
  explicit ScriptedHost(Script script);
  const char* name() const override { return "scripted"; }
  eng::HostResult Call(const std::string& operation, const std::string& argument) override;
  void Update() override;

  const Rule& RuleFor(const std::string& operation) const;
  size_t pendingAnswers() const { return pending_.size(); }

 private:
  struct Pending {
    long long due;
    std::string callback;
    std::string payload;
  };
  void Send(const Rule& rule, std::string callback, std::string payload);
  Script script_;
  std::vector<Pending> pending_;
  std::vector<bool> injected_;
};

}  // namespace hc
