#pragma once
// AmbulanceRide: the rules of the bonus ride. The child drives the
// ambulance (a RunPlayerController) down the road to the hospital, picks up
// the hearts it passes, splashes through or jumps over puddles; nothing can
// be lost. Reaching the hospital, or the home button, ends the ride: every
// heart becomes coinsPerHeart coins, a banner says so, and the loading
// scene takes the child back to the main menu.
// The ambulance shown is the vehicle in use from the garage (the profile's
// "CurrentBikeNum"), when the ride has a model for it. The jump button has
// the space bar beside it, for a mouse whose one pointer holds the stick.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/routine/Routine.h"

namespace eng {
class Button;
class Text;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class RideHeart;
class RidePuddle;
class RunPlayerController;

class AmbulanceRide : public eng::Component {
 public:
  static inline eng::Ref<AmbulanceRide> current;  // the ride being played

  eng::Ref<RunPlayerController> runner;
  std::vector<eng::Ref<RideHeart>> hearts;
  std::vector<eng::Ref<RidePuddle>> puddles;
  eng::Ref<eng::Text> heartsText;
  eng::Ref<eng::SceneObject> heartsPill;    // pops when a heart comes in
  eng::Ref<eng::SceneObject> hint;          // "push the stick", until the ambulance moves
  eng::Ref<eng::SceneObject> finishBanner;
  eng::Ref<eng::Text> finishText;           // "+N"
  eng::Ref<eng::SceneObject> shadow;        // lies on the ground under the ambulance
  eng::Ref<eng::Button> homeButton;
  std::vector<eng::Ref<eng::SceneObject>> controls;  // hidden once the ride is over
  float finishZ = 220;       // the hospital gate
  float pickupRadius = 1.5f;
  int coinsPerHeart = 1;
  float endSeconds = 3;      // how long the banner shows before the menu comes back
  float centreHeight = 0.8f; // the ambulance's middle above its feet, for pickups

  int collected() const { return collected_; }
  bool finished() const { return finished_; }
  bool reachedHospital() const { return reached_; }
  /// The coins the hearts so far are worth.
  int coinsEarned() const { return collected_ * coinsPerHeart; }

  /// The home button: the ride ends here, hearts counted.
  void GoHome();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void Reflect(eng::TypeBuilder<AmbulanceRide>& t);

 private:
  void End(bool reachedHospital);
  eng::Routine BackToMenu(float seconds);
  void CollectHearts(eng::Vec3 feet);
  void PlaceShadow(eng::Vec3 feet);
  int collected_ = 0;
  bool finished_ = false;
  bool reached_ = false;
  bool skinChosen_ = false;
  eng::Vec3 start_{};
  eng::Vec3 shadowScale_{1, 1, 1};
};

}  // namespace hc
