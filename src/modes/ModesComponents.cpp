// Registers the other play modes (runner, look, camera rig, orbit, aim probe,
// keyboard walker) and the ambulance ride, and names the layer the aim probe
// looks for.
#include "engine/core/Layers.h"
#include "engine/data/Reflect.h"
#include "modes/AmbulanceRide.h"
#include "modes/CameraHandle.h"
#include "modes/FistPlayerController.h"
#include "modes/PlayerAutoshoot.h"
#include "modes/PlayerControl.h"
#include "modes/RideHeart.h"
#include "modes/RidePuddle.h"
#include "modes/RunPlayerController.h"
#include "modes/TargetRotate.h"

namespace hc {

/// The layer of things the aim probe aims at.
constexpr int kEnemyLayer = 8;

void RegisterModesComponents() {
  eng::Layers::SetName(kEnemyLayer, PlayerAutoshoot::kEnemyLayer);
  eng::RegisterComponent<RunPlayerController>("RunPlayerController");
  eng::RegisterComponent<FistPlayerController>("FistPlayerController");
  eng::RegisterComponent<CameraHandle>("CameraHandle");
  eng::RegisterComponent<TargetRotate>("TargetRotate");
  eng::RegisterComponent<PlayerAutoshoot>("PlayerAutoshoot");
  eng::RegisterComponent<PlayerControl>("PlayerControl");
  eng::RegisterComponent<AmbulanceRide>("AmbulanceRide");
  eng::RegisterComponent<RideHeart>("RideHeart");
  eng::RegisterComponent<RidePuddle>("RidePuddle");
}

}  // namespace hc
