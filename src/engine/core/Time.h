#pragma once
// Time: the frame's clocks. Game (scaled) time drives play; unscaled time
// drives panels and real-time waits, so they run while timeScale is 0.

namespace eng {

struct TimeState {
  float deltaTime = 0;           // scaled frame time (fixed step inside FixedUpdate)
  float unscaledDeltaTime = 0;   // real frame time
  float timeScale = 1;
  double time = 0;               // scaled time since start
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  float fixedDeltaTime = 0.02f;
  long long frameCount = 0;
  bool inFixedStep = false;
};

namespace Time {
TimeState& State();
inline float deltaTime() { return State().inFixedStep ? State().fixedDeltaTime : State().deltaTime; }
inline float unscaledDeltaTime() { return State().unscaledDeltaTime; }
inline float timeScale() { return State().timeScale; }
void SetTimeScale(float scale);
inline double time() { return State().time; }
inline double unscaledTime() { return State().unscaledTime; }
inline double realtimeSinceStartup() { return State().realtimeSinceStartup; }
inline float fixedDeltaTime() { return State().fixedDeltaTime; }
inline long long frameCount() { return State().frameCount; }
}  // namespace Time

}  // namespace eng
