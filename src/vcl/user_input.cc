/*
 * Plays user actions on controls as events: each entry point first checks that the control's form
 * is shown and the control itself is showing and enabled all the way up, then changes the
 * control's state, moves the focus and runs handlers in the order a real interaction would. The
 * functions return false, or null, when the action could not reach anything. Several selection
 * helpers run OnChange only when the selection really changes, while OnClick still runs.
 */
#include "vcl/user_input.h"

#include "vcl/controls.h"
#include "vcl/form.h"
#include "vcl/list_view.h"
#include "vcl/menus.h"
#include "vcl/page_control.h"
#include "vcl/string_grid.h"
#include "vcl/tree_view.h"

namespace trellium {
namespace vcl {
namespace user {
namespace {

bool Reachable(const Control& control) {
  const Form* form = control.form();
  // A control counts as reachable only when it sits on a shown form and is both showing and
  // enabled through every container above it.
  return form && form->IsShown() && control.Showing() && control.EnabledInTree();
}

}  // namespace

bool Click(Control& control) {
  if (!Reachable(control)) return false;
  if (control.kind() == ControlKind::CheckBox) {
    auto& box = static_cast<CheckBox&>(control);
    box.SetChecked(!box.checked());
  } else if (control.kind() == ControlKind::RadioButton) {
    static_cast<RadioButton&>(control).SetChecked(true);
  }
  // Only controls with their own window take the focus, and the form itself is left alone.
  if (control.windowed() && control.kind() != ControlKind::Form) control.SetFocus();
  if (control.OnClick) control.OnClick();
  return true;
}

bool DoubleClick(Control& control) {
  if (!Reachable(control)) return false;
  if (control.OnDblClick) control.OnDblClick();
  return true;
}

bool MoveMouse(Control& control) {
  // A control 100 wide and 20 high gets the move at its own point (50, 10).
  return MoveMouse(control, Point{control.width() / 2, control.height() / 2});
}

bool MoveMouse(Control& control, Point local) {
  if (!Reachable(control)) return false;
  if (control.OnMouseMove) control.OnMouseMove(local.x, local.y);
  return true;
}

Control* MoveMouseTo(Form& form, Point client) {
  if (!form.IsShown()) return nullptr;
  Control* target = form.ControlAt(client);
  if (target) {
    Point at = target->PositionInForm();
    // Turns form client coordinates into the target's own: client (120, 40) over a control placed
    // at (100, 30) gives (20, 10).
    MoveMouse(*target, Point{client.x - at.x, client.y - at.y});
  } else if (form.OnMouseMove) {
    form.OnMouseMove(client.x, client.y);
  }
  return target;
}

Control* ClickAt(Form& form, Point client) {
  if (!form.IsShown()) return nullptr;
  Control* target = form.ControlAt(client);
  if (target) {
    Click(*target);
  } else if (form.OnClick) {
    form.OnClick();
  }
  return target;
}

void PressKey(Form& form, int key) {
  if (!form.IsShown()) return;
  if (form.OnKeyDown) form.OnKeyDown(key);
  // A form handler that swallows the key sets it to 0, which stops delivery to the focused
  // control.
  if (key == 0) return;
  Control* focused = form.focused_control();
  if (focused && focused != &form && focused->OnKeyDown && Reachable(*focused)) {
    focused->OnKeyDown(key);
  }
}

bool SelectItem(ListView& list, int index) {
  // Index -1 is accepted as well as any existing item.
  if (!Reachable(list) || index < -1 || index >= list.ItemCount()) return false;
  list.SetFocus();
  bool changed = list.item_index() != index;
  list.SetItemIndex(index);
  if (changed && list.OnChange) list.OnChange();
  if (list.OnClick) list.OnClick();
  return true;
}

bool TickItem(ListView& list, int index, bool checked) {
  if (!Reachable(list) || !list.check_boxes() || index < 0 || index >= list.ItemCount())
    return false;
  // Asking for the state the item already has is a success that runs no handler.
  if (list.Checked(index) == checked) return true;
  list.SetChecked(index, checked);
  if (list.OnItemChecked) list.OnItemChecked(index);
  return true;
}

bool SelectNode(TreeView& tree, TreeNode* node) {
  if (!Reachable(tree)) return false;
  tree.SetFocus();
  bool changed = tree.selected() != node;
  tree.Select(node);
  // OnChange runs only when the node differs; OnClick runs either way.
  if (changed && tree.OnChange) tree.OnChange();
  if (tree.OnClick) tree.OnClick();
  return true;
}

bool SelectCell(StringGrid& grid, int col, int row) {
  // Fixed rows and columns cannot be selected: with one fixed row, row 0 is refused.
  if (!Reachable(grid) || row < grid.fixed_rows() || row >= grid.row_count() ||
      col < grid.fixed_cols() || col >= grid.col_count())
    return false;
  grid.SetFocus();
  // OnSelectCell runs before SetRow, so the handler still sees the previous row.
  if (grid.OnSelectCell) grid.OnSelectCell(col, row);
  grid.SetRow(row);
  if (grid.OnClick) grid.OnClick();
  return true;
}

bool ChooseItem(ComboBox& combo, int index) {
  if (!Reachable(combo) || index < 0 || index >= static_cast<int>(combo.items().size()))
    return false;
  combo.SetFocus();
  combo.SetItemIndex(index);
  // OnChange runs even when the chosen index was already selected.
  if (combo.OnChange) combo.OnChange();
  return true;
}

bool TypeText(Edit& edit, const std::string& text) {
  if (!Reachable(edit) || edit.read_only()) return false;
  edit.SetFocus();
  // The whole text is replaced at once, not typed character by character.
  edit.SetText(text);
  return true;
}

bool SelectPage(PageControl& pages, int index) {
  if (!Reachable(pages) || index < 0 || index >= static_cast<int>(pages.pages().size()))
    return false;
  // Choosing the active page is a success without OnChange.
  if (pages.active_page_index() == index) return true;
  pages.SetActivePage(index);
  if (pages.OnChange) pages.OnChange();
  return true;
}

bool ChooseMenuItem(MenuItem& item) {
  // Menu items are not controls, so only their own enabled and visible flags are checked.
  if (!item.enabled || !item.visible) return false;
  if (item.OnClick) item.OnClick();
  return true;
}

}  // namespace user
}  // namespace vcl
}  // namespace trellium
