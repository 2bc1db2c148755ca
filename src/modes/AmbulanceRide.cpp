/*
 * Runs the ride from its start to the return to the menu. Each frame Update places the shadow and,
 * until the ride is over, collects hearts, passes the runner's position to the puddles and checks
 * the finish line. Reaching finishZ and pressing the home button both lead to End, which pays the
 * coins and shows the banner; BackToMenu then changes the scene after a wait. finished_ keeps End
 * to a single run, and the static RunPlayerController::DontMove stays raised during that wait.
 */
#include "modes/AmbulanceRide.h"

#include <algorithm>

#include "audio/BKMusic.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/physics3d/Physics.h"
#include "engine/storage/Settings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "modes/RideHeart.h"
#include "modes/RidePuddle.h"
#include "modes/RunPlayerController.h"
#include "profile/BrawnManager.h"
#include "shell/MainPanel.h"
#include "shell/UIManager.h"

namespace hc {
namespace {

void Play(const char* sound) {
  if (auto* music = BKMusic::instance()) music->PlaySound(sound);
}

}  // namespace

void AmbulanceRide::Awake() { current = this; }

void AmbulanceRide::OnDestroy() {
  // Another ride may have made itself current in its Awake before this one is destroyed; the test
  // keeps that newer pointer.
  if (current.get() == this) current = nullptr;
}

void AmbulanceRide::Start() {
  eng::Time::SetTimeScale(1);
  // Reached from the main menu: its screen lives on the persistent canvas.
  UIManager::instance().HidePanel<MainPanel>();
  if (auto* r = runner.get()) start_ = r->transform()->position();
  // PlaceShadow multiplies this original scale every frame; working from the current scale would
  // shrink the shadow further each time.
  if (auto* s = shadow.get()) shadowScale_ = s->localScale();
  if (auto* b = homeButton.get()) b->onClick.Connect(this, [this] {
      GoHome();
      Play("Sounds/Button");
    });
  if (auto* t = heartsText.get()) t->text = "0";
  if (auto* banner = finishBanner.get()) banner->SetActive(false);
  Play("Sounds/CarStart");
  Play("Sounds/Siren");
}

void AmbulanceRide::Update() {
  RunPlayerController* r = runner.get();
  if (!r) return;
  if (!skinChosen_) {
    // After the runner's own start, which shows model 0.
    skinChosen_ = true;
    // Without loaded settings the choice falls back to 0, which needs no call because model 0 is
    // already showing.
    const int chosen = eng::Prefs::Current() ? eng::Prefs::GetInt(BrawnManager::SaveCurrentBike, 0) : 0;
    if (chosen != 0) r->ChoosePlayerSkin(chosen);
  }
  const eng::Vec3 feet = r->transform()->position();
  // This stands before the finished_ test, so the shadow still follows the runner while the banner
  // is up.
  PlaceShadow(feet);
  if (finished_) return;
  if (auto* h = hint.get(); h && h->activeSelf() && (feet - start_).Length() > 3) h->SetActive(false);
  // With a mouse there is one pointer, busy on the stick: the space bar jumps too.
  if (eng::Input::GetButtonDown("Jump")) r->ButtonJump();
  // Hearts come before the finish check, so one reached on the last frame is already in collected_
  // when End runs.
  CollectHearts(feet);
  const bool airborne = !r->PlayerOnTheGrounded || r->CharInJump;
  for (auto& p : puddles)
    if (RidePuddle* puddle = p.get()) puddle->Pass(feet, airborne);
  // Nothing else lowers the runner's "Jump" flag: the model lands with the runner.
  if (!airborne)
    if (auto* a = r->anim.get()) a->SetBool("Jump", false);
  if (feet.z >= finishZ) End(true);
}

void AmbulanceRide::CollectHearts(eng::Vec3 feet) {
  // Distances are measured from a point centreHeight above the feet, so pickupRadius is a sphere
  // around the body, not around the ground contact.
  const eng::Vec3 middle = feet + eng::Vec3{0, centreHeight, 0};
  for (auto& ref : hearts) {
    RideHeart* heart = ref.get();
    if (!heart || heart->collected() || !heart->gameObject()->activeInHierarchy()) continue;
    if ((heart->home() - middle).Length() > pickupRadius) continue;
    // A heart is counted only when Collect accepts it.
    if (!heart->Collect()) continue;
    ++collected_;
    if (auto* t = heartsText.get()) t->text = std::to_string(collected_);
    if (eng::SceneObject* pill = heartsPill.get()) {
      // Back to normal size first, so a pulse begins at 1 even if the last one, 0.24 s long, was
      // cut short.
      pill->SetLocalScale({1, 1, 1});
      eng::Tween::Sequence()
          .Append(eng::Tween::Scale(pill, 1.25f, 0.08f))
          .Append(eng::Tween::Scale(pill, 1.0f, 0.16f))
          .SetTarget(pill);
    }
    Play("Sounds/Heart");
  }
}

void AmbulanceRide::PlaceShadow(eng::Vec3 feet) {
  eng::SceneObject* s = shadow.get();
  if (!s) return;
  eng::RaycastHit hit;
  // The ray starts above the feet, as one starting at ground level could miss the surface. With no
  // ground within 30 units there is nothing to cast on, and the shadow is hidden.
  if (!eng::Physics::Raycast(feet + eng::Vec3{0, centreHeight, 0}, -eng::Vec3::Up(), hit, 30)) {
    s->SetActive(false);
    return;
  }
  s->SetActive(true);
  // The small lift keeps the shadow from flickering against the ground in the same plane.
  s->SetPosition(hit.point + eng::Vec3{0, 0.03f, 0});
  // Higher up, the shadow is smaller: the child sees how high the jump goes.
  const float k = std::clamp(1 - (feet.y - hit.point.y) * 0.25f, 0.45f, 1.0f);
  // k is 1 on the ground, 0.75 at one unit up and stays at 0.45 from 2.2 units; z keeps its
  // original scale.
  s->SetLocalScale({shadowScale_.x * k, shadowScale_.y * k, shadowScale_.z});
}

void AmbulanceRide::GoHome() {
  // A press during the closing banner does nothing; a second End would pay the coins again.
  if (!finished_) End(false);
}

void AmbulanceRide::End(bool reachedHospital) {
  finished_ = true;
  reached_ = reachedHospital;
  RunPlayerController::DontMove = true;
  const int coins = coinsEarned();
  // Coins are paid before the wait, for a ride ended early as well as for one that reached the
  // hospital.
  if (coins > 0) BrawnManager::instance().AddCoins(coins);
  eng::Log::Info("ride: ", reachedHospital ? "reached the hospital" : "went home", " with ", collected_, " hearts, ",
                 coins, " coins");
  if (auto* t = finishText.get()) t->text = "+" + std::to_string(coins);
  for (auto& c : controls)
    if (eng::SceneObject* o = c.get()) o->SetActive(false);
  if (auto* banner = finishBanner.get()) {
    banner->SetActive(true);
    banner->SetLocalScale({0.2f, 0.2f, 1});
    eng::Tween::Scale(banner, 1.0f, 0.35f).SetEase(eng::Ease::OutBack).SetTarget(banner);
  }
  Play(reachedHospital ? "Sounds/Win" : "Sounds/coin");
  // Going home early halves the wait: an endSeconds of 4 would give 2.
  StartRoutine(BackToMenu(reachedHospital ? endSeconds : endSeconds * 0.5f));
}

eng::Routine AmbulanceRide::BackToMenu(float seconds) {
  co_await eng::WaitSeconds(seconds);
  // The flag is static and outlives this scene, so it must be lowered before leaving or it would
  // still be raised in the next ride.
  RunPlayerController::DontMove = false;
  eng::Engine* engine = eng::Engine::Current();
  // The loading scene shows its bar and brings the menu; without it, the menu directly.
  if (!engine->LoadScene("LoadHomeScene")) engine->LoadScene("MenuScene");
}

void AmbulanceRide::Reflect(eng::TypeBuilder<AmbulanceRide>& t) {
  t.Field("runner", &AmbulanceRide::runner)
      .Field("hearts", &AmbulanceRide::hearts)
      .Field("puddles", &AmbulanceRide::puddles)
      .Field("heartsText", &AmbulanceRide::heartsText)
      .Field("heartsPill", &AmbulanceRide::heartsPill)
      .Field("hint", &AmbulanceRide::hint)
      .Field("finishBanner", &AmbulanceRide::finishBanner)
      .Field("finishText", &AmbulanceRide::finishText)
      .Field("shadow", &AmbulanceRide::shadow)
      .Field("homeButton", &AmbulanceRide::homeButton)
      .Field("controls", &AmbulanceRide::controls)
      .Field("finishZ", &AmbulanceRide::finishZ)
      .Field("pickupRadius", &AmbulanceRide::pickupRadius)
      .Field("coinsPerHeart", &AmbulanceRide::coinsPerHeart)
      .Field("endSeconds", &AmbulanceRide::endSeconds)
      .Field("centreHeight", &AmbulanceRide::centreHeight)
      .Method("GoHome", &AmbulanceRide::GoHome);
}

}  // namespace hc
