// The everyday controls: pictures, labels, rules, gauges, panels, edits, memos, combo boxes,
// check boxes, radio buttons, progress bars.
#pragma once

#include <string>
#include <vector>

#include "vcl/control.h"
#include "vcl/picture.h"

namespace trellium {
namespace vcl {

// A picture of the artwork. Picture buttons are pairs of these (A normal, B hover).
class Image : public Control {
 public:
  Image(Container* parent, std::string name) : Control(parent, std::move(name)) {}
  ControlKind kind() const override { return ControlKind::Image; }
  bool windowed() const override { return false; }

  const Picture& picture() const { return picture_; }
  void SetPicture(const Picture& picture);
  void SetArtwork(const std::string& name) { SetPicture(Picture::Artwork(name)); }
  // Stretched to the control's size; otherwise drawn at the top left (or centred).
  bool stretch() const { return stretch_; }
  void SetStretch(bool stretch);
  bool center() const { return center_; }
  void SetCenter(bool center);

 private:
  Picture picture_;
  bool stretch_ = false;
  bool center_ = false;
};

// Text on the form; transparent over pictures.
class Label : public Control {
 public:
  Label(Container* parent, std::string name);
  ControlKind kind() const override { return ControlKind::Label; }
  bool windowed() const override { return false; }

  const std::string& caption() const { return caption_; }
  void SetCaption(const std::string& caption);

  Alignment alignment() const { return alignment_; }
  void SetAlignment(Alignment alignment);
  VerticalAlignment layout() const { return layout_; }
  void SetLayout(VerticalAlignment layout);
  bool word_wrap() const { return word_wrap_; }
  void SetWordWrap(bool wrap);
  // On: the label takes the measured size of its text after every caption or font change. A
  // right-aligned label keeps its right edge; a word-wrapped one keeps its width and grows down.
  bool auto_size() const { return auto_size_; }
  void SetAutoSize(bool auto_size);
  // Off: the label paints its colour() behind the text.
  bool transparent() const { return transparent_; }
  void SetTransparent(bool transparent);

 protected:
  void BoundsChanged() override;

 private:
  void AdjustSize();
  std::string caption_;
  Alignment alignment_ = Alignment::Left;
  VerticalAlignment layout_ = VerticalAlignment::Top;
  bool word_wrap_ = false;
  bool auto_size_ = false;
  bool transparent_ = true;
  bool adjusting_ = false;
};

// A sunken line or frame (the horizontal rules between sections).
class Bevel : public Control {
 public:
  enum class Shape { Box, Frame, TopLine, BottomLine, LeftLine, RightLine };
  Bevel(Container* parent, std::string name) : Control(parent, std::move(name)) {}
  ControlKind kind() const override { return ControlKind::Bevel; }
  bool windowed() const override { return false; }
  Shape shape() const { return shape_; }
  void SetShape(Shape shape);
  bool raised() const { return raised_; }
  void SetRaised(bool raised);

 private:
  Shape shape_ = Shape::TopLine;
  bool raised_ = false;
};

// A painted percentage bar with its percentage written in the middle.
class Gauge : public Control {
 public:
  Gauge(Container* parent, std::string name);
  ControlKind kind() const override { return ControlKind::Gauge; }
  bool windowed() const override { return false; }
  int min_value() const { return min_; }
  int max_value() const { return max_; }
  int progress() const { return progress_; }
  void SetRange(int min_value, int max_value);
  // Clamped into the range.
  void SetProgress(int progress);
  int PercentDone() const;
  Color fore_color() const { return fore_color_; }
  void SetForeColor(Color color);
  bool show_text() const { return show_text_; }
  void SetShowText(bool show);

 private:
  int min_ = 0;
  int max_ = 100;
  int progress_ = 0;
  Color fore_color_ = colors::kNavy;
  bool show_text_ = true;
};

// The system's progress bar.
class ProgressBar : public Control {
 public:
  ProgressBar(Container* parent, std::string name) : Control(parent, std::move(name)) {}
  ControlKind kind() const override { return ControlKind::ProgressBar; }
  bool windowed() const override { return true; }
  int min_value() const { return min_; }
  int max_value() const { return max_; }
  int position() const { return position_; }
  void SetRange(int min_value, int max_value);
  // Clamped into the range.
  void SetPosition(int position);

 private:
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
};

// A plain rectangle holding other controls; brought to the front to switch sections.
class Panel : public Container {
 public:
  enum class BevelStyle { None, Raised, Lowered };
  Panel(Container* parent, std::string name) : Container(parent, std::move(name)) {}
  ControlKind kind() const override { return ControlKind::Panel; }
  bool windowed() const override { return true; }
  BevelStyle bevel() const { return bevel_; }
  void SetBevel(BevelStyle bevel);

 private:
  BevelStyle bevel_ = BevelStyle::None;
};

// One-line text entry.
class Edit : public Control {
 public:
  Edit(Container* parent, std::string name) : Control(parent, std::move(name)) {}
  ControlKind kind() const override { return ControlKind::Edit; }
  bool windowed() const override { return true; }
  const std::string& text() const { return text_; }
  // Runs OnChange when the text differs.
  void SetText(const std::string& text);
  bool read_only() const { return read_only_; }
  void SetReadOnly(bool read_only);
  Handler OnChange;

 private:
  std::string text_;
  bool read_only_ = false;
};

// Multi-line text; the design's read-only text lists (InfoList) are memos.
class Memo : public Control {
 public:
  enum class ScrollBars { None, Horizontal, Vertical, Both };
  Memo(Container* parent, std::string name) : Control(parent, std::move(name)) {}
  ControlKind kind() const override { return ControlKind::Memo; }
  bool windowed() const override { return true; }
  const std::vector<std::string>& lines() const { return lines_; }
  void SetLines(const std::vector<std::string>& lines);
  void AddLine(const std::string& line);
  void Clear();
  // The lines joined with CR LF.
  std::string Text() const;
  bool read_only() const { return read_only_; }
  void SetReadOnly(bool read_only);
  bool word_wrap() const { return word_wrap_; }
  void SetWordWrap(bool wrap);
  ScrollBars scroll_bars() const { return scroll_bars_; }
  void SetScrollBars(ScrollBars bars);
  Handler OnChange;

 private:
  std::vector<std::string> lines_;
  bool read_only_ = false;
  bool word_wrap_ = true;
  ScrollBars scroll_bars_ = ScrollBars::None;
};

// Drop-down box. As a drop-down list (the design's drive and file boxes) the text is always the
// chosen item's.
class ComboBox : public Control {
 public:
  enum class Style { DropDown, DropDownList };
  ComboBox(Container* parent, std::string name) : Control(parent, std::move(name)) {}
  ControlKind kind() const override { return ControlKind::ComboBox; }
  bool windowed() const override { return true; }
  Style style() const { return style_; }
  void SetStyle(Style style);
  const std::vector<std::string>& items() const { return items_; }
  void AddItem(const std::string& item);
  void ClearItems();
  // -1: nothing chosen. Setting it does not run OnChange (as the design's toolkit behaves).
  int item_index() const { return item_index_; }
  void SetItemIndex(int index);
  // The chosen item's text, or the typed text of a DropDown box.
  std::string text() const;
  void SetText(const std::string& text);
  // The user chose another item.
  Handler OnChange;

 private:
  Style style_ = Style::DropDownList;
  std::vector<std::string> items_;
  int item_index_ = -1;
  std::string typed_;
};

// The system's check box with its caption.
class CheckBox : public Control {
 public:
  CheckBox(Container* parent, std::string name) : Control(parent, std::move(name)) {}
  ControlKind kind() const override { return ControlKind::CheckBox; }
  bool windowed() const override { return true; }
  const std::string& caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool checked() const { return checked_; }
  // Does not run OnClick.
  void SetChecked(bool checked);

 private:
  std::string caption_;
  bool checked_ = false;
};

// The system's radio button; checking one unchecks its siblings in the same container.
class RadioButton : public Control {
 public:
  RadioButton(Container* parent, std::string name) : Control(parent, std::move(name)) {}
  ControlKind kind() const override { return ControlKind::RadioButton; }
  bool windowed() const override { return true; }
  const std::string& caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool checked() const { return checked_; }
  // Does not run OnClick.
  void SetChecked(bool checked);

 private:
  std::string caption_;
  bool checked_ = false;
};

}  // namespace vcl
}  // namespace trellium
