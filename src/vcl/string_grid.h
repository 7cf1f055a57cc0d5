// A grid of text cells (the process list): fixed column widths, whole-row selection.
#pragma once

#include <string>
#include <vector>

#include "vcl/control.h"

namespace trellium {
namespace vcl {

class StringGrid : public Control {
 public:
  StringGrid(Container* parent, std::string name);
  ControlKind kind() const override { return ControlKind::StringGrid; }
  bool windowed() const override { return true; }

  int col_count() const { return col_count_; }
  int row_count() const { return static_cast<int>(cells_.size()); }
  // Existing cells keep their text; new ones are empty.
  void SetColCount(int count);
  void SetRowCount(int count);
  int fixed_rows() const { return fixed_rows_; }
  int fixed_cols() const { return fixed_cols_; }
  void SetFixed(int cols, int rows);
  int ColWidth(int col) const;
  void SetColWidth(int col, int width);
  int default_row_height() const { return row_height_; }
  void SetDefaultRowHeight(int height);
  bool row_select() const { return row_select_; }
  void SetRowSelect(bool on);
  bool grid_lines() const { return grid_lines_; }
  void SetGridLines(bool on);

  // Empty outside the grid.
  std::string Cell(int col, int row) const;
  // Ignored outside the grid.
  void SetCell(int col, int row, const std::string& text);

  // Selected row and column; -1 when the grid has no rows.
  int row() const { return row_; }
  int col() const { return col_; }
  // Does not run OnSelectCell.
  void SetRow(int row);
  // The user selected a cell.
  std::function<void(int col, int row)> OnSelectCell;

 private:
  int col_count_ = 5;
  std::vector<std::vector<std::string>> cells_;  // [row][col]
  std::vector<int> col_widths_;
  int fixed_rows_ = 1;
  int fixed_cols_ = 1;
  int row_height_ = 24;
  bool row_select_ = false;
  bool grid_lines_ = true;
  int row_ = -1;
  int col_ = -1;
};

}  // namespace vcl
}  // namespace trellium
