/*
 * Turns elapsed real time into an index into frames and puts that sprite on the target image. Play
 * saves the image's own sprite and enabled flag, Update advances the clock, and Stop, the end of a
 * clip that does not loop, or disabling gives them back. Pause leaves the current picture up.
 */
#include "engine/video/VideoPlayer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Graphic.h"

namespace eng {

Image* VideoPlayer::target() const {
  if (Image* t = targetImage.get()) return t;
  return GetComponent<Image>();
}

void VideoPlayer::Awake() {
  if (playOnAwake) Play();
}

void VideoPlayer::Play() {
  if (frames.empty() || frameRate <= 0) {
    Log::Warning("VideoPlayer on \"", name(), "\": no clip to play");
    return;
  }
  Image* image = target();
  if (!image) {
    Log::Warning("VideoPlayer on \"", name(), "\": no image to show the clip on");
    return;
  }
  // Play can be called again while playing or paused; without this test the second call would save
  // a clip picture as the image's own.
  if (!holding_) {
    held_ = image->sprite.shared();
    heldEnabled_ = image->enabled();
    holding_ = true;
  }
  image->SetEnabled(true);
  // A pause within frame 0 starts that frame afresh; from a later frame the clock carries on.
  if (!playing_ && frame_ == 0) clock_ = 0;
  playing_ = true;
  Show(frame_);
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
  playing_ = false;
  frame_ = 0;
  clock_ = 0;
  Restore();
}

void VideoPlayer::OnDisable() {
  if (playing_ || holding_) Stop();
}

void VideoPlayer::Show(int f) {
  frame_ = f;
  if (Image* image = target()) image->SetSprite(frames[static_cast<size_t>(f)].shared());
}

void VideoPlayer::Restore() {
  if (!holding_) return;
  holding_ = false;
  if (Image* image = target()) {
    image->SetSprite(std::move(held_));
    image->SetEnabled(heldEnabled_);
  }
  held_.reset();
}

void VideoPlayer::Update() {
  if (!playing_) return;
  clock_ += Time::unscaledDeltaTime();
  int n = static_cast<int>(frames.size());
  // At 12 frames a second, a clock of 0.30 s gives floor(3.6) = 3. A slow update skips pictures
  // instead of stretching the clip.
  auto f = static_cast<long long>(std::floor(clock_ * frameRate));
  if (f < n) {
    if (f != frame_) Show(static_cast<int>(f));
    return;
  }
  loopPointReached.Emit();
  if (isLooping) {
    // Carries the overshoot into the next round: 10 frames at 12 a second last 0.833 s, so a clock
    // of 0.90 becomes 0.067 and shows frame 0.
    clock_ = std::fmod(clock_, n / frameRate);
    Show(static_cast<int>(std::floor(clock_ * frameRate)) % n);
  } else {
    Stop();
  }
}

void VideoPlayer::Reflect(TypeBuilder<VideoPlayer>& t) {
  t.Field("frames", &VideoPlayer::frames)
      .Field("frameRate", &VideoPlayer::frameRate)
      .Field("isLooping", &VideoPlayer::isLooping)
      .Field("playOnAwake", &VideoPlayer::playOnAwake)
      .Field("targetImage", &VideoPlayer::targetImage)
      .Method("Play", &VideoPlayer::Play)
      .Method("Pause", &VideoPlayer::Pause)
      .Method("Stop", &VideoPlayer::Stop);
}

void RegisterVideoComponents() { RegisterComponent<VideoPlayer>("VideoPlayer"); }

}  // namespace eng
