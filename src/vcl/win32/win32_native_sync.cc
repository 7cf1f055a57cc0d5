// Pushes the state of lists, trees, grids and combos into their native controls.
#include <algorithm>

#include "vcl/controls.h"
#include "vcl/win32/win32_internal.h"

namespace trellium {
namespace vcl {

// Rebuilds every column of the native list from the view. LVM_DELETECOLUMN on index 0 keeps
// removing the first column and returns zero once none is left, which ends the empty loop. Columns
// are then inserted in model order, each at index i, so native column i matches view.columns()[i].
void Win32FormPeer::SyncListColumns(HWND list, const ListView& view) {
  while (SendMessageA(list, LVM_DELETECOLUMN, 0, 0)) {
  }
  for (size_t i = 0; i < view.columns().size(); ++i) {
    const ListColumn& column = view.columns()[i];
    LVCOLUMNA info = {};
    info.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    // SendMessageA is synchronous, so the caption's buffer stays valid for the whole call. The
    // const_cast is needed only because the structure's field is not const.
    info.pszText = const_cast<char*>(column.caption.c_str());
    info.cx = column.width;
    // Any alignment other than Right or Center falls back to LVCFMT_LEFT.
    info.fmt = column.alignment == Alignment::Right    ? LVCFMT_RIGHT
               : column.alignment == Alignment::Center ? LVCFMT_CENTER
                                                       : LVCFMT_LEFT;
    if (i == 0) info.fmt = LVCFMT_LEFT;  // the first column is always left-aligned
    SendMessageA(list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&info));
  }
}

// Writes one row. With insert set, a new row is added at index, which is used after
// LVM_DELETEALLITEMS; without it, the row already there is overwritten. The caption goes into
// column 0 and sub_items[s] into column s+1, so the second sub-item lands in column 2.
void Win32FormPeer::SyncListItem(HWND list, const ListView& view, int index, bool insert) {
  const ListItem& item = view.Item(index);
  LVITEMA row = {};
  // LVIF_IMAGE is set only for a non-negative image_index, so -1 leaves the row without an image
  // instead of asking for image -1.
  row.mask = LVIF_TEXT | (item.image_index >= 0 ? LVIF_IMAGE : 0);
  row.iItem = index;
  row.pszText = const_cast<char*>(item.caption.c_str());
  row.iImage = item.image_index;
  SendMessageA(list, insert ? LVM_INSERTITEMA : LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&row));
  for (size_t s = 0; s < item.sub_items.size(); ++s) {
    LVITEMA sub = {};
    sub.mask = LVIF_TEXT;
    sub.iItem = index;
    sub.iSubItem = static_cast<int>(s) + 1;
    sub.pszText = const_cast<char*>(item.sub_items[s].c_str());
    SendMessageA(list, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&sub));
  }
  // Check boxes are list-view state images: state image 1 is the unchecked box and 2 the checked
  // one. Writing through LVIS_STATEIMAGEMASK leaves the selection and focus bits as they are.
  if (view.check_boxes()) {
    LVITEMA state = {};
    state.stateMask = LVIS_STATEIMAGEMASK;
    state.state = INDEXTOSTATEIMAGEMASK(item.checked ? 2 : 1);
    SendMessageA(list, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&state));
  }
}

// Keeps one native image list per control in image_lists_, keyed by the control, with the revision
// it was built from in image_revisions_. A null images destroys and forgets the cached list. An
// unchanged revision returns at once; otherwise the list is rebuilt from scratch and attached.
// which names the list-view slot, such as LVSIL_SMALL, and is ignored for tree views, which take
// TVSIL_NORMAL.
void Win32FormPeer::SyncListImages(HWND list, Control& control, ImageList* images, int which) {
  auto it = image_lists_.find(&control);
  if (!images) {
    if (it != image_lists_.end()) {
      ImageList_Destroy(it->second);
      image_lists_.erase(it);
    }
    return;
  }
  // image_revisions_ is read only when a list is cached, so operator[] cannot add an entry here
  // for a control that has none.
  if (it != image_lists_.end() && image_revisions_[&control] == images->revision()) return;
  if (it != image_lists_.end()) ImageList_Destroy(it->second);
  // ILC_MASK keeps icon transparency. The initial size and grow step of 8 only affect allocation.
  HIMAGELIST handle =
      ImageList_Create(images->width(), images->height(), ILC_COLOR32 | ILC_MASK, 8, 8);
  // Each picture makes one add call: its icon, else its named artwork, else a stock icon as
  // filler. This keeps picture i at position i in the native list.
  for (int i = 0; i < images->count(); ++i) {
    const Picture& picture = images->at(i);
    if (picture.icon) {
      ImageList_AddIcon(handle, reinterpret_cast<HICON>(picture.icon));
    } else if (HBITMAP bitmap = state_.resources.Artwork(picture.artwork)) {
      ImageList_Add(handle, bitmap, nullptr);
    } else {
      HICON blank = LoadIconA(nullptr, MAKEINTRESOURCEA(32512));  // IDI_APPLICATION
      ImageList_AddIcon(handle, blank);
    }
  }
  image_lists_[&control] = handle;
  image_revisions_[&control] = images->revision();
  if (control.kind() == ControlKind::TreeView) {
    SendMessageA(list, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(handle));
  } else {
    SendMessageA(list, LVM_SETIMAGELIST, which, reinterpret_cast<LPARAM>(handle));
  }
}

// Inserts a node that has no native item yet, or refreshes one that has. A new node goes last
// under its parent's item and then inserts its whole subtree recursively. It returns before
// expanding, so expansion is applied only on a later call for an already-known node. A node whose
// parent has no item is skipped, so parents must be synced first.
void Win32FormPeer::SyncTreeNode(HWND tree, TreeNode* node) {
  if (!node) return;
  auto it = tree_items_.find(node);
  if (it == tree_items_.end()) {
    TVINSERTSTRUCTA insert = {};
    HTREEITEM parent = TVI_ROOT;
    if (node->parent()) {
      auto p = tree_items_.find(node->parent());
      if (p == tree_items_.end()) return;
      parent = p->second;
    }
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<char*>(node->text().c_str());
    // A negative image index is clamped to 0, so a node without one shows the list's first image.
    insert.item.iImage = std::max(node->image_index(), 0);
    insert.item.iSelectedImage = std::max(node->selected_index(), 0);
    // The node pointer is stored as the item's parameter. The robot's NodeCentre finds items by
    // comparing this value.
    insert.item.lParam = reinterpret_cast<LPARAM>(node);
    HTREEITEM handle = reinterpret_cast<HTREEITEM>(
        SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    // Recorded before the children recurse, because each child looks up this handle as its parent.
    tree_items_[node] = handle;
    for (const auto& child : node->children()) SyncTreeNode(tree, child.get());
    return;
  }
  TVITEMA item = {};
  item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  item.hItem = it->second;
  item.pszText = const_cast<char*>(node->text().c_str());
  item.iImage = std::max(node->image_index(), 0);
  item.iSelectedImage = std::max(node->selected_index(), 0);
  SendMessageA(tree, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  // Expansion state is re-applied on every refresh of a known node, whether or not it changed.
  SendMessageA(tree, TVM_EXPAND, node->expanded() ? TVE_EXPAND : TVE_COLLAPSE,
               reinterpret_cast<LPARAM>(it->second));
}

// Deleting TVI_ROOT removes every native item, so the handles of all current nodes are forgotten
// before the roots reinsert their subtrees. In the second pass every node is already mapped, so
// SyncTreeNode takes its update branch and sends TVM_EXPAND for expanded nodes. Expanding during
// the insert pass would not happen, since newly inserted nodes return before expanding.
void Win32FormPeer::RebuildTree(HWND tree, TreeView& view) {
  SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  for (TreeNode* node : view.AllNodes()) tree_items_.erase(node);
  for (const auto& root : view.roots()) SyncTreeNode(tree, root.get());
  for (TreeNode* node : view.AllNodes()) {
    if (node->expanded()) SyncTreeNode(tree, node);
  }
  // Selection is applied only if the selected node got a native item; TVGN_CARET makes it the
  // selected item.
  if (view.selected()) {
    auto it = tree_items_.find(view.selected());
    if (it != tree_items_.end()) {
      SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(it->second));
    }
  }
}

// Grid columns carry only width and format, with no header text. As in SyncListColumns, the old
// columns are removed by deleting index 0 until the call fails.
void Win32FormPeer::SyncGridColumns(HWND grid, const StringGrid& view) {
  while (SendMessageA(grid, LVM_DELETECOLUMN, 0, 0)) {
  }
  for (int c = 0; c < view.col_count(); ++c) {
    LVCOLUMNA info = {};
    info.mask = LVCF_WIDTH | LVCF_FMT;
    info.cx = view.ColWidth(c);
    info.fmt = LVCFMT_LEFT;
    SendMessageA(grid, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&info));
  }
}

// Cell takes the column first, then the row. Each cell's text is held in a local string for the
// duration of its SendMessageA, so pszText points at live memory. Column 0 is the row's item text
// and columns from 1 on are sub-items.
void Win32FormPeer::SyncGridRow(HWND grid, const StringGrid& view, int row, bool insert) {
  std::string first = view.Cell(0, row);
  LVITEMA item = {};
  item.mask = LVIF_TEXT;
  item.iItem = row;
  item.pszText = const_cast<char*>(first.c_str());
  SendMessageA(grid, insert ? LVM_INSERTITEMA : LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  for (int c = 1; c < view.col_count(); ++c) {
    std::string text = view.Cell(c, row);
    LVITEMA sub = {};
    sub.mask = LVIF_TEXT;
    sub.iItem = row;
    sub.iSubItem = c;
    sub.pszText = const_cast<char*>(text.c_str());
    SendMessageA(grid, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&sub));
  }
}

// Pushes the whole state of a windowed control to its native window.
void Win32FormPeer::SyncWindowed(Control& control) {
  HWND window = WindowOf(&control);
  if (!window) return;
  switch (control.kind()) {
    case ControlKind::ComboBox: {
      auto& combo = static_cast<ComboBox&>(control);
      // The item list is rebuilt in full each time. CB_SETCURSEL with -1 clears the selection.
      SendMessageA(window, CB_RESETCONTENT, 0, 0);
      for (const std::string& item : combo.items()) {
        SendMessageA(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
      }
      SendMessageA(window, CB_SETCURSEL, combo.item_index(), 0);
      // With no item selected, a DropDown combo gets the model's text in its edit field. Other
      // styles are left with the empty selection.
      if (combo.item_index() < 0 && combo.style() == ComboBox::Style::DropDown) {
        SetWindowTextA(window, combo.text().c_str());
      }
      break;
    }
    case ControlKind::CheckBox:
      // checked() converts to 1 or 0, which are BST_CHECKED and BST_UNCHECKED.
      SendMessageA(window, BM_SETCHECK, static_cast<CheckBox&>(control).checked(), 0);
      break;
    case ControlKind::RadioButton:
      SendMessageA(window, BM_SETCHECK, static_cast<RadioButton&>(control).checked(), 0);
      break;
    case ControlKind::ProgressBar: {
      auto& bar = static_cast<ProgressBar&>(control);
      // The low limit goes in wParam and the high one in lParam. The range is set before the
      // position, so the position is checked against the new range.
      SendMessageA(window, PBM_SETRANGE32, bar.min_value(), bar.max_value());
      SendMessageA(window, PBM_SETPOS, bar.position(), 0);
      break;
    }
    case ControlKind::ListView: {
      auto& list = static_cast<ListView&>(control);
      // Double buffering is always on. The mask ~0u in the call below makes ex replace every
      // extended style bit, so options switched off in the model are cleared as well.
      DWORD ex = LVS_EX_DOUBLEBUFFER;
      if (list.check_boxes()) ex |= LVS_EX_CHECKBOXES;
      if (list.grid_lines()) ex |= LVS_EX_GRIDLINES;
      if (list.row_select()) ex |= LVS_EX_FULLROWSELECT;
      SendMessageA(window, LVM_SETEXTENDEDLISTVIEWSTYLE, ~0u, ex);
      // The image list is attached before the rows are inserted, so their image indexes refer to
      // it.
      SyncListImages(window, control, list.small_images(), LVSIL_SMALL);
      SyncListColumns(window, list);
      // All rows are deleted and reinserted in order, so native row i is Item(i).
      SendMessageA(window, LVM_DELETEALLITEMS, 0, 0);
      for (int i = 0; i < list.ItemCount(); ++i) SyncListItem(window, list, i, true);
      // A negative item_index means no selection; otherwise that row is selected and focused.
      if (list.item_index() >= 0) {
        LVITEMA state = {};
        state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(window, LVM_SETITEMSTATE, list.item_index(), reinterpret_cast<LPARAM>(&state));
      }
      break;
    }
    case ControlKind::StringGrid: {
      auto& grid = static_cast<StringGrid&>(control);
      DWORD ex = LVS_EX_DOUBLEBUFFER;
      if (grid.row_select()) ex |= LVS_EX_FULLROWSELECT;
      if (grid.grid_lines()) ex |= LVS_EX_GRIDLINES;
      SendMessageA(window, LVM_SETEXTENDEDLISTVIEWSTYLE, ~0u, ex);
      // Row height follows the small image height.
      if (!image_lists_.count(&control)) {
        // The list is one pixel wide and default_row_height tall; max keeps the height at least 1,
        // so 0 becomes 1. It is created only while no list is stored for this control, and it
        // shares image_lists_ with SyncListImages.
        HIMAGELIST rows =
            ImageList_Create(1, std::max(grid.default_row_height(), 1), ILC_COLOR, 0, 1);
        image_lists_[&control] = rows;
        SendMessageA(window, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(rows));
      }
      SyncGridColumns(window, grid);
      SendMessageA(window, LVM_DELETEALLITEMS, 0, 0);
      // Rows are reinserted from 0 to row_count()-1 after all columns exist.
      for (int r = 0; r < grid.row_count(); ++r) SyncGridRow(window, grid, r, true);
      break;
    }
    case ControlKind::TreeView: {
      auto& tree = static_cast<TreeView&>(control);
      // Images come first so the rebuilt nodes use the new list. 0 is passed for which, and the
      // tree branch ignores it.
      SyncListImages(window, control, tree.images(), 0);
      RebuildTree(window, tree);
      break;
    }
    // Page controls and every other kind have nothing pushed here.
    case ControlKind::PageControl:
      break;
    default:
      break;
  }
}

}  // namespace vcl
}  // namespace trellium
