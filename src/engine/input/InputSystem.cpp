/*
 * Gathers one frame of raw events and applies them to the shared snapshot that Input reads.
 * Creating or destroying a system resets that snapshot, while replacing or taking the source drops
 * only the deferred events.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Time.h"
#include "engine/input/InputState.h"
#include "engine/input/SdlInputSource.h"
#include "engine/ui/EventSystem.h"

namespace eng {

InputSystem::InputSystem(std::unique_ptr<InputSource> source) : source_(std::move(source)) {
  CurrentInputState().Reset();
}

InputSystem::~InputSystem() { CurrentInputState().Reset(); }

void InputSystem::ReplaceSource(std::unique_ptr<InputSource> source) {
  source_ = std::move(source);
  carried_.clear();
}

std::unique_ptr<InputSource> InputSystem::TakeSource() {
  carried_.clear();
  // Leaves source_ null; Snapshot then skips polling but still applies the frame.
  return std::move(source_);
}

void InputSystem::OnInput() { Snapshot(Time::unscaledDeltaTime(), Time::realtimeSinceStartup()); }

void InputSystem::Snapshot(float dt, double now) {
  batch_.clear();
  // Deferred events go in ahead of newly polled ones, so arrival order is kept. The swap also
  // leaves carried_ empty for Apply to refill.
  batch_.swap(carried_);
  InputState& s = CurrentInputState();
  if (source_) {
    source_->Poll(batch_);
    s.touchSupported = source_->touchSupported();
    s.mousePresent = source_->mousePresent();
  }
  s.Apply(batch_, carried_, dt, now);
}

InputSystem* AddInputSystems(Engine& engine, std::unique_ptr<InputSource> source) {
  InputSystem* input = engine.AddSystem<InputSystem>(std::move(source));
  InstallEventSystemProcessing(engine);
  return input;
}

void InstallInputSystem(Engine& engine, SdlPlatform& platform) {
  AddInputSystems(engine, std::make_unique<SdlInputSource>(&platform));
}

}  // namespace eng
