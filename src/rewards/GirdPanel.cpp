/*
 * Draws the grid's boxes and pays their prizes. The store keeps the opened boxes, and dwIds is
 * this panel's list of closed ones, trimmed in Init and ShowOpened. Free draws pick from dwIds; a
 * watched video picks from the store, since the panel may be gone by then. Both routes mark and
 * pay in OpenBox before ShowOpened touches the view, so closing the panel during a reveal does not
 * undo the payment.
 */
#include "rewards/GirdPanel.h"

#include <algorithm>

#include "audio/BKMusic.h"
#include "bridge/AdShow.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "rewards/GirdImg.h"
#include "rewards/GirdItem.h"
#include "shell/MainPanel.h"
#include "shell/UIManager.h"

namespace hc {
namespace {

std::string BoxKey(int id) { return "GirdBox" + std::to_string(id); }

void Show(const eng::Ref<eng::Button>& b, bool shown) {
  if (auto* button = b.get()) button->gameObject()->SetActive(shown);
}

void AllOpenAlert() { AdShow::AdAlert("恭喜已领取完全部九宫格奖励!", "Congratulations on receiving all the Nine Palaces rewards!"); }

}  // namespace

// The parity here and the order of kAmount in PrizeOf must agree: box 3 is odd and gives 2 brawns,
// box 8 is even and gives 2000 coins.
int GirdPanel::GetDrawType(int id) { return id % 2 == 1 ? RewardPrize::kBrawns : RewardPrize::kCoins; }

RewardPrize GirdPanel::PrizeOf(int id) {
  static constexpr int32_t kAmount[kBoxes] = {100, 1, 200, 2, 300, 3, 400, 4, 2000};
  if (id < 0 || id >= kBoxes) return {RewardPrize::kCoins, 0};
  return {GetDrawType(id), kAmount[id]};
}

std::shared_ptr<eng::Sprite> GirdPanel::GetImg(int kind) const {
  size_t index = kind == RewardPrize::kBrawns ? 1 : 0;
  if (kind != 1 && kind != 2 && kind != 3) return nullptr;
  if (index >= sprites.size()) {
    eng::Log::Warning("GirdPanel: no prize picture ", index, " in the resource");
    return nullptr;
  }
  return sprites[index].shared();
}

bool GirdPanel::IsOpened(int id) { return eng::Prefs::GetInt(BoxKey(id), 0) == 1; }

void GirdPanel::OpenBox(int id) {
  RewardPrize prize = PrizeOf(id);
  eng::Log::Info(prize.LogLine());
  // Marked before Grant: were the prize saved first, an interruption could leave it paid with the
  // box still closed, to be drawn and paid again.
  eng::Prefs::SetInt(BoxKey(id), 1);
  prize.Grant();  // its save commits the box too
  eng::Prefs::Save();
}

std::optional<int> GirdPanel::PickUnopened() {
  std::vector<int> closed;
  for (int id = 0; id < kBoxes; ++id)
    if (!IsOpened(id)) closed.push_back(id);
  if (closed.empty()) return std::nullopt;
  return closed[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(closed.size())))];
}

void GirdPanel::Init() {
  for (auto& ref : Items) {
    GirdItem* item = ref.get();
    if (!item) continue;
    int32_t state = eng::Prefs::GetInt(BoxKey(item->id), 0);
    item->UpdateState(state);
    if (state == 1) std::erase(dwIds, item->id);
  }
  for (auto& ref : imgs) {
    GirdImg* img = ref.get();
    if (!img) continue;
    img->type = GetDrawType(img->id);
    img->state = eng::Prefs::GetInt(BoxKey(img->id), 0);
    img->InitItem();
  }
  BindAction(closeBtn, "closeBtn", [] { UIManager::instance().HidePanel<GirdPanel>(); });
  BindAction(openBtn, "openBtn", [this] { AdDrawBox(); });
  BindAction(freeBtn, "freeBtn", [this] { DrawBox(); });
  Show(openBtn, false);
  // With nine boxes this means 7 or fewer left: once two are open, a newly set up panel offers the
  // video draw instead of the free one.
  if (dwIds.size() <= static_cast<size_t>(kBoxes - 2)) {
    Show(openBtn, true);
    Show(freeBtn, false);
  }
  ChooseButtons();
}

// Only hides buttons, so a caller that shows one must do it before this call, as Init and DrawBox
// do.
void GirdPanel::ChooseButtons() {
  // Nothing left to win: no draw (and no video) is offered, the note says why.
  const bool done = AllOpen();
  if (done) {
    Show(openBtn, false);
    Show(freeBtn, false);
  }
  if (auto* note = doneNote.get()) note->SetActive(done);
}

void GirdPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdInGame();
}

void GirdPanel::HidePanel(std::function<void()> cellBack) { BasePanel::HidePanel(std::move(cellBack)); }

void GirdPanel::DrawBox() {
  if (revealing_) return;  // the last box is still popping open
  if (dwIds.empty()) {
    AllOpenAlert();
    return;
  }
  // Counted past both early returns, so a tap during a reveal uses up no free draw. With a limit
  // of 2, the first tap draws, and the second draws and swaps the buttons.
  ++drawCount;
  if (drawCount <= drawLimitCount) {
    int id = dwIds[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(dwIds.size())))];
    OnDraw(id);
  }
  if (drawCount == drawLimitCount) {
    Show(openBtn, true);
    Show(freeBtn, false);
  }
  ChooseButtons();
}

void GirdPanel::AdDrawBox() {
  if (revealing_) return;
  // Checked before the video: with every box open a video would win nothing.
  if (dwIds.empty() || !PickUnopened()) {
    AllOpenAlert();
    ChooseButtons();
    return;
  }
  eng::Ref<GirdPanel> self = this;
  RequestVideo("GirdDraw", [self](bool ok) { OnVideo(ok, self); });
}

// Static and given a Ref so the answer still pays when the panel has gone; then only the main
// panel is refreshed. A failed video opens nothing, and the box is picked now because the store
// may have changed since the request.
void GirdPanel::OnVideo(bool ok, eng::Ref<GirdPanel> panel) {
  if (!ok) {
    AdShow::AdAlert("进行抽奖失败!", "Failed to draw lottery!");
    return;
  }
  // The box is picked from the store, so a panel gone meanwhile changes nothing.
  std::optional<int> id = PickUnopened();
  if (!id) {
    eng::Log::Info("九宫格: every box is open; the video draws nothing");
    if (auto* p = panel.get()) p->ChooseButtons();
    return;
  }
  OpenBox(*id);
  GirdPanel* p = panel.get();
  if (!p) {
    eng::Log::Info("九宫格: closed before the video's answer; box ", *id, " is opened and paid");
    MainPanel::RefreshShown();
    return;
  }
  p->ShowOpened(*id);
}

void GirdPanel::OnDraw(int dwId) {
  OpenBox(dwId);
  ShowOpened(dwId);
}

void GirdPanel::ShowOpened(int id) {
  std::erase(dwIds, id);
  // Items and imgs are indexed by box id here, so both lists must be in id order.
  if (id >= 0 && static_cast<size_t>(id) < Items.size())
    if (auto* item = Items[id].get()) item->PopOpen();
  if (id >= 0 && static_cast<size_t>(id) < imgs.size())
    if (auto* img = imgs[id].get()) img->ShowImg();
  if (auto* music = BKMusic::instance()) music->PlaySound("Sounds/pop");
  ChooseButtons();
  // Set before ShowNoticeAfter so that its callback has the last word; until then both draw
  // methods return at once.
  revealing_ = true;
  eng::Ref<GirdPanel> self = this;
  PrizeOf(id).ShowNoticeAfter(kRevealSeconds, this, [self] {
    if (auto* p = self.get()) p->revealing_ = false;
  });
}

void GirdPanel::Reflect(eng::TypeBuilder<GirdPanel>& t) {
  t.Inherit<BasePanel>()
      .Field("closeBtn", &GirdPanel::closeBtn)
      .Field("openBtn", &GirdPanel::openBtn)
      .Field("freeBtn", &GirdPanel::freeBtn)
      .Field("Items", &GirdPanel::Items)
      .Field("imgs", &GirdPanel::imgs)
      .Field("sprites", &GirdPanel::sprites)
      .Field("drawLimitCount", &GirdPanel::drawLimitCount)
      .Field("doneNote", &GirdPanel::doneNote)
      .Method("DrawBox", &GirdPanel::DrawBox)
      .Method("AdDrawBox", &GirdPanel::AdDrawBox);
}

}  // namespace hc
