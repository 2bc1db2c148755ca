#pragma once
// Bridge fixture: an engine with the host bridge, a scripted host and the
// receiver ClientIdeMessage, plus helpers to read what was asked of the host.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bridge/ClientIdeMessage.h"
#include "bridge/LeaveGameGate.h"
#include "bridge/ScriptedHost.h"
#include "engine/platform/Host.h"
#include "support/EngineFixture.h"

namespace hc::test {

class BridgeFixture : public EngineFixture {
 public:
  void SetUp() override {
    EngineFixture::SetUp();
    // Tests choose their own built-in pictures; the game's provider comes back after.
    savedPictures_ = ClientIdeMessage::builtInPictures;
    ClientIdeMessage::builtInPictures = nullptr;
    bridge = engine->AddSystem<eng::HostBridge>();
    UseScript(R"({"default": "never"})");
    receiverObject = Make("ClientIdeMessage");
    receiver = receiverObject->AddComponent<ClientIdeMessage>();
    bridge->ClearCalls();  // the receiver's own "onReady"
    // A stand-in for the grown-up check: it records what asked and lets it out while gateOpen.
    savedGate_ = LeaveGameGate::Install([this](const std::string& what, std::function<void()> pass) {
      gateAsks.push_back(what);
      if (gateOpen && pass) pass();
    });
  }
  void TearDown() override {
    LeaveGameGate::Install(std::move(savedGate_));
    EngineFixture::TearDown();
    ClientIdeMessage::builtInPictures = savedPictures_;
  }
  /// Replaces the host with a scripted one (the script must be valid).
  ScriptedHost* UseScript(const std::string& json) {
    std::string error;
    auto script = ScriptedHost::Parse(json, error);
    EXPECT_TRUE(script) << error;
    auto h = std::make_unique<ScriptedHost>(script ? *script : ScriptedHost::Script{});
    host = h.get();
    bridge->SetHost(std::move(h));
    return host;
  }
  /// The calls made so far as "operation|argument".
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    for (const auto& c : bridge->calls()) out.push_back(c.operation + "|" + c.argument);
    return out;
  }
  void Answer(const std::string& callback, const std::string& payload) {
    bridge->DeliverNow(receiverObject->name(), callback, payload);
  }

  eng::HostBridge* bridge = nullptr;
  ScriptedHost* host = nullptr;
  eng::SceneObject* receiverObject = nullptr;
  ClientIdeMessage* receiver = nullptr;
  /// What asked the grown-up check, and whether the check lets it out.
  std::vector<std::string> gateAsks;
  bool gateOpen = true;

 private:
  std::function<std::vector<Picture>()> savedPictures_;
  LeaveGameGate::Check savedGate_;
};

}  // namespace hc::test
