/*
 * Keeps a two-way link between a pop-up menu and its items. Items add and remove themselves in the
 * menu's list, and a destroyed menu nulls its items' back pointers.
 */
#include "vcl/menus.h"

#include <algorithm>

#include "vcl/application.h"

namespace trellium {
namespace vcl {

MenuItem::MenuItem(PopupMenu* menu, std::string name) : menu_(menu), name_(std::move(name)) {
  if (menu_) menu_->items_.push_back(this);
}

MenuItem::~MenuItem() {
  if (!menu_) return;
  auto& items = menu_->items_;
  items.erase(std::remove(items.begin(), items.end(), this), items.end());
}

PopupMenu::~PopupMenu() {
  for (MenuItem* item : items_) item->menu_ = nullptr;
}

// OnPopup runs before the binding shows the menu. With no binding installed, only OnPopup runs.
void PopupMenu::Popup(Point screen) {
  if (OnPopup) OnPopup();
  if (Binding* b = App().binding()) b->Popup(*this, screen);
}

}  // namespace vcl
}  // namespace trellium
