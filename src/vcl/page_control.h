// Pages with tabs; the tabs may be drawn by the form (OnDrawTab).
#pragma once

#include <string>
#include <vector>

#include "vcl/control.h"

namespace trellium {
namespace vcl {

class PageControl;

// One page; its controls are positioned inside the page's area below the tabs.
class TabSheet : public Container {
 public:
  TabSheet(PageControl* owner, std::string name);
  ~TabSheet() override;
  ControlKind kind() const override { return ControlKind::TabSheet; }
  bool windowed() const override { return true; }
  PageControl* page_control() const { return owner_; }
  const std::string& caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  int PageIndex() const;

 private:
  friend class PageControl;
  PageControl* owner_;
  std::string caption_;
};

class PageControl : public Container {
 public:
  PageControl(Container* parent, std::string name) : Container(parent, std::move(name)) {}
  ~PageControl() override;
  ControlKind kind() const override { return ControlKind::PageControl; }
  bool windowed() const override { return true; }

  const std::vector<TabSheet*>& pages() const { return pages_; }
  int active_page_index() const { return active_; }
  TabSheet* active_page() const { return active_ >= 0 ? pages_[active_] : nullptr; }
  // Shows that page and hides the others; does not run OnChange.
  void SetActivePage(int index);

  // Tabs of a fixed size; 0 lets the binding size them from their captions.
  int tab_width() const { return tab_width_; }
  int tab_height() const { return tab_height_; }
  void SetTabSize(int width, int height);
  // On: the form paints every tab through OnDrawTab.
  bool owner_draw() const { return owner_draw_; }
  void SetOwnerDraw(bool on);
  // Where the tab of a page lies, in the control's own coordinates.
  Rect TabRect(int index) const;
  // The pages' area below the tabs, in the control's own coordinates.
  Rect PageArea() const;

  std::function<void(Canvas& canvas, int index, const Rect& rect, bool active)> OnDrawTab;
  // The user chose another page.
  Handler OnChange;

 protected:
  void BoundsChanged() override;

 private:
  friend class TabSheet;
  void AddPage(TabSheet* page);
  void RemovePage(TabSheet* page);
  std::vector<TabSheet*> pages_;
  int active_ = -1;
  int tab_width_ = 0;
  int tab_height_ = 20;
  bool owner_draw_ = false;
};

}  // namespace vcl
}  // namespace trellium
