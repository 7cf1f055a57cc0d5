// A window: borderless, painted from pictures, dragged by its top strip, usually modal.
#pragma once

#include <memory>
#include <string>

#include "vcl/binding.h"
#include "vcl/control.h"

namespace trellium {
namespace vcl {

class Form : public Container {
 public:
  // class_name is the design's name of the window ("TForm11b"); tests find scripts by it.
  explicit Form(std::string class_name);
  ~Form() override;
  ControlKind kind() const override { return ControlKind::Form; }
  bool windowed() const override { return true; }
  const std::string& class_name() const { return name(); }

  // Design properties.
  void SetClientSize(int width, int height) { SetBounds(left(), top(), width, height); }
  int client_width() const { return width(); }
  int client_height() const { return height(); }
  // Title bar text of the task bar button (the application title for the main window).
  const std::string& caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  // Where the form appears when shown. Designed: at its left()/top().
  FormPosition position() const { return position_; }
  void SetPosition(FormPosition position) { position_ = position; }
  // Borderless is the house style; off gives a plain framed window (placeholders only).
  bool borderless() const { return borderless_; }
  void SetBorderless(bool borderless) { borderless_ = borderless; }

  // The drag strip: client points above the drag line and left of the drag limit answer
  // hit::kCaption. The line is the top of a reference control plus an offset; the limit the
  // left of a reference control plus an offset (usually -8); without a limit the whole width.
  void SetDragLine(const Control* reference, int offset = 0);
  void SetDragLineAt(int client_y);
  void SetDragLimit(const Control* reference, int offset);
  void ClearDragLimit();
  int DragLineY() const;  // client y of the line; 0 when the form has no strip
  bool HasDragLimit() const;
  int DragLimitX() const;  // client x of the limit
  // The platform's non-client hit test (WMNCHitTest of the design): the default answer, or
  // hit::kCaption in the drag strip. screen is in screen coordinates.
  virtual int WMNCHitTest(Point screen, int default_answer);

  // Showing.
  bool IsShown() const { return shown_; }
  bool IsModal() const { return modal_; }
  // Shows the form and handles input until it closes; returns its modal result.
  int ShowModal();
  // Shows the form without waiting (the main window). Named apart from the design's ShowForm
  // handlers, which windows declare themselves.
  void ShowNonModal();
  void HideWindow();
  // Asks OnCloseQuery, runs OnClose, then ends the modal loop (result modal::kCancel unless set)
  // or hides the form. The main form's close ends the application.
  void Close();
  int modal_result() const { return modal_result_; }
  // A result other than modal::kNone ends the modal loop.
  void SetModalResult(int result) { modal_result_ = result; }
  // Paints pending changes now (before long work starts).
  void Repaint();

  // Screen position of the client area's top left (borderless: of the window).
  Point ScreenOrigin() const { return origin_; }
  void SetScreenOrigin(Point origin);
  Point ClientToScreen(Point client) const { return {client.x + origin_.x, client.y + origin_.y}; }
  Point ScreenToClient(Point screen) const { return {screen.x - origin_.x, screen.y - origin_.y}; }

  // Keyboard focus inside the form.
  Control* focused_control() const { return focused_; }
  void SetFocusedControl(Control* control);

  FormPeer* peer() const { return peer_.get(); }

  // Events. Keys reach the form first, whatever control has the focus.
  Handler OnShow;
  Handler OnActivate;
  Handler OnHide;
  // Return false to refuse closing.
  std::function<bool()> OnCloseQuery;
  Handler OnClose;
  // The form's OnKeyDown (inherited from Control) sees every key first, whatever control has
  // the focus; setting the key to 0 keeps it from the focused control.

 private:
  friend class Control;
  void PlaceOnScreen();
  void EnsurePeer();
  void ControlGoing(Control* control);

  std::string caption_;
  FormPosition position_ = FormPosition::DesktopCenter;
  bool borderless_ = true;
  const Control* drag_line_ref_ = nullptr;
  int drag_line_offset_ = 0;
  bool drag_line_set_ = false;
  const Control* drag_limit_ref_ = nullptr;
  int drag_limit_offset_ = 0;
  bool drag_limit_set_ = false;
  bool shown_ = false;
  bool modal_ = false;
  int modal_result_ = modal::kNone;
  Point origin_;
  Control* focused_ = nullptr;
  std::unique_ptr<FormPeer> peer_;
};

}  // namespace vcl
}  // namespace trellium
