/*
 * Runs a tap race against a draining bar. Init draws the target and starts Decay, which lowers
 * btnNum while onBtn raises it; both redraw the slider through ShowProgress. The tap that reaches
 * the target asks for the video and hides the panel, and the closing() checks then end the drain
 * and turn further taps away. ShowPanel picks the prize object, whose index also selects the texts
 * and the object that a tap punches.
 */
#include "rewards/FDPanel.h"

#include <algorithm>

#include "audio/BKMusic.h"
#include "bridge/AdShow.h"
#include "bridge/CurrentLanguage.h"
#include "bridge/JOperate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "shell/UIManager.h"

namespace hc {
namespace {

struct PrizeTexts {
  const char* instructionZh;
  const char* instructionEn;
  const char* captionZh;
  const char* captionEn;
};

constexpr PrizeTexts kTexts[FDPanel::kPrizeObjects] = {
    {"连续点击助力打开福袋!", "Quick click to help open the lucky bag!", "打开福袋", "OPEN"},
    {"连续点击助力打开礼盒!", "Quickly click to help open the treasure chest!", "打开礼盒", "OPEN"},
    {"连续点击给气球充气领取道具!", "Quickly inflate the balloon to get items!", "充 气", "OPEN"},
    {"连续点击摇一摇抽取神秘道具!", "Quickly click to get items!", "摇一摇", "OPEN"},
};

// Clamped so that a stray index still gives a valid row: -1 reads row 0 and 7 reads row 3.
const PrizeTexts& TextsOf(int index) { return kTexts[std::clamp(index, 0, FDPanel::kPrizeObjects - 1)]; }

}  // namespace

std::string FDPanel::Instruction(int index, Language lang) {
  const PrizeTexts& t = TextsOf(index);
  return lang == Language::Chinese ? t.instructionZh : t.instructionEn;
}

std::string FDPanel::Caption(int index, Language lang) {
  const PrizeTexts& t = TextsOf(index);
  return lang == Language::Chinese ? t.captionZh : t.captionEn;
}

void FDPanel::Init() {
  // The upper bound is exclusive, so the target is 3 to 7. It is drawn before Decay and
  // ShowProgress, which both read it.
  btnMax = eng::Random::Range(3, 8);
  StartCloseButton();
  StartRoutine(Decay());
  Bind(closeBtn, "closeBtn", [] {
    UIManager::instance().HidePanel<FDPanel>();
    ClickSound();
  });
  Bind(openBtn, "openBtn", [this] { onBtn(); });
  ShowProgress();
}

void FDPanel::ShowPanel() {
  LuckyBagPanel::ShowPanel();
  // Each object is hidden first, so the one picked at an earlier showing does not stay beside the
  // new pick.
  for (auto& o : FdTypeObj)
    if (eng::SceneObject* obj = o.get()) obj->SetActive(false);
  fdIndex = eng::Random::Range(0, kPrizeObjects);
  if (static_cast<size_t>(fdIndex) < FdTypeObj.size()) StartPop(FdTypeObj[static_cast<size_t>(fdIndex)].get());
  const Language lang = CurrentLanguage();
  if (eng::Text* t = fdContext.get()) t->text = Instruction(fdIndex, lang);
  if (eng::Text* t = fdBtnText.get()) t->text = Caption(fdIndex, lang);
}

eng::Routine FDPanel::Decay() {
  while (btnNum < static_cast<float>(btnMax)) {
    co_await eng::WaitRealSeconds(kDecaySeconds);
    if (closing()) co_return;  // full: the bar stays full while the panel goes
    // With a target of 3, three taps 0.1 s apart give 1, 0.9, 1.9, 1.8, 2.8, so a fourth tap is
    // needed. The floor at 0 keeps an idle bar from owing taps.
    btnNum = std::max(0.0f, btnNum - kDecayStep);
    ShowProgress();
  }
}

void FDPanel::ShowProgress() {
  if (eng::Slider* s = fdSlider.get()) s->SetValue(btnMax > 0 ? btnNum / static_cast<float>(btnMax) : 0);
}

void FDPanel::onBtn() {
  if (closing()) return;  // the video is asked for already
  btnNum += 1;
  AdShow::AdVibShort();
  if (auto* music = BKMusic::instance()) music->PlaySound("Sounds/FDBtn");
  ShowProgress();
  if (static_cast<size_t>(fdIndex) < FdTypeObj.size()) Punch(FdTypeObj[static_cast<size_t>(fdIndex)].get());
  if (btnNum < static_cast<float>(btnMax)) return;
  if (eng::Slider* s = fdSlider.get()) s->SetValue(1);
  // Cleared after the slider is set to 1, and without ShowProgress, so the bar still looks full.
  btnNum = 0;
  AskVideo(JOperate::RP);
  onDele();  // the panel closes while the video plays
}

void FDPanel::onDele() { UIManager::instance().HidePanel<FDPanel>(); }

void FDPanel::Reflect(eng::TypeBuilder<FDPanel>& t) {
  t.Inherit<LuckyBagPanel>()
      .Field("FdTypeObj", &FDPanel::FdTypeObj)
      .Field("openBtn", &FDPanel::openBtn)
      .Field("fdBtnText", &FDPanel::fdBtnText)
      .Field("fdContext", &FDPanel::fdContext)
      .Field("fdSlider", &FDPanel::fdSlider)
      .Field("btnNum", &FDPanel::btnNum)
      .Field("btnMax", &FDPanel::btnMax)
      .Method("onBtn", &FDPanel::onBtn)
      .Method("onDele", &FDPanel::onDele);
}

}  // namespace hc
