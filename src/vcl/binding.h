// The seam between the portable forms and whatever shows them: the win32 binding draws real
// windows, the scripted binding runs native tests without pixels.
#pragma once

#include <memory>
#include <string>

#include "vcl/types.h"

namespace trellium {
namespace vcl {

class Control;
class Form;
class Timer;
class PopupMenu;

// What changed on a control, so a binding can update only that. Controls are made before their
// form is first shown; a binding meets a control it does not know yet by its first change.
enum class Change {
  Removed,  // control about to be destroyed
  Bounds,
  Visible,
  Enabled,
  Text,  // caption, edit text, memo lines
  Font,
  Color,
  Picture,
  ZOrder,
  Cursor,
  Hint,
  Focus,
  Options,       // style flags: read-only, check boxes, grid lines, word wrap...
  ItemsCleared,  // lists, trees, combos, grids: everything removed
  ItemAdded,     // index = the new item
  ItemChanged,   // index = the item (or cell row)
  ItemRemoved,   // index = the removed item
  Columns,
  Selection,  // selected item, node, cell, page
  Checked,    // check box, radio button; for lists index = the item
  Value,      // gauge and progress position
  Expanded,   // tree node opened or closed
  Images,     // image list replaced or changed
  Caption,    // form title bar text
  Position,   // form moved on the screen
};

// Owner-drawn parts (page tabs) paint through this.
class Canvas {
 public:
  virtual ~Canvas() = default;
  Font font;
  Color brush_color = colors::kWhite;
  // Fills the rectangle with brush_color.
  virtual void FillRect(const Rect& rect) = 0;
  // Draws the text with font, background left as it is. (Not named TextOut: <windows.h> makes
  // that name a macro.)
  virtual void WriteText(int x, int y, const std::string& text) = 0;
  // One-line size of the text in font.
  virtual Size TextExtent(const std::string& text) = 0;
  int TextWidth(const std::string& text) { return TextExtent(text).width; }
  int TextHeight(const std::string& text) { return TextExtent(text).height; }
};

// A binding's view of one form while it is shown.
class FormPeer {
 public:
  virtual ~FormPeer() = default;
  // A control of the form (or the form itself) changed; index as Change says, else -1.
  virtual void Changed(Control& control, Change change, int index) = 0;
  // The form becomes visible, modal or not. Other forms stay usable unless modal.
  virtual void Show(bool modal) = 0;
  virtual void Hide() = 0;
  // Paints everything pending now, before the caller goes on with long work.
  virtual void Repaint() = 0;
};

class Binding {
 public:
  virtual ~Binding() = default;

  // The peer of a form, made when the form is first shown and kept until the form dies.
  virtual std::unique_ptr<FormPeer> CreatePeer(Form& form) = 0;
  // Handles user input until form.modal_result() is not modal::kNone.
  virtual void RunModal(Form& form) = 0;
  // Handles pending input and painting, then returns; long runs call it once per item.
  virtual void ProcessMessages() = 0;
  // Handles input until the main form closes.
  virtual void RunMainLoop(Form& main_form) = 0;

  // Size of one line of text in the font, in pixels.
  virtual Size MeasureText(const Font& font, const std::string& text) = 0;
  // Height the text takes when broken into lines no wider than width.
  virtual int MeasureWrappedHeight(const Font& font, const std::string& text, int width) = 0;

  // The desktop's work area in screen coordinates.
  virtual Rect Desktop() = 0;
  // Minimises the whole application (every form) to the task bar.
  virtual void MinimizeApplication() = 0;
  // A timer was enabled, disabled or given another interval.
  virtual void TimerChanged(Timer& timer) = 0;
  // Shows a pop-up menu at a screen point; the chosen item runs its handler.
  virtual void Popup(PopupMenu& menu, Point screen) = 0;
};

}  // namespace vcl
}  // namespace trellium
