/*
 * Keeps a list view's style flags, columns, rows and selected row, and reports each edit through
 * Changed with a change kind and, for row edits, the row index. Index-taking setters return
 * silently when the index is out of range. DeleteItem and Clear keep item_index_ on the same row
 * or set it to -1. None of the setters shown here runs OnChange or OnItemChecked.
 */
#include "vcl/list_view.h"

namespace trellium {
namespace vcl {

// Each style setter stores the flag and reports Change::Options, even when the value did not
// change.
void ListView::SetCheckBoxes(bool on) {
  check_boxes_ = on;
  Changed(Change::Options);
}
void ListView::SetGridLines(bool on) {
  grid_lines_ = on;
  Changed(Change::Options);
}
void ListView::SetRowSelect(bool on) {
  row_select_ = on;
  Changed(Change::Options);
}
void ListView::SetReadOnly(bool on) {
  read_only_ = on;
  Changed(Change::Options);
}
void ListView::SetShowColumnHeaders(bool on) {
  show_column_headers_ = on;
  Changed(Change::Options);
}

void ListView::SetSmallImages(ImageList* images) {
  small_images_ = images;
  Changed(Change::Images);
}

void ListView::AddColumn(const std::string& caption, int width, Alignment alignment) {
  columns_.push_back(ListColumn{caption, width, alignment});
  Changed(Change::Columns);
}

// An out-of-range column index is ignored and reports no change.
void ListView::SetColumnCaption(int index, const std::string& caption) {
  if (index < 0 || index >= static_cast<int>(columns_.size())) return;
  columns_[index].caption = caption;
  Changed(Change::Columns);
}

void ListView::SetColumnWidth(int index, int width) {
  if (index < 0 || index >= static_cast<int>(columns_.size())) return;
  columns_[index].width = width;
  Changed(Change::Columns);
}

// The new row always lands in the last slot, so a list that held 3 rows returns and reports index
// 3.
int ListView::AddItem(const ListItem& item) {
  items_.push_back(item);
  int index = static_cast<int>(items_.size()) - 1;
  Changed(Change::ItemAdded, index);
  return index;
}

void ListView::SetItem(int index, const ListItem& item) {
  if (index < 0 || index >= ItemCount()) return;
  items_[index] = item;
  Changed(Change::ItemChanged, index);
}

// Grows sub_items with empty strings until sub_index exists: setting sub-item 4 on a row with one
// sub-item resizes it to 5 and leaves sub-items 1 to 3 empty.
void ListView::SetSubItem(int index, int sub_index, const std::string& text) {
  if (index < 0 || index >= ItemCount() || sub_index < 0) return;
  auto& subs = items_[index].sub_items;
  if (static_cast<int>(subs.size()) <= sub_index) subs.resize(sub_index + 1);
  subs[sub_index] = text;
  Changed(Change::ItemChanged, index);
}

void ListView::DeleteItem(int index) {
  if (index < 0 || index >= ItemCount()) return;
  items_.erase(items_.begin() + index);
  // Keeps the selection on the same row. If row 5 is selected and row 2 is deleted, item_index_
  // becomes 4. Deleting the selected row clears the selection to -1. Deleting a row after the
  // selection leaves it unchanged.
  if (item_index_ == index) {
    item_index_ = -1;
  } else if (item_index_ > index) {
    --item_index_;
  }
  Changed(Change::ItemRemoved, index);
}

void ListView::Clear() {
  items_.clear();
  item_index_ = -1;
  Changed(Change::ItemsCleared);
}

void ListView::SetChecked(int index, bool checked) {
  // Nothing is reported when the row already has that state.
  if (index < 0 || index >= ItemCount() || items_[index].checked == checked) return;
  items_[index].checked = checked;
  Changed(Change::Checked, index);
}

void ListView::SetItemIndex(int index) {
  // An index outside -1..ItemCount()-1 clears the selection instead of being ignored. Setting the
  // current index again reports nothing.
  if (index < -1 || index >= ItemCount()) index = -1;
  if (item_index_ == index) return;
  item_index_ = index;
  Changed(Change::Selection, index);
}

}  // namespace vcl
}  // namespace trellium
