/*
 * Counts caught bags towards a target of 3 to 7 drawn in Init. The panel starts on OpenForm;
 * openBtn or formBtn swaps it for FDYForm through StartRain, and each OnBtnClick then adds a bag.
 * Reaching the target asks for the video and leaves by onDele, the same exit the close button
 * takes. The count does not drain between taps.
 */
#include "rewards/FDYPanel.h"

#include "audio/BKMusic.h"
#include "bridge/AdShow.h"
#include "bridge/JOperate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "rewards/RainAnime.h"
#include "shell/UIManager.h"

namespace hc {

void FDYPanel::Init() {
  btnMax = eng::Random::Range(3, 8);
  StartCloseButton();
  if (eng::SceneObject* o = OpenForm.get()) o->SetActive(true);
  if (eng::SceneObject* f = FDYForm.get()) f->SetActive(false);
  Bind(closeBtn, "closeBtn", [this] {
    onDele();
    ClickSound();
  });
  BindAction(openBtn, "openBtn", [this] { StartRain(); });
  BindAction(formBtn, "formBtn", [this] { StartRain(); });
  ShowCount();
}

void FDYPanel::ShowPanel() {
  LuckyBagPanel::ShowPanel();
  StartPop(fdItem.get());
}

void FDYPanel::HidePanel(std::function<void()> cellBack) {
  // Stopped here as well as cleared in onDele, so a hide that does not come through onDele still
  // ends the rain.
  if (RainAnime* rain = rainAnime.get()) rain->Stop();
  LuckyBagPanel::HidePanel(std::move(cellBack));
}

void FDYPanel::StartRain() {
  // A tap on an intro button while the panel closes must not bring up the rain screen.
  if (closing()) return;
  if (eng::SceneObject* o = OpenForm.get()) o->SetActive(false);
  if (eng::SceneObject* f = FDYForm.get()) f->SetActive(true);
}

void FDYPanel::OnBtnClick() {
  if (closing()) return;
  ++btnNum;
  eng::Log::Info("福袋雨:", btnNum);
  AdShow::AdVibShort();
  if (auto* music = BKMusic::instance()) music->PlaySound("Sounds/FDBtn");
  // Drawn before the target check resets btnNum, so the last catch of three reads 3/3 and not 0/3.
  ShowCount();
  if (btnNum < btnMax) return;
  btnNum = 0;
  AskVideo(JOperate::LBR);
  onDele();
}

void FDYPanel::onDele() {
  if (RainAnime* rain = rainAnime.get()) rain->ClearBtn();
  UIManager::instance().HidePanel<FDYPanel>();
}

void FDYPanel::ShowCount() {
  if (eng::Text* t = countText.get()) t->text = std::to_string(btnNum) + "/" + std::to_string(btnMax);
}

void FDYPanel::Reflect(eng::TypeBuilder<FDYPanel>& t) {
  t.Inherit<LuckyBagPanel>()
      .Field("rainAnime", &FDYPanel::rainAnime)
      .Field("fdItem", &FDYPanel::fdItem)
      .Field("openBtn", &FDYPanel::openBtn)
      .Field("formBtn", &FDYPanel::formBtn)
      .Field("OpenForm", &FDYPanel::OpenForm)
      .Field("FDYForm", &FDYPanel::FDYForm)
      .Field("btnMax", &FDYPanel::btnMax)
      .Field("countText", &FDYPanel::countText)
      .Method("OnBtnClick", &FDYPanel::OnBtnClick)
      .Method("onDele", &FDYPanel::onDele);
}

}  // namespace hc
