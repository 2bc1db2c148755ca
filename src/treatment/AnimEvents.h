#pragma once
// AnimEvents: methods the play scene's animations call by event: open a popup
// from the menu manager's table, the thermometer's reading, a sorting lift,
// a transparent picture, and loading the loading scene.
#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"
#include "engine/render/Sprite.h"

namespace eng {
class Image;
class Text;
template <class T> class TypeBuilder;
}  // namespace eng

namespace hc {

class AnimEvents : public eng::Component {
 public:
  double thermometerValue = 35.5;
  eng::Ref<eng::Text> thermometerText;
  eng::Ref<eng::Image> objectImage;
  eng::AssetRef<eng::Sprite> transparentSprite;

  void OpenPopup(int orderInDisabledObjects);
  void AddValueToThemometer();
  /// Back to the first reading (35.5), so every measurement starts afresh.
  void ResetThermometer();
  void SetOrderInLayer();
  void SetImageToBeTransparent();
  void PlayButtonClickSound(int) {}
  void LoadScene();

  void Awake() override { thermometerValue = 35.5; }
  static void Reflect(eng::TypeBuilder<AnimEvents>& t);
};

}  // namespace hc
