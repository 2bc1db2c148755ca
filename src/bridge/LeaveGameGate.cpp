/*
 * Holds one process-wide check and sends every request to leave through it. The check receives
 * `pass` and decides when, or whether, it runs.
 */
#include "bridge/LeaveGameGate.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace hc {
namespace {
LeaveGameGate::Check& Installed() {
  static LeaveGameGate::Check check;
  return check;
}
}  // namespace

LeaveGameGate::Check LeaveGameGate::Install(Check check) {
  Check previous = std::move(Installed());
  Installed() = std::move(check);
  return previous;
}

void LeaveGameGate::Through(const std::string& what, std::function<void()> pass) {
  // An installed check comes first even in a headless run; the shortcut below applies only without
  // one.
  if (Installed()) {
    Installed()(what, std::move(pass));
    return;
  }
  if (eng::Application::isHeadless()) {
    if (pass) pass();
    return;
  }
  eng::Log::Error("grown-up check: none is installed; ", what, " does not leave the game");
}

}  // namespace hc
