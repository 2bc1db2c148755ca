/*
 * Makes a button pulse endlessly and holds the pulse while the pointer is over it or pressing it.
 */
#include "shell/ButtonAnime.h"

#include "engine/data/Reflect.h"

namespace hc {

void ButtonAnime::Start() {
  eng::SceneObject* o = gameObject();
  BaseScale = o->localScale();
  // The pulse swings between scale 1 and BaseScale * Rate, whatever size the button had before.
  o->SetLocalScale({1, 1, 1});
  sequence = eng::Tween::Sequence();
  sequence.Append(eng::Tween::Scale(o, BaseScale * Rate, btnTime).SetEase(eng::Ease::Linear))
      .SetLoops(-1, eng::LoopType::Yoyo)
      .SetUpdate(true)
      .SetId(kTweenId);
}

void ButtonAnime::OnPointerEnter(eng::PointerEventData&) { eng::Tween::Pause(kTweenId); }

void ButtonAnime::OnPointerExit(eng::PointerEventData&) { eng::Tween::Play(kTweenId); }

void ButtonAnime::OnPointerDown(eng::PointerEventData&) {
  // Needed even after OnPointerEnter, since a release resumes the pulse while the pointer may
  // still be over the button. Otherwise pulse and press would both drive the scale.
  eng::Tween::Pause(kTweenId);
  eng::Tween::Scale(gameObject(), BaseScale, btnTime).SetEase(eng::Ease::OutBounce).SetUpdate(true);
}

void ButtonAnime::OnPointerUp(eng::PointerEventData&) { eng::Tween::Play(kTweenId); }

void ButtonAnime::Reflect(eng::TypeBuilder<ButtonAnime>& t) {
  t.Field("Rate", &ButtonAnime::Rate).Field("btnTime", &ButtonAnime::btnTime).Field("BaseScale", &ButtonAnime::BaseScale);
}

}  // namespace hc
