#include "screen_wrapper.h"

#include "viewer/core/wrapper_layout.h"

namespace viewer::app {

namespace {
constexpr int kLineIds[4] = {32778, 32799, 32800, 32801};  // left, top, right, bottom
constexpr ui::COLORREF kGreen = 0x00FF00, kBlack = 0x000000;

CColorTextStatic* makeLine(ui::Window* parent, int id) {
  auto* l = new CColorTextStatic(parent, id);
  l->SetBkColor(kGreen);
  l->MoveWindow(0, 0, 1, 1);
  l->EnableWindow(false);
  l->ShowWindow(false);
  return l;
}
}  // namespace

CScreenWrapper::CScreenWrapper(ui::Window* parent, CPlaybackDropTarget& drops) {
  std::array<viewer::ScreenModel*, 4> models{};
  for (int i = 0; i < 4; ++i) {
    auto* s = new CQMXScreen(parent, viewer::kScreenIdFirst + i, drops);
    const viewer::Box r = i == 0 ? viewer::kScreenArea : viewer::cellOf(i);
    s->MoveWindow(r.left, r.top, r.width(), r.height());
    s->ShowWindow(i == 0);
    screens_[std::size_t(i)] = s;
    models[std::size_t(i)] = &s->model();
  }
  model_ = std::make_unique<viewer::ScreenWrapperModel>(models);
  for (int cell = 0; cell < 4; ++cell)
    for (int side = 0; side < 4; ++side)
      lines_[std::size_t(cell)][std::size_t(side)] = makeLine(parent, kLineIds[side]);
  for (int side = 0; side < 4; ++side) spare_[std::size_t(side)] = makeLine(parent, kLineIds[side]);  // never shown
}

int CScreenWrapper::indexOf(ui::HWND w) const {
  for (int i = 0; i < 4; ++i)
    if (screens_[std::size_t(i)]->hwnd() == w) return i;
  return -1;
}

void CScreenWrapper::apply() {
  for (int i = 0; i < 4; ++i) {
    const viewer::ScreenPlace& p = model_->place(i);
    CQMXScreen* s = screens_[std::size_t(i)];
    s->MoveWindow(p.rect.left, p.rect.top, p.rect.width(), p.rect.height());
    s->LayoutBar(p.large, p.barShown);
    s->ShowWindow(p.visible);
  }
  DrawSelection();
}

void CScreenWrapper::DrawSelection(bool hide) {
  model_->DrawSelection(hide);
  for (int cell = 0; cell < 4; ++cell)
    for (int side = 0; side < 4; ++side) {
      const viewer::SelectionLine& l = model_->line(cell, side);
      CColorTextStatic* w = lines_[std::size_t(cell)][std::size_t(side)];
      w->MoveWindow(l.rect.left, l.rect.top, l.rect.width(), l.rect.height());
      w->SetBkColor(l.green ? kGreen : kBlack);
      w->ShowWindow(l.visible);
      if (l.visible) w->raise();
    }
}

void CScreenWrapper::MultiView() {
  model_->MultiView();
  apply();
}

bool CScreenWrapper::SingleView(int k) {
  if (!model_->SingleView(k)) return false;
  apply();
  return true;
}

bool CScreenWrapper::Select(int index) {
  if (!model_->Select(index)) return false;
  if (model_->multiView()) DrawSelection();
  return true;
}

}  // namespace viewer::app
