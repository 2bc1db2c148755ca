/*
 * Runs the lucky draw's panel: its buttons, the stored count of draws, and the payout for a box. A
 * finished video adds draws to the settings store, and InitDrawCount then brings the label and
 * buttons into line with it. Starting a draw is passed to the goLuckyDraw board, whose isRotate
 * keeps the close button locked during a run. PayDraw credits a box and GetRewardDraw announces
 * it, both telling items from brawn or coin prizes by the same IsItem test.
 */
#include "rewards/DrawPanel.h"

#include "audio/BKMusic.h"
#include "bridge/AdShow.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "rewards/RewardPrize.h"
#include "rewards/goLuckyDraw.h"
#include "shell/MainPanel.h"
#include "shell/TipsPanel.h"
#include "shell/UIManager.h"

namespace hc {
namespace {

// Boxes 0 to 3 pay brawns and coins.
RewardPrize PrizeOf(int32_t id) {
  switch (id) {
    case 0: return {RewardPrize::kBrawns, 10};
    case 1: return {RewardPrize::kCoins, 600};
    case 2: return {RewardPrize::kBrawns, 20};
    case 3: return {RewardPrize::kCoins, 1000};
    default: return {RewardPrize::kCoins, 0};
  }
}

// Item ids start at 4, so id - 4 indexes kItemKeys and itemSprite: box 6 uses entry 2.
bool IsItem(int32_t id) { return id >= 4 && id < DrawPanel::kBoxes; }

}  // namespace

std::string DrawPanel::ItemCaption(int32_t id) {
  switch (id) {
    case 4: return AdShow::AdFanYi("拖车诊所", "Trailer clinic");
    case 5: return AdShow::AdFanYi("橙色救援车", "Rescue truck");
    case 6: return AdShow::AdFanYi("夜班救护车", "Night ambulance");
    case 7: return AdShow::AdFanYi("点心车", "Snack van");
    default: return {};
  }
}

void DrawPanel::Init() {
  BindAction(closeBtn, "closeBtn", [] { UIManager::instance().HidePanel<DrawPanel>(); });
  BindAction(drawBtn, "drawBtn", [this] {
    if (auto* board = goLuckyDraw.get()) board->StartLuckyDraw();
  });
  BindAction(getCountBtn, "getCountBtn", [this] { AddDrawCount(); });
  InitDrawCount();
}

void DrawPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdInGame();
}

void DrawPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

void DrawPanel::Update() {
  // The close button rests while the frame runs: the notice belongs to this board.
  if (eng::Button* c = closeBtn.get()) c->interactable = !(goLuckyDraw && goLuckyDraw->isRotate);
}

int32_t DrawPanel::GetDrawCount() const { return eng::Prefs::GetInt(drawCountPPName, 0); }

// Rereads the store, so it must run after each change of the count. With 3 draws and no run, the
// label is X3, drawing is enabled and the video button is hidden; at 0 the last two swap.
void DrawPanel::InitDrawCount() {
  const int32_t n = GetDrawCount();
  const bool running = goLuckyDraw && goLuckyDraw->isRotate;
  if (eng::Button* b = getCountBtn.get()) b->gameObject()->SetActive(n <= 0);
  if (eng::Text* t = numTxt.get()) t->text = "X" + std::to_string(n);
  // Unlike closeBtn, this button is not followed by Update: its state here is as of the latest
  // InitDrawCount call.
  if (eng::Button* b = drawBtn.get()) b->interactable = n > 0 && !running;
  if (eng::Button* c = closeBtn.get()) c->interactable = !running;
}

void DrawPanel::AddDrawCount() {
  // The video may outlast the panel, so the callback holds a Ref it can test and its own copy of
  // the key.
  eng::Ref<DrawPanel> self = this;
  std::string key = drawCountPPName;
  RequestVideo("GetDrawCount", [self, key](bool ok) { OnCountVideo(ok, self, key); });
}

void DrawPanel::OnCountVideo(bool ok, eng::Ref<DrawPanel> panel, std::string key) {
  if (!ok) {
    AdShow::AdAlert("获得抽奖次数失败!", "Failed to get draw count!");
    return;
  }
  // The draws count even if the panel closed while the video played.
  eng::Prefs::SetInt(key, eng::Prefs::GetInt(key, 0) + kDrawsPerVideo);
  eng::Prefs::Save();
  if (DrawPanel* p = panel.get()) p->InitDrawCount();
  // The text spells out 5, so it must be kept in step with kDrawsPerVideo.
  AdShow::AdAlert("成功获得5次抽奖机会!", "Successfully obtained 5 chances of winning the lottery!");
}

// Credits the box without a notice; GetRewardDraw does the telling.
void DrawPanel::PayDraw(int32_t id) {
  if (IsItem(id)) {
    eng::Prefs::SetInt(kItemKeys[static_cast<size_t>(id - 4)], 1);
    eng::Prefs::Save();
    eng::Log::Info("抽中: ", kItemKeys[static_cast<size_t>(id - 4)]);
    return;
  }
  RewardPrize prize = PrizeOf(id);
  eng::Log::Info(prize.LogLine());
  prize.Grant();
}

void DrawPanel::GetRewardDraw(int32_t id) {
  if (auto* music = BKMusic::instance()) music->PlaySound("Sounds/prize");
  if (IsItem(id)) {
    UIManager& ui = UIManager::instance();
    ui.ShowPanel<TipsPanel>();
    const size_t i = static_cast<size_t>(id - 4);
    if (auto* tips = ui.GetPanel<TipsPanel>())
      tips->UpdateContext(ItemCaption(id), i < itemSprite.size() ? itemSprite[i].shared() : nullptr);
    return;
  }
  PrizeOf(id).ShowNotice();
}

void DrawPanel::Reflect(eng::TypeBuilder<DrawPanel>& t) {
  t.Inherit<BasePanel>()
      .Field("closeBtn", &DrawPanel::closeBtn)
      .Field("drawBtn", &DrawPanel::drawBtn)
      .Field("getCountBtn", &DrawPanel::getCountBtn)
      .Field("goLuckyDraw", &DrawPanel::goLuckyDraw)
      .Field("numTxt", &DrawPanel::numTxt)
      .Field("itemSprite", &DrawPanel::itemSprite)
      .Method("AddDrawCount", &DrawPanel::AddDrawCount)
      .Method("InitDrawCount", &DrawPanel::InitDrawCount);
}

}  // namespace hc
