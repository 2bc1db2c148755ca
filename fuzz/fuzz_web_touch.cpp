// Web touch messages in any order with any text, between frames: the parser
// and the touch input must log, never crash, and keep their lists bounded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/EventSystem.h"
#include "input/WebTouchMessage.h"
#include "input/ZkWebGLTouchInputOverride.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool init = [] {
    eng::Log::SetQuiet(true);
    eng::Application::SetPlatform(eng::RuntimePlatform::WebGL);
    return true;
  }();
  (void)init;
  eng::Engine engine;
  eng::InstallEventSystemProcessing(engine);
  eng::SceneObject* es = engine.CreateObject("Events");
  es->AddComponent<eng::PointerInputModule>();
  es->AddComponent<eng::EventSystem>();
  auto* web = es->AddComponent<hc::ZkWebGLTouchInputOverride>();

  // Messages: one selector byte, then the text up to the next 0xFF byte.
  size_t i = 0;
  for (int steps = 0; i < size && steps < 256; ++steps) {
    uint8_t which = data[i++];
    size_t start = i;
    while (i < size && data[i] != 0xFF) ++i;
    std::string text(reinterpret_cast<const char*>(data + start), i - start);
    if (i < size) ++i;
    std::string error;
    if (auto m = hc::ParseWebTouchMessage(text, error); m && (m->identifier < 0 || !error.empty())) std::abort();
    switch (which % 6) {
      case 0: web->OnWebGLTouchStart(text); break;
      case 1: web->OnWebGLTouchMove(text); break;
      case 2: web->OnWebGLTouchEnd(text); break;
      case 3: web->OnWebGLTouchCancel(text); break;
      case 4: engine.Step(1.0 / 60.0); break;
      case 5: engine.Step(1.0 + (which >> 3)); break;  // long gaps: lost ends get dropped
    }
    if (web->touchCount() > 32) std::abort();
    for (int t = 0; t < web->touchCount(); ++t)
      if (web->GetTouch(t).fingerId < 0) std::abort();
  }
  return 0;
}
