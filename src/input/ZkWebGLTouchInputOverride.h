#pragma once
// ZkWebGLTouchInputOverride: the browser build's touch input. The page script
// sends every touch event as a text message (see WebTouchMessage.h) to the
// object named "EventSystem"; this component keeps its own list of live
// touches and stands in as the pointer input module's input source, so the UI
// sees these touches and no mouse. Outside the browser build it stays inert.
//
// Beyond the page messages as they come:
// - a touch whose start (or end) has not been through one frame's pointer
//   processing keeps it: a later message for that finger waits for the next
//   frame, so a quick tap is still a press and a release;
// - a touch with no new event becomes stationary after one frame (a press is
//   seen once, not every frame);
// - a touch with no event for kStaleSeconds lost its end message and is
//   dropped (the page repeats held fingers twice a second).
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/ui/EventSystem.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace hc {

class ZkWebGLTouchInputOverride : public eng::Component, public eng::PointerInput {
 public:
  struct TouchData {
    eng::Touch touch;
    eng::Vec2 lastPosition;
    long long lastUpdateTime = 0;  // UTC ticks (100 ns) of the last event
    bool unseen = false;           // phase set by a message that no frame has processed yet
  };

  std::vector<TouchData> _touches;
  eng::Ref<eng::PointerInputModule> _standaloneInputModule;
  bool _isInitialized = false;
  static eng::Ref<ZkWebGLTouchInputOverride> _instance;
  int _touchStartCount = 0, _touchMoveCount = 0, _touchEndCount = 0, _touchCancelCount = 0;
  bool _isWebGLPlatform = false;

  /// A touch with no event for this long is dropped.
  static constexpr double kStaleSeconds = 3.0;
  /// Messages waiting for the next frame, at most.
  static constexpr size_t kMaxWaiting = 256;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // --- page messages (argument: "identifier,x,y,timestamp")
  void OnWebGLTouchStart(const std::string& message);
  void OnWebGLTouchMove(const std::string& message);
  void OnWebGLTouchEnd(const std::string& message);
  void OnWebGLTouchCancel(const std::string& message);

  // --- the input source the pointer input module reads
  bool touchSupported() override;
  bool mousePresent() override;
  int touchCount() override;
  eng::Touch GetTouch(int index) override;
  eng::Vec2 mousePosition() override;
  eng::Vec2 mouseScrollDelta() override;
  bool GetMouseButton(int button) override;
  bool GetMouseButtonDown(int button) override;
  bool GetMouseButtonUp(int button) override;
  float GetAxisRaw(std::string_view axisName) override;
  bool GetButtonDown(std::string_view buttonName) override;

  /// True in the browser build.
  static bool GetIsWebGL();
  /// Hooks for the page: start the page's forwarding once.
  void InitializeWebGLTouches();
  void RegisterTouchCallbacks();
  void ZkWebglTouchStaic();
  void ResetCounters();
  void PrintTouchStats();

  /// The clock of lastUpdateTime: UTC ticks that advance with the engine's real time.
  static long long NowTicks();

  static void Reflect(eng::TypeBuilder<ZkWebGLTouchInputOverride>& t);

 private:
  enum class Kind { Start, Move, End, Cancel };
  struct Waiting {
    Kind kind;
    int id;
    eng::Vec2 at;
  };
  void Receive(Kind kind, const std::string& message);
  void Apply(Kind kind, int id, eng::Vec2 at);
  bool MustWait(int id) const;
  TouchData* Find(int id);
  bool IsLive() const { return _instance.get() == this; }

  std::deque<Waiting> waiting_;
};

}  // namespace hc
