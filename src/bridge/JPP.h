#pragma once
// JPP: the privacy gate in front of the game's first scene. On the first
// start the consent screen waits for the player: the policy link opens the
// host's policy page, "exit" asks the host to quit (nothing is stored), and
// "accept" stores the acceptance. Every start that has it passes straight
// through the health-advice screen (age badge and registration lines from the
// channel configuration) and loads the start scene 1.5 s later, whether or
// not the configuration has come by then.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"

namespace eng {
class Button;
class Image;
class Text;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class ChannelObj;

class JPP : public eng::Component {
 public:
  /// The stored acceptance: this key holds kAgreed once the player accepted.
  static constexpr const char* kAgreeKey = "Agree to the privacy policy";
  static constexpr const char* kAgreed = "Agreed";
  /// The health advice shows this long before the start scene loads.
  static constexpr float kAdviceSeconds = 1.5f;
  /// Build position of the start scene (the gate stands at 0).
  static constexpr int kFirstGameScene = 1;

  // --- fields in declaration order (scene data)
  eng::Ref<eng::SceneObject> ppView;  // the consent screen
  eng::Ref<eng::SceneObject> hdView;  // the health advice
  eng::Ref<eng::Image> AGE;           // the age-rating badge
  eng::Ref<eng::Text> SCI_author;     // registration holder line
  eng::Ref<eng::Text> SCI_number;     // registration number line
  std::vector<eng::AssetRef<eng::Sprite>> AGEImgArr;  // badges for ratings 1 to 4
  // The consent screen's controls, bound when the gate starts.
  eng::Ref<eng::Button> policyBtn, enterBtn, exitBtn;

  /// Whether the store holds the acceptance.
  static bool Accepted();
  static void StoreAcceptance();

  /// The policy link: the host shows its policy page.
  void showPP();
  /// The exit button: the host's quit dialog; nothing is stored.
  void onExit();
  /// The accept button: stores the acceptance, then openGame.
  void onEnter();
  /// Tells the host the gate is passed and shows the health advice.
  void openGame();
  /// Loads the start scene.
  void JumpGameScene();
  /// The configuration's part of the health advice.
  void ApplyChannel(const ChannelObj& c);

  /// The consent screen is up and waiting for the player.
  bool waitingForConsent() const;
  bool adviceShown() const { return opened_; }

  void Start() override;
  static void Reflect(eng::TypeBuilder<JPP>& t);

 private:
  eng::Routine JumpAfterAdvice();
  bool started_ = false;
  bool opened_ = false;
};

}  // namespace hc
