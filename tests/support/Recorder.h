/*
 * Logs lifecycle calls as "label.Method" into one list shared by every recorder, so a test can
 * compare the order across objects; the per-frame methods only raise counters and would otherwise
 * flood it.
 */
#pragma once
// A component that records its lifecycle calls into a shared list, for
// lifecycle-order tests.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace hc::test {

// The list lives as long as the process and nothing here empties it, so a test must clear it
// before relying on its contents.
inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

class Recorder : public eng::Component {
 public:
  explicit Recorder(std::string l = "r") : label(std::move(l)) {}
  std::string label;
  // Optional hooks, run after the call has been logged or counted.
  std::function<void(Recorder&)> onAwake, onStart, onUpdate, onEnable, onDisable, onDestroy;
  int updates = 0, fixedUpdates = 0, lateUpdates = 0;

  void Awake() override { Log("Awake"); if (onAwake) onAwake(*this); }
  void OnEnable() override { Log("OnEnable"); if (onEnable) onEnable(*this); }
  void Start() override { Log("Start"); if (onStart) onStart(*this); }
  void FixedUpdate() override { ++fixedUpdates; }
  void Update() override { ++updates; if (onUpdate) onUpdate(*this); }
  void LateUpdate() override { ++lateUpdates; }
  void OnDisable() override { Log("OnDisable"); if (onDisable) onDisable(*this); }
  void OnDestroy() override { Log("OnDestroy"); if (onDestroy) onDestroy(*this); }

 private:
  void Log(const char* what) { Calls().push_back(label + "." + what); }
};

}  // namespace hc::test
