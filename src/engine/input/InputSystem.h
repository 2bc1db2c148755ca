#pragma once
// InputSystem: takes the input source's events once per frame (OnInput) and
// builds the snapshot that Input answers from: touch phases, mouse emulation
// by the first touch, button and key edges, smoothed axes.
//
// Events that would hide an earlier change of the same finger, button or key
// within one frame (a tap whose down and up arrive together) wait for the
// next frame, so every press is seen for at least one frame.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputSource.h"

namespace eng {

class SdlPlatform;

class InputSystem : public EngineSystem {
 public:
  explicit InputSystem(std::unique_ptr<InputSource> source = nullptr);
  ~InputSystem() override;

  void OnInput() override;
  /// Takes one snapshot: `dt` seconds since the last one, `now` a clock in seconds.
  void Snapshot(float dt, double now);

  /// Replaces the source; events the old one left pending are dropped.
  template <class T>
  T* SetSource(std::unique_ptr<T> source) {
    T* raw = source.get();
    ReplaceSource(std::move(source));
    return raw;
  }
  InputSource* source() const { return source_.get(); }
  /// Hands the source back (to wrap it); events it left pending are dropped.
  std::unique_ptr<InputSource> TakeSource();

 private:
  void ReplaceSource(std::unique_ptr<InputSource> source);
  std::unique_ptr<InputSource> source_;
  std::vector<InputEvent> carried_;  // deferred to the next frame
  std::vector<InputEvent> batch_;
};

/// Adds an InputSystem reading `source` and the event system's pointer
/// processing (tests and tools; the game uses InstallInputSystem).
InputSystem* AddInputSystems(Engine& engine, std::unique_ptr<InputSource> source);

/// The game's install: SDL input and the UI event system.
void InstallInputSystem(Engine& engine, SdlPlatform& platform);

}  // namespace eng
