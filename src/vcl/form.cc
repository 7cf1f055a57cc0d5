/*
 * Implements the form's showing, closing, screen placement, drag-strip hit test and focus
 * bookkeeping. The native peer is made lazily from App().binding() on the first show; without a
 * binding the form keeps its state but has no peer, and ShowModal returns without waiting.
 * ShowModal runs the binding's modal loop until a modal result is set, and Close on a modal form
 * only sets that result. ControlGoing clears the form's pointers to a control that is going away.
 */
#include "vcl/form.h"

#include "vcl/application.h"

namespace trellium {
namespace vcl {

Form::Form(std::string class_name) : Container(nullptr, std::move(class_name)) {
  SetColor(colors::kWindowBackground);
}

Form::~Form() {
  if (App().main_form() == this) App().SetMainForm(nullptr);
  // The peer is released here, before the base-class destructors run.
  peer_.reset();
}

void Form::SetCaption(const std::string& caption) {
  if (caption_ == caption) return;
  caption_ = caption;
  Changed(Change::Caption);
}

void Form::SetDragLine(const Control* reference, int offset) {
  drag_line_ref_ = reference;
  drag_line_offset_ = offset;
  drag_line_set_ = true;
}

void Form::SetDragLineAt(int client_y) { SetDragLine(nullptr, client_y); }

void Form::SetDragLimit(const Control* reference, int offset) {
  drag_limit_ref_ = reference;
  drag_limit_offset_ = offset;
  drag_limit_set_ = true;
}

void Form::ClearDragLimit() { drag_limit_set_ = false; }

int Form::DragLineY() const {
  if (!drag_line_set_) return 0;
  // A reference control at form y 40 with offset -2 puts the line at 38. A null reference counts
  // from the form's top.
  return (drag_line_ref_ ? drag_line_ref_->PositionInForm().y : 0) + drag_line_offset_;
}

bool Form::HasDragLimit() const { return drag_limit_set_; }

int Form::DragLimitX() const {
  if (!drag_limit_set_) return client_width();
  return (drag_limit_ref_ ? drag_limit_ref_->PositionInForm().x : 0) + drag_limit_offset_;
}

int Form::WMNCHitTest(Point screen, int default_answer) {
  Point client = ScreenToClient(screen);
  // With the line at 30 and the limit at 200, client (50, 10) answers hit::kCaption and (250, 10)
  // the default.
  if (client.y < DragLineY() && (!HasDragLimit() || client.x < DragLimitX())) return hit::kCaption;
  return default_answer;
}

void Form::EnsurePeer() {
  if (peer_) return;
  // Without a binding peer_ stays null, and the next show tries again.
  if (Binding* b = App().binding()) peer_ = b->CreatePeer(*this);
}

void Form::PlaceOnScreen() {
  Binding* b = App().binding();
  // Without a binding, placement assumes a 1024 by 768 desktop.
  Rect desktop = b ? b->Desktop() : Rect{0, 0, 1024, 768};
  Point origin = origin_;
  switch (position_) {
    case FormPosition::Designed:
      origin = {left(), top()};
      break;
    case FormPosition::DesktopCenter:
      // A 400-wide form on a 1024-wide desktop starting at 0 gets left 312.
      origin = {desktop.left + (desktop.width - width()) / 2,
                desktop.top + (desktop.height - height()) / 2};
      break;
    case FormPosition::MainFormCenter: {
      Form* main = App().main_form();
      // Falls back to desktop centring when there is no main form, the form is the main form
      // itself, or the main form is hidden.
      if (main && main != this && main->IsShown()) {
        Point m = main->ScreenOrigin();
        origin = {m.x + (main->width() - width()) / 2, m.y + (main->height() - height()) / 2};
      } else {
        origin = {desktop.left + (desktop.width - width()) / 2,
                  desktop.top + (desktop.height - height()) / 2};
      }
      break;
    }
  }
  SetScreenOrigin(origin);
}

void Form::SetScreenOrigin(Point origin) {
  if (origin.x == origin_.x && origin.y == origin_.y) return;
  origin_ = origin;
  Changed(Change::Position);
}

int Form::ShowModal() {
  // The result is reset so that one left from an earlier showing cannot end this one at once.
  modal_result_ = modal::kNone;
  modal_ = true;
  PlaceOnScreen();
  EnsurePeer();
  shown_ = true;
  if (peer_) peer_->Show(true);
  if (OnShow) OnShow();
  // OnShow may already set a result, for example by calling Close, which sets modal::kCancel;
  // OnActivate and the loop are then skipped.
  if (OnActivate && modal_result_ == modal::kNone) OnActivate();
  if (modal_result_ == modal::kNone) {
    if (Binding* b = App().binding()) b->RunModal(*this);
  }
  // The result is taken before HideWindow, so OnHide cannot change what is returned.
  int result = modal_result_;
  HideWindow();
  modal_ = false;
  return result;
}

void Form::ShowNonModal() {
  if (shown_) return;
  PlaceOnScreen();
  EnsurePeer();
  shown_ = true;
  modal_ = false;
  if (peer_) peer_->Show(false);
  if (OnShow) OnShow();
  if (OnActivate) OnActivate();
}

void Form::HideWindow() {
  if (!shown_) return;
  shown_ = false;
  if (peer_) peer_->Hide();
  if (OnHide) OnHide();
}

void Form::Close() {
  if (OnCloseQuery && !OnCloseQuery()) return;
  if (OnClose) OnClose();
  if (modal_) {
    // A result already set is kept. The form stays shown here; ShowModal hides it once the loop
    // ends.
    if (modal_result_ == modal::kNone) modal_result_ = modal::kCancel;
    return;
  }
  HideWindow();
  if (App().main_form() == this) App().Terminate();
}

void Form::Repaint() {
  if (peer_) peer_->Repaint();
}

void Form::SetFocusedControl(Control* control) {
  if (focused_ == control) return;
  focused_ = control;
  // Clearing the focus notifies nothing; only a newly focused control receives Change::Focus.
  if (control) control->Changed(Change::Focus);
}

void Form::ControlGoing(Control* control) {
  if (focused_ == control) focused_ = nullptr;
  // A lost reference measures from the form's edge from then on, instead of from a control that no
  // longer exists.
  if (drag_line_ref_ == control) drag_line_ref_ = nullptr;
  if (drag_limit_ref_ == control) drag_limit_ref_ = nullptr;
  if (peer_) peer_->Changed(*control, Change::Removed, -1);
}

}  // namespace vcl
}  // namespace trellium
