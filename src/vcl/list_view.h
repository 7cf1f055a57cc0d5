// The system's report list: columns, rows with sub-items, check boxes, icons, grid lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vcl/control.h"
#include "vcl/picture.h"

namespace trellium {
namespace vcl {

struct ListColumn {
  std::string caption;
  int width = 50;
  Alignment alignment = Alignment::Left;
};

struct ListItem {
  std::string caption;                 // first column
  std::vector<std::string> sub_items;  // the further columns, in order
  bool checked = false;
  int image_index = -1;  // into small_images(); -1: none
  int64_t data = 0;      // the form's own number for the row
};

class ListView : public Control {
 public:
  ListView(Container* parent, std::string name) : Control(parent, std::move(name)) {}
  ControlKind kind() const override { return ControlKind::ListView; }
  bool windowed() const override { return true; }

  // Style, set at creation.
  bool check_boxes() const { return check_boxes_; }
  bool grid_lines() const { return grid_lines_; }
  bool row_select() const { return row_select_; }
  bool read_only() const { return read_only_; }
  bool show_column_headers() const { return show_column_headers_; }
  void SetCheckBoxes(bool on);
  void SetGridLines(bool on);
  void SetRowSelect(bool on);
  void SetReadOnly(bool on);
  void SetShowColumnHeaders(bool on);

  // Not owned; null: no icons.
  ImageList* small_images() const { return small_images_; }
  void SetSmallImages(ImageList* images);

  const std::vector<ListColumn>& columns() const { return columns_; }
  void AddColumn(const std::string& caption, int width, Alignment alignment = Alignment::Left);
  void SetColumnCaption(int index, const std::string& caption);
  void SetColumnWidth(int index, int width);

  int ItemCount() const { return static_cast<int>(items_.size()); }
  const ListItem& Item(int index) const { return items_.at(index); }
  const std::vector<ListItem>& items() const { return items_; }
  // Returns the new row's index.
  int AddItem(const ListItem& item);
  int AddItem(const std::string& caption) { return AddItem(ListItem{caption, {}, false, -1, 0}); }
  void SetItem(int index, const ListItem& item);
  void SetSubItem(int index, int sub_index, const std::string& text);
  void DeleteItem(int index);
  void Clear();
  // Does not run OnItemChecked.
  void SetChecked(int index, bool checked);
  bool Checked(int index) const { return items_.at(index).checked; }

  // -1: no row selected. Setting it does not run OnChange.
  int item_index() const { return item_index_; }
  void SetItemIndex(int index);

  // The selected row changed (by the user).
  Handler OnChange;
  // The user ticked or unticked a row.
  std::function<void(int index)> OnItemChecked;

 private:
  bool check_boxes_ = false;
  bool grid_lines_ = false;
  bool row_select_ = false;
  bool read_only_ = true;
  bool show_column_headers_ = true;
  ImageList* small_images_ = nullptr;
  std::vector<ListColumn> columns_;
  std::vector<ListItem> items_;
  int item_index_ = -1;
};

}  // namespace vcl
}  // namespace trellium
