// The component model: every visible part of a window is a Control inside a Container; the Form
// is the outermost container. Controls are members of their form class, created in declaration
// order (later ones lie on top) and named as the design names them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vcl/binding.h"
#include "vcl/types.h"

namespace trellium {
namespace vcl {

class Container;
class Form;
class PopupMenu;

using Handler = std::function<void()>;
// Mouse position in the control's own client coordinates.
using MouseHandler = std::function<void(int x, int y)>;
// Key code (keys::kEscape ...). A handler may set it to 0 to swallow the key.
using KeyHandler = std::function<void(int& key)>;

// Which native part a binding makes for a control.
enum class ControlKind {
  Form,
  Panel,
  Image,
  Label,
  Bevel,
  Gauge,
  Edit,
  Memo,
  ComboBox,
  CheckBox,
  RadioButton,
  ProgressBar,
  ListView,
  TreeView,
  StringGrid,
  PageControl,
  TabSheet,
};

class Control {
 public:
  // parent may be null only for a form.
  Control(Container* parent, std::string name);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  virtual ControlKind kind() const = 0;
  // True for controls that own a native window (edits, lists, panels); false for those the
  // parent paints (pictures, labels, bevels, gauges).
  virtual bool windowed() const = 0;

  const std::string& name() const { return name_; }
  Container* parent() const { return parent_; }
  // The form this control belongs to (itself for a form).
  Form* form() const;

  // Geometry, relative to the parent's client area.
  const Rect& bounds() const { return bounds_; }
  int left() const { return bounds_.left; }
  int top() const { return bounds_.top; }
  int width() const { return bounds_.width; }
  int height() const { return bounds_.height; }
  void SetBounds(int left, int top, int width, int height);
  void SetBounds(const Rect& rect) { SetBounds(rect.left, rect.top, rect.width, rect.height); }
  void SetLeft(int left) { SetBounds(left, top(), width(), height()); }
  void SetTop(int top) { SetBounds(left(), top, width(), height()); }
  void SetWidth(int width) { SetBounds(left(), top(), width, height()); }
  void SetHeight(int height) { SetBounds(left(), top(), width(), height); }
  // Position of the control's top left corner in the form's client area.
  Point PositionInForm() const;

  bool visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible here and in every container up to the form.
  bool Showing() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled here and in every container up to the form.
  bool EnabledInTree() const;

  // Tooltip text; shown while the mouse rests on the control when not empty.
  const std::string& hint() const { return hint_; }
  void SetHint(const std::string& hint);

  Cursor cursor() const { return cursor_; }
  void SetCursor(Cursor cursor);

  const Font& font() const { return font_; }
  void SetFont(const Font& font);
  void SetFontColor(Color color);
  void SetFontSize(int points);
  void SetFontStyle(bool bold, bool underline = false);

  Color color() const { return color_; }
  void SetColor(Color color);

  // Free number for the form's own use (shared handlers tell their senders apart by it).
  int tag = 0;

  // Stacking among the siblings.
  void BringToFront();
  void SendToBack();
  // Index among the parent's children, 0 at the bottom.
  int ZIndex() const;

  // Keyboard focus (windowed controls only).
  void SetFocus();
  bool Focused() const;

  PopupMenu* popup_menu() const { return popup_menu_; }
  void SetPopupMenu(PopupMenu* menu) { popup_menu_ = menu; }

  // Events. A click is delivered only while the control shows and is enabled.
  Handler OnClick;
  Handler OnDblClick;
  MouseHandler OnMouseMove;
  MouseHandler OnMouseDown;
  MouseHandler OnMouseUp;
  KeyHandler OnKeyDown;

 protected:
  // Tells the binding; every setter calls it.
  void Changed(Change change, int index = -1);
  // Called after the bounds changed (labels re-measure, tab sheets follow their control).
  virtual void BoundsChanged() {}
  void set_bounds_silently(const Rect& rect) { bounds_ = rect; }

 private:
  friend class Container;
  friend class Form;
  std::string name_;
  Container* parent_;
  Rect bounds_;
  bool visible_ = true;
  bool enabled_ = true;
  std::string hint_;
  Cursor cursor_ = Cursor::Default;
  Font font_;
  Color color_ = colors::kSystemWindow;
  PopupMenu* popup_menu_ = nullptr;
};

// A control that holds other controls: forms, panels, tab sheets.
class Container : public Control {
 public:
  Container(Container* parent, std::string name) : Control(parent, std::move(name)) {}
  ~Container() override;

  // Bottom to top.
  const std::vector<Control*>& children() const { return children_; }
  // Every control below this one, depth first in stacking order.
  std::vector<Control*> AllControls() const;
  // The control of that name anywhere below; null when none.
  Control* FindControl(const std::string& name) const;
  // The topmost showing, enabled control at a point of this container's client area, searching
  // into nested containers; null over empty space. Disabled controls let the mouse through, as
  // the design's overlapping pictures expect.
  Control* ControlAt(Point point) const;

 private:
  friend class Control;
  void Attach(Control* child);
  void Detach(Control* child);
  void Restack(Control* child, bool to_front);
  std::vector<Control*> children_;
};

}  // namespace vcl
}  // namespace trellium
