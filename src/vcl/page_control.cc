/*
 * Manages a page control's tab sheets. A sheet registers with its PageControl when constructed and
 * unregisters when destroyed, and a destroyed control nulls its sheets' back pointers. The control
 * tracks the active index and keeps only the active sheet visible when switching. It places every
 * sheet in the area under the tab row and recomputes that area when the bounds or tab size change.
 */
#include "vcl/page_control.h"

#include <algorithm>

namespace trellium {
namespace vcl {

TabSheet::TabSheet(PageControl* owner, std::string name)
    : Container(owner, std::move(name)), owner_(owner) {
  owner_->AddPage(this);
}

TabSheet::~TabSheet() {
  if (owner_) owner_->RemovePage(this);
}

void TabSheet::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (owner_) owner_->Changed(Change::Text, PageIndex());
}

int TabSheet::PageIndex() const {
  if (!owner_) return -1;
  const auto& pages = owner_->pages_;
  auto it = std::find(pages.begin(), pages.end(), this);
  return it == pages.end() ? -1 : static_cast<int>(it - pages.begin());
}

void PageControl::AddPage(TabSheet* page) {
  pages_.push_back(page);
  page->set_bounds_silently(PageArea());
  // The first page added becomes active and stays visible; later pages start hidden.
  if (active_ < 0) {
    active_ = 0;
  } else {
    page->SetVisible(false);
  }
}

PageControl::~PageControl() {
  for (TabSheet* page : pages_) page->owner_ = nullptr;
}

void PageControl::RemovePage(TabSheet* page) {
  int index = page->PageIndex();
  if (index < 0) return;
  pages_.erase(pages_.begin() + index);
  // When the removed page was the last one and active, active_ moves to the new last page, or to
  // -1 when no pages remain.
  if (active_ >= static_cast<int>(pages_.size())) active_ = static_cast<int>(pages_.size()) - 1;
}

void PageControl::SetActivePage(int index) {
  if (index < 0 || index >= static_cast<int>(pages_.size())) return;
  active_ = index;
  for (int i = 0; i < static_cast<int>(pages_.size()); ++i) pages_[i]->SetVisible(i == index);
  Changed(Change::Selection, index);
}

void PageControl::SetTabSize(int width, int height) {
  tab_width_ = width;
  // A height of zero or less falls back to 20. Pages are re-laid out because PageArea depends on
  // tab_height_.
  tab_height_ = height > 0 ? height : 20;
  BoundsChanged();
  Changed(Change::Options);
}

void PageControl::SetOwnerDraw(bool on) {
  owner_draw_ = on;
  Changed(Change::Options);
}

Rect PageControl::TabRect(int index) const {
  // With width 0 each tab takes 80 here, so tab 2 at height 20 is {162, 2, 80, 20}.
  int w = tab_width_ > 0 ? tab_width_ : 80;
  return Rect{2 + index * w, 2, w, tab_height_};
}

Rect PageControl::PageArea() const {
  // With tab height 20 on a 300x200 control, top is 26 and the area is {4, 26, 292, 170}. Width
  // and height never go below 0 on tiny controls.
  int top = tab_height_ + 6;
  return Rect{4, top, std::max(width() - 8, 0), std::max(height() - top - 4, 0)};
}

void PageControl::BoundsChanged() {
  for (TabSheet* page : pages_) page->SetBounds(PageArea());
}

}  // namespace vcl
}  // namespace trellium
