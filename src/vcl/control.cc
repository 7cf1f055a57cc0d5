/*
 * Implements the base control and its container. A control with a parent registers on
 * construction, leaves on destruction, and finds its form by walking parents to the root. Setters
 * store a value only when it differs, then report a Change to the form's peer, so before a peer
 * exists state is recorded without notifying anyone. A container's children_ vector is also the
 * z-order, last on top: hit testing walks it backwards and restacking moves a child to either end.
 */
#include "vcl/control.h"

#include <algorithm>

#include "vcl/form.h"

namespace trellium {
namespace vcl {

Control::Control(Container* parent, std::string name) : name_(std::move(name)), parent_(parent) {
  if (parent_) {
    // A child copies its parent's font at construction; later font changes on the parent do not
    // reach it.
    font_ = parent_->font_;
    parent_->Attach(this);
  }
}

Control::~Control() {
  if (Form* owner = form()) {
    // The form is told while the parent link still leads to it, so it can drop focus or peer state
    // for this control; a form being destroyed skips this step for itself.
    if (owner != this) owner->ControlGoing(this);
  }
  if (parent_) parent_->Detach(this);
}

Form* Control::form() const {
  const Control* c = this;
  while (c->parent_) c = c->parent_;
  // Null when the top of the chain is not a Form, such as a control in a bare container.
  return const_cast<Form*>(dynamic_cast<const Form*>(c));
}

void Control::Changed(Change change, int index) {
  Form* owner = form();
  if (owner && owner->peer()) owner->peer()->Changed(*this, change, index);
}

void Control::SetBounds(int left, int top, int width, int height) {
  Rect r{left, top, width, height};
  if (r.left == bounds_.left && r.top == bounds_.top && r.width == bounds_.width &&
      r.height == bounds_.height)
    return;
  bounds_ = r;
  BoundsChanged();
  Changed(Change::Bounds);
}

Point Control::PositionInForm() const {
  Point p{0, 0};
  // Adds the offsets of this control and of each ancestor below the root, so the form's own
  // position is left out.
  for (const Control* c = this; c && c->parent_; c = c->parent_) {
    p.x += c->bounds_.left;
    p.y += c->bounds_.top;
  }
  return p;
}

void Control::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  Changed(Change::Visible);
}

bool Control::Showing() const {
  for (const Control* c = this; c; c = c->parent_) {
    // The root's own visibility is not checked; any hidden ancestor below it hides the control.
    if (!c->visible_ && c->parent_) return false;
  }
  return true;
}

void Control::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Changed(Change::Enabled);
}

bool Control::EnabledInTree() const {
  for (const Control* c = this; c; c = c->parent_) {
    if (!c->enabled_) return false;
  }
  return true;
}

void Control::SetHint(const std::string& hint) {
  if (hint_ == hint) return;
  hint_ = hint;
  Changed(Change::Hint);
}

void Control::SetCursor(Cursor cursor) {
  if (cursor_ == cursor) return;
  cursor_ = cursor;
  Changed(Change::Cursor);
}

void Control::SetFont(const Font& font) {
  if (font_ == font) return;
  font_ = font;
  BoundsChanged();  // labels re-measure
  Changed(Change::Font);
}

void Control::SetFontColor(Color color) {
  Font f = font_;
  f.color = color;
  SetFont(f);
}

void Control::SetFontSize(int points) {
  Font f = font_;
  f.size = points;
  f.height = 0;
  SetFont(f);
}

void Control::SetFontStyle(bool bold, bool underline) {
  Font f = font_;
  f.bold = bold;
  f.underline = underline;
  SetFont(f);
}

void Control::SetColor(Color color) {
  if (color_ == color) return;
  color_ = color;
  Changed(Change::Color);
}

void Control::BringToFront() {
  if (parent_) parent_->Restack(this, true);
}

void Control::SendToBack() {
  if (parent_) parent_->Restack(this, false);
}

int Control::ZIndex() const {
  if (!parent_) return 0;
  const auto& c = parent_->children_;
  return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Control::SetFocus() {
  if (Form* owner = form()) owner->SetFocusedControl(this);
}

bool Control::Focused() const {
  Form* owner = form();
  return owner && owner->focused_control() == this;
}

Container::~Container() {
  // Children declared after their container are gone already; any left lose their parent.
  for (Control* child : children_) child->parent_ = nullptr;
}

std::vector<Control*> Container::AllControls() const {
  std::vector<Control*> all;
  for (Control* child : children_) {
    all.push_back(child);
    // Depth-first: each container's descendants follow it directly, in z-order, and FindControl
    // returns the first name match in this order.
    if (auto* inner = dynamic_cast<Container*>(child)) {
      std::vector<Control*> below = inner->AllControls();
      all.insert(all.end(), below.begin(), below.end());
    }
  }
  return all;
}

Control* Container::FindControl(const std::string& name) const {
  for (Control* c : AllControls()) {
    if (c->name() == name) return c;
  }
  return nullptr;
}

Control* Container::ControlAt(Point point) const {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    Control* child = *it;
    // A hidden or disabled child is skipped along with everything inside it. The point is moved
    // into the child's coordinates before searching deeper, and a container is returned itself
    // when none of its children holds the point.
    if (!child->visible() || !child->enabled() || !child->bounds().Contains(point)) continue;
    if (auto* inner = dynamic_cast<Container*>(child)) {
      Point local{point.x - child->left(), point.y - child->top()};
      if (Control* deeper = inner->ControlAt(local)) return deeper;
    }
    return child;
  }
  return nullptr;
}

void Container::Attach(Control* child) { children_.push_back(child); }

void Container::Detach(Control* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Container::Restack(Control* child, bool to_front) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  children_.erase(it);
  if (to_front) {
    children_.push_back(child);
  } else {
    children_.insert(children_.begin(), child);
  }
  // Afterwards the moved child's ZIndex is 0 or the last index; with three children, a child
  // brought to the front reports 2.
  child->Changed(Change::ZOrder);
}

}  // namespace vcl
}  // namespace trellium
