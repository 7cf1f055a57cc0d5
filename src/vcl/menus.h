// Pop-up menus of lists and their items.
#pragma once

#include <string>
#include <vector>

#include "vcl/control.h"

namespace trellium {
namespace vcl {

class PopupMenu;

class MenuItem {
 public:
  MenuItem(PopupMenu* menu, std::string name);
  ~MenuItem();
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;
  const std::string& name() const { return name_; }
  std::string caption;  // "-" makes a separator
  bool enabled = true;
  bool visible = true;
  Handler OnClick;

 private:
  friend class PopupMenu;
  PopupMenu* menu_;
  std::string name_;
};

// Shown by a right click on the control that names it as its popup_menu().
class PopupMenu {
 public:
  explicit PopupMenu(std::string name) : name_(std::move(name)) {}
  ~PopupMenu();
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;
  const std::string& name() const { return name_; }
  const std::vector<MenuItem*>& items() const { return items_; }
  // Runs just before the menu shows.
  Handler OnPopup;
  // Shows the menu at a screen point through the binding.
  void Popup(Point screen);

 private:
  friend class MenuItem;
  std::string name_;
  std::vector<MenuItem*> items_;
};

}  // namespace vcl
}  // namespace trellium
