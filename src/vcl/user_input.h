// What the user does, as events: the win32 binding turns window messages into these calls, and
// native tests call them directly. Each delivers only what a real user could do: nothing reaches
// a hidden or disabled control.
#pragma once

#include <string>

#include "vcl/control.h"

namespace trellium {
namespace vcl {

class CheckBox;
class ComboBox;
class Edit;
class Form;
class ListView;
class MenuItem;
class PageControl;
class RadioButton;
class StringGrid;
class TreeNode;
class TreeView;

namespace user {

// A left click on the control: check boxes toggle and radio buttons select before OnClick.
// False when the control could not be clicked (hidden or disabled).
bool Click(Control& control);
bool DoubleClick(Control& control);
// The mouse moves to a point of the control (its own coordinates; default its middle).
bool MoveMouse(Control& control);
bool MoveMouse(Control& control, Point local);
// The mouse moves to a point of the form's client area; the control under it (topmost showing
// and enabled) gets the move, or the form when none. Returns the control, or null for the form.
Control* MoveMouseTo(Form& form, Point client);
// The same for a click.
Control* ClickAt(Form& form, Point client);
// A key pressed while the form is active: the form's OnKeyDown first, then the focused
// control's, unless a handler swallowed the key.
void PressKey(Form& form, int key);

// Lists, trees, grids, combos, edits, pages, menus.
bool SelectItem(ListView& list, int index);
bool TickItem(ListView& list, int index, bool checked);
bool SelectNode(TreeView& tree, TreeNode* node);
bool SelectCell(StringGrid& grid, int col, int row);
bool ChooseItem(ComboBox& combo, int index);
bool TypeText(Edit& edit, const std::string& text);
bool SelectPage(PageControl& pages, int index);
bool ChooseMenuItem(MenuItem& item);

}  // namespace user
}  // namespace vcl
}  // namespace trellium
