#pragma once
// EventSystem: one per scene. Its PointerInputModule (a component on the same
// object; added at creation when missing) turns each frame's touches and mouse
// into pointer events: down, up, click, enter, exit, begin-drag, drag,
// end-drag, drop and scroll. The engine runs it in the pointer phase of the
// frame (after the fixed steps, before Update).
//
// Rules the game relies on:
// - up and end-drag go to the object that got the down, wherever the pointer
//   is released; a click is an up over the object that got the down;
// - once a drag starts on another object (a scroll view around a button), the
//   pressed object gets its up at once and no click;
// - each finger is its own pointer (its finger id); the mouse is pointer -1;
//   while touches exist the mouse (which the first touch simulates) is ignored;
// - processing twice in one frame does nothing the second time.
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

template <class T> class TypeBuilder;
class Canvas;
class Engine;
class PointerInputModule;

/// What the pointer input module reads. The default answers come from Input;
/// replace it (PointerInputModule::inputOverride) to feed pointers from elsewhere.
class PointerInput {
 public:
  virtual ~PointerInput() = default;
  virtual bool touchSupported() { return Input::touchSupported(); }
  virtual bool mousePresent() { return Input::mousePresent(); }
  virtual int touchCount() { return Input::touchCount(); }
  virtual Touch GetTouch(int index) { return Input::GetTouch(index); }
  virtual Vec2 mousePosition() { return Input::mousePosition(); }
  virtual Vec2 mouseScrollDelta() { return Input::mouseScrollDelta(); }
  virtual bool GetMouseButton(int b) { return Input::GetMouseButton(b); }
  virtual bool GetMouseButtonDown(int b) { return Input::GetMouseButtonDown(b); }
  virtual bool GetMouseButtonUp(int b) { return Input::GetMouseButtonUp(b); }
  virtual float GetAxisRaw(std::string_view axis) { return Input::GetAxisRaw(axis); }
  virtual bool GetButtonDown(std::string_view button) { return Input::GetButtonDown(button); }
};

class EventSystem : public Component {
 public:
  /// Pixels a pointer must move from its press before a drag begins.
  int pixelDragThreshold = 10;

  /// The scene's event system: the first enabled one (null when none).
  static EventSystem* current();

  /// Hits under data.position from every canvas, then from the added raycasters; topmost first.
  void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& out) const;
  std::vector<RaycastResult> RaycastAll(const PointerEventData& data) const;
  /// Whether the pointer (-1 the mouse, else a finger id) is over an object with a hit.
  bool IsPointerOverGameObject(int pointerId = -1) const;

  PointerInputModule* currentInputModule() const;
  /// Runs the input module now (normally the engine does it once per frame).
  void Process();

  /// Hit sources besides the UI graphics (2D colliders), shared by all event systems.
  static void AddRaycaster(PointerRaycaster* raycaster);
  static void RemoveRaycaster(PointerRaycaster* raycaster);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  ~EventSystem() override;
  static void Reflect(TypeBuilder<EventSystem>& t);

 private:
  PointerInputModule* EnsureModule();
  bool listed_ = false;
};

/// The pointer input module: touches and mouse into pointer events.
class PointerInputModule : public Component {
 public:
  /// Read instead of Input when set (not owned; a component is dropped once it is destroyed).
  void SetInputOverride(PointerInput* input);
  PointerInput* inputOverride() const;
  /// The override when set, else the default (Input).
  PointerInput& input();

  /// Deactivating releases every pointer (ups without clicks, end-drags, exits) and stops processing.
  void DeactivateModule();
  void ActivateModule();
  bool isActive() const { return active_; }
  /// Processes this frame's pointers; a second call in the same frame does nothing.
  void Process();

  /// The pointer's current record (null when the pointer is unknown).
  const PointerEventData* GetPointerData(int pointerId) const;
  bool IsPointerOverGameObject(int pointerId) const;

  void OnDisable() override;
  static void Reflect(TypeBuilder<PointerInputModule>& t);

 private:
  friend class EventSystem;
  EventSystem* eventSystem() const;
  PointerEventData& Data(int id, bool& created);
  void Raycast(PointerEventData& d);
  void ProcessTouches();
  void ProcessMouse();
  void Press(PointerEventData& d);
  void Release(PointerEventData& d, bool allowClick);
  void Move(PointerEventData& d, SceneObject* over);
  void Drag(PointerEventData& d);
  void ReleaseAll();

  PointerInput* override_ = nullptr;
  std::weak_ptr<char> overrideToken_;
  bool overrideIsObject_ = false;
  std::map<int, std::unique_ptr<PointerEventData>> pointers_;
  std::vector<RaycastResult> hits_;
  long long lastFrame_ = -1;
  bool active_ = true;
  bool autoAdded_ = false;
  // After a touch gesture the mouse sits where the finger left; it counts again once it moves.
  bool mouseParked_ = false;
  Vec2 parkedAt_;
};

/// Raycasts one canvas (with its nested canvases) only. Optional on a canvas:
/// the event system casts through every canvas without it.
class GraphicRaycaster : public Component {
 public:
  void Raycast(const PointerEventData& data, std::vector<RaycastResult>& out) const;
  static void Reflect(TypeBuilder<GraphicRaycaster>& t);
};

/// The graphics' hits under `screen` as raycast results (restricted to `canvas` and its nested canvases when given).
void RaycastGraphics(Vec2 screen, const Canvas* canvas, std::vector<RaycastResult>& out);

/// Adds the engine system that processes the current event system each frame (once per engine).
void InstallEventSystemProcessing(Engine& engine);

/// Registers the input and widget components (EventSystem, Button, Slider, ...).
void RegisterInputComponents();

}  // namespace eng
