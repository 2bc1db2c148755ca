/*
 * Runs one draw from tap to prize. StartLuckyDraw checks the stored count, picks a box, spends the
 * draw and pays, all before the first step of the animation. Move then only plays out the known
 * result through StepTo and reports it to the panel. `isRotate` spans the whole run and is cleared
 * at its end, or at once when the box is invalid.
 */
#include "rewards/goLuckyDraw.h"

#include "audio/BKMusic.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "engine/storage/Settings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "rewards/DrawPanel.h"

namespace hc {

std::vector<int32_t> goLuckyDraw::Weights() {
  std::vector<int32_t> out;
  std::string text = kWeights;
  size_t start = 0;
  while (start <= text.size()) {
    size_t dash = text.find('-', start);
    // For the last number `dash` is npos, so the length is huge and substr cuts it at the end of
    // the text.
    out.push_back(std::stoi(text.substr(start, dash - start)));
    if (dash == std::string::npos) break;
    start = dash + 1;
  }
  return out;
}

// With the weights of kWeights the running sums are 30, 60, 86, 96, 97, 98, 99 and 100. Because
// the test is strict, r = 30 already gives box 1, and r = 100 exceeds nothing and falls back to
// box 0. Box 0 thus gets 1 to 29 plus 100, which is exactly its 30 percent.
int32_t goLuckyDraw::RandomNum(const std::vector<int32_t>& rate, int32_t total) {
  if (rate.empty()) return eng::Random::Range(0, 8);
  const int32_t r = eng::Random::Range(1, total + 1);
  int32_t sum = 0;
  for (size_t i = 0; i < rate.size(); ++i) {
    sum += rate[i];
    if (sum > r) return static_cast<int32_t>(i);
  }
  return 0;
}

DrawPanel* goLuckyDraw::Panel() const { return GetComponentInParent<DrawPanel>(); }

void goLuckyDraw::Start() {
  num = eng::Prefs::GetInt(drawCountPPName, 0);
  if (eng::Image* f = transparentBox.get()) f->gameObject()->SetActive(false);
}

void goLuckyDraw::StartLuckyDraw() {
  DrawPanel* panel = Panel();
  // Read again from storage, since the count may have changed since Start.
  num = eng::Prefs::GetInt(drawCountPPName, 0);
  if (num <= 0) {
    if (panel) panel->AddDrawCount();
    return;
  }
  if (isRotate) return;  // one run at a time
  eng::Log::Info("开始抽奖");
  isRotate = true;
  AA = Weights();
  const int32_t id = RandomNum(AA, 100);
  eng::Log::Info("抽奖:", id);
  // Checked before anything is spent, so a board with too few boxes costs the player no draw.
  if (id < 0 || static_cast<size_t>(id) >= boxList.size()) {
    eng::Log::Error("goLuckyDraw: box ", id, " is not on the board");
    isRotate = false;
    return;
  }
  chooseBox = boxList[static_cast<size_t>(id)];
  if (eng::Image* f = transparentBox.get()) f->gameObject()->SetActive(true);
  num = std::max(0, num - 1);
  eng::Log::Info("次数", num);
  eng::Prefs::SetInt(drawCountPPName, num);
  eng::Prefs::Save();
  // Paid now, shown when the frame stops: closing or quitting meanwhile loses nothing.
  DrawPanel::PayDraw(id);
  if (panel) panel->InitDrawCount();
  if (eng::RectTransform* box = chooseBox.get())
    if (eng::SceneObject* label = box->gameObject()->FindChild("Text"))
      if (auto* t = label->GetComponent<eng::Text>()) eng::Log::Info(t->text);
  StartRoutine(Move(id));
}

void goLuckyDraw::StepTo(int32_t box) {
  eng::Image* frame = transparentBox.get();
  eng::RectTransform* target = box >= 0 && static_cast<size_t>(box) < boxList.size() ? boxList[static_cast<size_t>(box)].get() : nullptr;
  // A missing frame or box moves nothing and leaves `at_` and `steps_` unchanged.
  if (!frame || !target) return;
  eng::Vec3 to = target->gameObject()->localPosition();
  to.y -= kFrameDrop;
  eng::Tween::LocalMove(frame->gameObject(), to, kStepSeconds).SetUpdate(true);
  at_ = box;
  ++steps_;
  if (auto* music = BKMusic::instance()) music->PlaySound("Sounds/ratchet");
}

// With eight boxes, a last stop at 3 and a draw of 2, the frame takes 5 steps to the end, 16 for
// two laps and 3 more to box 2: 24 steps, about 2.4 seconds.
eng::Routine goLuckyDraw::Move(int32_t drawn) {
  eng::Log::Info("抽奖动画");
  steps_ = 0;
  const int32_t n = static_cast<int32_t>(boxList.size());
  // Real time: the board must come to rest even if the game was paused under it.
  for (int32_t i = std::max(0, index); i < n; ++i) {
    StepTo(i);
    co_await eng::WaitRealSeconds(kStepSeconds);
  }
  index = drawn;
  for (int lap = 0; lap < 2; ++lap)
    for (int32_t i = 0; i < n; ++i) {
      StepTo(i);
      co_await eng::WaitRealSeconds(kStepSeconds);
    }
  // After full laps the frame sits on the last box, so when that one was drawn this loop adds no
  // step. The bound on `i` ends it even if `at_` never changes.
  for (int32_t i = 0; i < n && at_ != drawn; ++i) {
    StepTo(i);
    co_await eng::WaitRealSeconds(kStepSeconds);
  }
  isRotate = false;
  if (DrawPanel* panel = Panel()) {
    panel->InitDrawCount();
    panel->GetRewardDraw(drawn);
  }
}

void goLuckyDraw::Reflect(eng::TypeBuilder<goLuckyDraw>& t) {
  t.Field("transparentBox", &goLuckyDraw::transparentBox)
      .Field("boxList", &goLuckyDraw::boxList)
      .Field("drawCountPPName", &goLuckyDraw::drawCountPPName)
      .Method("StartLuckyDraw", &goLuckyDraw::StartLuckyDraw);
}

}  // namespace hc
