/*
 * Stores the cells as rows of col_count_ strings, plus one width per column, and keeps these sizes
 * in step when the counts change. Reads outside the grid return empty and writes there are
 * dropped. Edits are reported through Changed: cell edits carry the row index, and shrinking the
 * row count is reported as a clear followed by one addition per remaining row.
 */
#include "vcl/string_grid.h"

#include <algorithm>

namespace trellium {
namespace vcl {

StringGrid::StringGrid(Container* parent, std::string name) : Control(parent, std::move(name)) {
  // Starts with col_count_ columns of width 64 and 5 empty rows.
  col_widths_.assign(col_count_, 64);
  cells_.assign(5, std::vector<std::string>(col_count_));
}

void StringGrid::SetColCount(int count) {
  count = std::max(count, 0);
  col_count_ = count;
  col_widths_.resize(count, 64);
  for (auto& row : cells_) row.resize(count);
  // Shrinking to 3 columns with column 4 selected selects column 2. Shrinking to 0 columns leaves
  // -1.
  if (col_ >= count) col_ = count - 1;
  Changed(Change::Columns);
}

void StringGrid::SetRowCount(int count) {
  count = std::max(count, 0);
  int old = row_count();
  cells_.resize(count, std::vector<std::string>(col_count_));
  // The row is clamped the same way; 0 rows gives -1.
  if (row_ >= count) row_ = count - 1;
  // Growing from 5 to 7 rows reports rows 5 and 6 as added. Shrinking from 5 to 2 reports a clear
  // and then rows 0 and 1.
  if (count < old) {
    Changed(Change::ItemsCleared);
    for (int r = 0; r < count; ++r) Changed(Change::ItemAdded, r);
  } else {
    for (int r = old; r < count; ++r) Changed(Change::ItemAdded, r);
  }
}

void StringGrid::SetFixed(int cols, int rows) {
  fixed_cols_ = std::max(cols, 0);
  fixed_rows_ = std::max(rows, 0);
  Changed(Change::Options);
}

int StringGrid::ColWidth(int col) const {
  return col >= 0 && col < col_count_ ? col_widths_[col] : 0;
}

void StringGrid::SetColWidth(int col, int width) {
  if (col < 0 || col >= col_count_) return;
  col_widths_[col] = width;
  Changed(Change::Columns);
}

void StringGrid::SetDefaultRowHeight(int height) {
  row_height_ = height;
  Changed(Change::Options);
}

void StringGrid::SetRowSelect(bool on) {
  row_select_ = on;
  Changed(Change::Options);
}

void StringGrid::SetGridLines(bool on) {
  grid_lines_ = on;
  Changed(Change::Options);
}

std::string StringGrid::Cell(int col, int row) const {
  if (col < 0 || col >= col_count_ || row < 0 || row >= row_count()) return std::string();
  return cells_[row][col];
}

void StringGrid::SetCell(int col, int row, const std::string& text) {
  if (col < 0 || col >= col_count_ || row < 0 || row >= row_count()) return;
  // Equal text reports nothing.
  if (cells_[row][col] == text) return;
  cells_[row][col] = text;
  Changed(Change::ItemChanged, row);
}

void StringGrid::SetRow(int row) {
  // Unlike ListView::SetItemIndex, an out-of-range row is ignored rather than clearing the
  // selection. A valid row is reported even when unchanged.
  if (row < -1 || row >= row_count()) return;
  row_ = row;
  // Picks the first non-fixed column: column 1 with one fixed column, or the last column when all
  // columns are fixed.
  if (col_ < 0 && row >= 0) col_ = std::min(fixed_cols_, col_count_ - 1);
  Changed(Change::Selection, row);
}

}  // namespace vcl
}  // namespace trellium
