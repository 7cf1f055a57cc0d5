/*
 * Implements the setters of the everyday controls. Most compare the new value with the stored one,
 * return early when nothing changes, and otherwise store it and report it through Changed with a
 * Change kind saying what the binding must update. Label auto-sizing measures text through App()
 * and resizes through SetBounds. Gauge and ProgressBar keep their value clamped into their range.
 * ComboBox tracks a chosen index beside typed text, and RadioButton spreads a check to its
 * siblings by unchecking them.
 */
#include "vcl/controls.h"

#include <algorithm>

#include "vcl/application.h"

namespace trellium {
namespace vcl {

void Image::SetPicture(const Picture& picture) {
  if (picture_ == picture) return;
  picture_ = picture;
  Changed(Change::Picture);
}

void Image::SetStretch(bool stretch) {
  if (stretch_ == stretch) return;
  stretch_ = stretch;
  Changed(Change::Options);
}

void Image::SetCenter(bool center) {
  if (center_ == center) return;
  center_ = center;
  Changed(Change::Options);
}

Label::Label(Container* parent, std::string name) : Control(parent, std::move(name)) {}

void Label::SetCaption(const std::string& caption) {
  if (caption_ == caption) return;
  caption_ = caption;
  // Resizes before the text change is reported, so the new size already fits the new caption.
  AdjustSize();
  Changed(Change::Text);
}

void Label::SetAlignment(Alignment alignment) {
  if (alignment_ == alignment) return;
  alignment_ = alignment;
  Changed(Change::Options);
}

void Label::SetLayout(VerticalAlignment layout) {
  if (layout_ == layout) return;
  layout_ = layout;
  Changed(Change::Options);
}

void Label::SetWordWrap(bool wrap) {
  if (word_wrap_ == wrap) return;
  word_wrap_ = wrap;
  AdjustSize();
  Changed(Change::Options);
}

void Label::SetAutoSize(bool auto_size) {
  if (auto_size_ == auto_size) return;
  auto_size_ = auto_size;
  AdjustSize();
  Changed(Change::Options);
}

void Label::SetTransparent(bool transparent) {
  if (transparent_ == transparent) return;
  transparent_ = transparent;
  Changed(Change::Options);
}

// Any bounds change re-measures an auto-sized label, so outside SetBounds calls cannot leave its
// size out of step with its text.
void Label::BoundsChanged() { AdjustSize(); }

void Label::AdjustSize() {
  // SetBounds below leads back here through BoundsChanged; adjusting_ stops that second call from
  // measuring again and recursing without end.
  if (!auto_size_ || adjusting_) return;
  adjusting_ = true;
  Rect r = bounds();
  if (word_wrap_) {
    // Wrapped text keeps the current width and only its height is measured for that width.
    r.height = App().MeasureWrappedHeight(font(), caption_, r.width);
  } else {
    Size s = App().MeasureText(font(), caption_);
    // r.right() is taken before the width changes, so the right edge stays put: left 100 and width
    // 50 give right 150, and a 30-wide text moves left to 120.
    if (alignment_ == Alignment::Right) r.left = r.right() - s.width;
    r.width = s.width;
    r.height = s.height;
  }
  SetBounds(r);
  adjusting_ = false;
}

void Bevel::SetShape(Shape shape) {
  if (shape_ == shape) return;
  shape_ = shape;
  Changed(Change::Options);
}

void Bevel::SetRaised(bool raised) {
  if (raised_ == raised) return;
  raised_ = raised;
  Changed(Change::Options);
}

Gauge::Gauge(Container* parent, std::string name) : Control(parent, std::move(name)) {
  SetColor(colors::kWhite);
}

void Gauge::SetRange(int min_value, int max_value) {
  min_ = min_value;
  // The maximum never falls below the minimum: SetRange(10, 5) gives 10..10, and PercentDone then
  // answers 0.
  max_ = std::max(min_value, max_value);
  // Value is reported even when neither the range nor the progress moved.
  progress_ = std::clamp(progress_, min_, max_);
  Changed(Change::Value);
}

void Gauge::SetProgress(int progress) {
  progress = std::clamp(progress, min_, max_);
  if (progress_ == progress) return;
  progress_ = progress;
  Changed(Change::Value);
}

int Gauge::PercentDone() const {
  if (max_ == min_) return 0;
  // The product is taken in long long so that *100 cannot overflow int. Range 0..200 with progress
  // 50 gives 25; fractions are truncated.
  return static_cast<int>((static_cast<long long>(progress_ - min_) * 100) / (max_ - min_));
}

void Gauge::SetForeColor(Color color) {
  if (fore_color_ == color) return;
  fore_color_ = color;
  Changed(Change::Color);
}

void Gauge::SetShowText(bool show) {
  if (show_text_ == show) return;
  show_text_ = show;
  Changed(Change::Options);
}

void ProgressBar::SetRange(int min_value, int max_value) {
  min_ = min_value;
  max_ = std::max(min_value, max_value);
  position_ = std::clamp(position_, min_, max_);
  Changed(Change::Value);
}

void ProgressBar::SetPosition(int position) {
  position = std::clamp(position, min_, max_);
  if (position_ == position) return;
  position_ = position;
  Changed(Change::Value);
}

void Panel::SetBevel(BevelStyle bevel) {
  if (bevel_ == bevel) return;
  bevel_ = bevel;
  Changed(Change::Options);
}

void Edit::SetText(const std::string& text) {
  if (text_ == text) return;
  text_ = text;
  Changed(Change::Text);
  // OnChange runs only after the binding has been told, and only when the text differed.
  if (OnChange) OnChange();
}

void Edit::SetReadOnly(bool read_only) {
  if (read_only_ == read_only) return;
  read_only_ = read_only;
  Changed(Change::Options);
}

void Memo::SetLines(const std::vector<std::string>& lines) {
  // There is no equality check, so SetLines, AddLine and Clear always report Text and run
  // OnChange, even when the lines are identical.
  lines_ = lines;
  Changed(Change::Text);
  if (OnChange) OnChange();
}

void Memo::AddLine(const std::string& line) {
  lines_.push_back(line);
  Changed(Change::Text);
  if (OnChange) OnChange();
}

void Memo::Clear() { SetLines({}); }

std::string Memo::Text() const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    // Every line, the last included, ends in CR LF: {"a", "b"} gives "a\r\nb\r\n". No lines give
    // an empty string.
    text += "\r\n";
  }
  return text;
}

void Memo::SetReadOnly(bool read_only) {
  if (read_only_ == read_only) return;
  read_only_ = read_only;
  Changed(Change::Options);
}

void Memo::SetWordWrap(bool wrap) {
  if (word_wrap_ == wrap) return;
  word_wrap_ = wrap;
  Changed(Change::Options);
}

void Memo::SetScrollBars(ScrollBars bars) {
  if (scroll_bars_ == bars) return;
  scroll_bars_ = bars;
  Changed(Change::Options);
}

void ComboBox::SetStyle(Style style) {
  if (style_ == style) return;
  style_ = style;
  Changed(Change::Options);
}

void ComboBox::AddItem(const std::string& item) {
  items_.push_back(item);
  // The new item's index goes with the change: a third item reports 2.
  Changed(Change::ItemAdded, static_cast<int>(items_.size()) - 1);
}

void ComboBox::ClearItems() {
  items_.clear();
  // Clearing also drops the selection and the typed text, all reported as a single ItemsCleared.
  item_index_ = -1;
  typed_.clear();
  Changed(Change::ItemsCleared);
}

void ComboBox::SetItemIndex(int index) {
  // An out-of-range index deselects: 5 with three items becomes -1.
  if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
  if (item_index_ == index) return;
  item_index_ = index;
  // Deselecting leaves typed_ holding the last chosen item, so a DropDown box then still reads
  // that text.
  if (index >= 0) typed_ = items_[index];
  Changed(Change::Selection);
}

std::string ComboBox::text() const {
  if (item_index_ >= 0) return items_[item_index_];
  return style_ == Style::DropDown ? typed_ : std::string();
}

void ComboBox::SetText(const std::string& text) {
  // A matching item is chosen through SetItemIndex, the first of any duplicates, so Selection is
  // reported rather than Text.
  auto it = std::find(items_.begin(), items_.end(), text);
  if (it != items_.end()) {
    SetItemIndex(static_cast<int>(it - items_.begin()));
    return;
  }
  // A DropDownList box ignores text that is not an item and keeps its current selection.
  if (style_ == Style::DropDownList) return;
  item_index_ = -1;
  typed_ = text;
  Changed(Change::Text);
}

void CheckBox::SetCaption(const std::string& caption) {
  if (caption_ == caption) return;
  caption_ = caption;
  Changed(Change::Text);
}

void CheckBox::SetChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  Changed(Change::Checked);
}

void RadioButton::SetCaption(const std::string& caption) {
  if (caption_ == caption) return;
  caption_ = caption;
  Changed(Change::Text);
}

void RadioButton::SetChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  Changed(Change::Checked);
  // Only checking spreads; an unchecked or parentless button stops here.
  if (!checked || !parent()) return;
  for (Control* sibling : parent()->children()) {
    if (sibling == this || sibling->kind() != ControlKind::RadioButton) continue;
    // Each sibling's SetChecked(false) either returns at once because it is already unchecked, or
    // stops at the check above, so the spread goes one level deep.
    static_cast<RadioButton*>(sibling)->SetChecked(false);
  }
}

}  // namespace vcl
}  // namespace trellium
