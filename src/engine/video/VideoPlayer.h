#pragma once
// VideoPlayer: plays a clip onto a UI image. A clip is a list of pictures
// shown in turn at frameRate (scene data), on real time, so it plays while the
// game is paused. While it plays the target image is on and shows the clip;
// when it ends or is stopped the image gets back the picture and the
// enabled flag it had before (an overlay that is off at rest stays hidden).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/data/AssetRef.h"
#include "engine/render/Sprite.h"

namespace eng {

template <class T> class TypeBuilder;
class Image;

class VideoPlayer : public Component {
 public:
  std::vector<AssetRef<Sprite>> frames;
  float frameRate = 12;
  bool isLooping = false;
  bool playOnAwake = false;
  /// The image the clip is shown on (the image on this object when unset).
  Ref<Image> targetImage;
  /// Raised when the clip reaches its end (each time round when looping).
  Signal<> loopPointReached;

  void Play();
  void Pause();
  void Stop();
  bool isPlaying() const { return playing_; }
  /// The picture of the clip shown now (0-based).
  int frame() const { return frame_; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  static void Reflect(TypeBuilder<VideoPlayer>& t);

 private:
  Image* target() const;
  void Show(int frame);
  void Restore();
  bool playing_ = false;
  bool holding_ = false;  // the target's own picture and flag are kept in held_, heldEnabled_
  bool heldEnabled_ = true;
  std::shared_ptr<Sprite> held_;
  int frame_ = 0;
  double clock_ = 0;
};

void RegisterVideoComponents();

}  // namespace eng
