// One form as real windows: a borderless top-level window painted by us, a native child window
// for every windowed control, and the routing of their notifications back to the form.
#include <algorithm>

#include "vcl/application.h"
#include "vcl/controls.h"
#include "vcl/menus.h"
#include "vcl/page_control.h"
#include "vcl/user_input.h"
#include "vcl/win32/win32_internal.h"

// After windows.h, which it needs.
#include <windowsx.h>

namespace trellium {
namespace vcl {

const char kContainerClass[] = "TrelliumContainer";

namespace {

// Links a container window to its form peer and container.
struct ContainerLink {
  Win32FormPeer* peer;
  Container* container;
};

LRESULT CALLBACK ContainerWindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lparam);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* link = reinterpret_cast<ContainerLink*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (!link || !link->peer) return DefWindowProcA(hwnd, message, wparam, lparam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    delete link;
    return DefWindowProcA(hwnd, message, wparam, lparam);
  }
  return link->peer->ContainerProc(*link->container, hwnd, message, wparam, lparam);
}

Color BackgroundOf(const Control& control) {
  for (const Control* c = &control; c; c = c->parent()) {
    if (c->color() != colors::kSystemWindow) return c->color();
  }
  return colors::kWindowBackground;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) text += "\r\n";
    text += lines[i];
  }
  return text;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string line =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

std::string WindowText(HWND hwnd) {
  int length = GetWindowTextLengthA(hwnd);
  std::string text(length + 1, '\0');
  GetWindowTextA(hwnd, &text[0], length + 1);
  text.resize(length);
  return text;
}

LPCSTR CursorId(Cursor cursor) {
  switch (cursor) {
    case Cursor::Hand:
      return IDC_HAND;
    case Cursor::HourGlass:
      return IDC_WAIT;
    default:
      return IDC_ARROW;
  }
}

}  // namespace

void RegisterWindowClasses(HINSTANCE instance) {
  static bool registered = false;
  if (registered) return;
  registered = true;
  WNDCLASSA window_class = {};
  window_class.style = CS_DBLCLKS;
  window_class.lpfnWndProc = ContainerWindowProc;
  window_class.hInstance = instance;
  window_class.hCursor = nullptr;  // WM_SETCURSOR decides
  window_class.lpszClassName = kContainerClass;
  window_class.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(1));
  RegisterClassA(&window_class);
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES |
                                                         ICC_PROGRESS_CLASS | ICC_TAB_CLASSES |
                                                         ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
}

Win32FormPeer::Win32FormPeer(Win32BindingState& state, Form& form) : state_(state), form_(form) {
  RegisterWindowClasses(state.instance);
  DWORD style = WS_POPUP | WS_CLIPCHILDREN;
  if (!form.borderless()) style |= WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  Form* main = App().main_form();
  const bool is_main = main == &form || !main;
  HWND owner = nullptr;
  if (!is_main && main && main->peer()) owner = static_cast<Win32FormPeer*>(main->peer())->hwnd();
  RECT rect = {0, 0, form.client_width(), form.client_height()};
  AdjustWindowRectEx(&rect, style, FALSE, is_main ? WS_EX_APPWINDOW : 0);
  const std::string title = form.caption().empty() ? App().title() : form.caption();
  Point origin = form.ScreenOrigin();
  hwnd_ = CreateWindowExA(is_main ? WS_EX_APPWINDOW : 0, kContainerClass, title.c_str(), style,
                          origin.x, origin.y, rect.right - rect.left, rect.bottom - rect.top, owner,
                          nullptr, state.instance, new ContainerLink{this, &form});
  state_.peers[hwnd_] = this;
  containers_[hwnd_] = &form;
  tooltip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                             WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, state.instance, nullptr);
  syncing_ = true;
  CreateChildren(form, hwnd_);
  syncing_ = false;
}

Win32FormPeer::~Win32FormPeer() {
  state_.peers.erase(hwnd_);
  if (tooltip_) DestroyWindow(tooltip_);
  for (auto& list : image_lists_) ImageList_Destroy(list.second);
  HWND hwnd = hwnd_;
  hwnd_ = nullptr;
  // The links die with their windows; nothing may call back into this peer from here on.
  for (auto& c : containers_) {
    auto* link = reinterpret_cast<ContainerLink*>(GetWindowLongPtrA(c.first, GWLP_USERDATA));
    if (link) link->peer = nullptr;
  }
  DestroyWindow(hwnd);
}

Control* Win32FormPeer::ControlOf(HWND window) const {
  auto it = controls_.find(window);
  return it == controls_.end() ? nullptr : it->second;
}

HWND Win32FormPeer::WindowOf(Control* control) const {
  auto it = windows_.find(control);
  return it == windows_.end() ? nullptr : it->second;
}

bool Win32FormPeer::IsTopLevelOfOurs(HWND window) const {
  return window && state_.PeerOf(GetAncestor(window, GA_ROOT)) != nullptr;
}

HWND Win32FormPeer::ParentWindowOf(Control& control) const {
  for (Container* c = control.parent(); c; c = c->parent()) {
    if (c == &form_) return hwnd_;
    HWND window = WindowOf(c);
    if (window) return window;
  }
  return hwnd_;
}

void Win32FormPeer::CreateChildren(Container& container, HWND parent) {
  for (Control* child : container.children()) {
    if (child->windowed()) CreateNative(*child, parent);
  }
  ApplyZOrder(container);
}

void Win32FormPeer::ApplyZOrder(Container& container) {
  for (Control* child : container.children()) {
    HWND window = WindowOf(child);
    if (window) {
      SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
}

void Win32FormPeer::CreateNative(Control& control, HWND parent) {
  const Rect& b = control.bounds();
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  DWORD ex_style = 0;
  const char* window_class = nullptr;
  Container* container = nullptr;
  std::string text;
  int height = b.height;
  switch (control.kind()) {
    case ControlKind::Panel:
    case ControlKind::TabSheet:
      window_class = kContainerClass;
      style |= WS_CLIPCHILDREN;
      container = static_cast<Container*>(&control);
      break;
    case ControlKind::Edit: {
      auto& edit = static_cast<Edit&>(control);
      window_class = "EDIT";
      style |= ES_AUTOHSCROLL | WS_TABSTOP | (edit.read_only() ? ES_READONLY : 0);
      ex_style = WS_EX_CLIENTEDGE;
      text = edit.text();
      break;
    }
    case ControlKind::Memo: {
      auto& memo = static_cast<Memo&>(control);
      window_class = "EDIT";
      style |= ES_MULTILINE | ES_AUTOVSCROLL | WS_TABSTOP | (memo.read_only() ? ES_READONLY : 0);
      if (!memo.word_wrap()) style |= ES_AUTOHSCROLL;
      if (memo.scroll_bars() == Memo::ScrollBars::Vertical ||
          memo.scroll_bars() == Memo::ScrollBars::Both)
        style |= WS_VSCROLL;
      if (memo.scroll_bars() == Memo::ScrollBars::Horizontal ||
          memo.scroll_bars() == Memo::ScrollBars::Both)
        style |= WS_HSCROLL;
      ex_style = WS_EX_CLIENTEDGE;
      text = JoinLines(memo.lines());
      break;
    }
    case ControlKind::ComboBox: {
      auto& combo = static_cast<ComboBox&>(control);
      window_class = "COMBOBOX";
      style |= WS_VSCROLL | WS_TABSTOP |
               (combo.style() == ComboBox::Style::DropDownList ? CBS_DROPDOWNLIST : CBS_DROPDOWN);
      height = std::max(b.height, 200);  // room for the drop-down list
      break;
    }
    case ControlKind::CheckBox:
      window_class = "BUTTON";
      style |= BS_CHECKBOX | WS_TABSTOP;
      text = static_cast<CheckBox&>(control).caption();
      break;
    case ControlKind::RadioButton:
      window_class = "BUTTON";
      style |= BS_RADIOBUTTON | WS_TABSTOP;
      text = static_cast<RadioButton&>(control).caption();
      break;
    case ControlKind::ProgressBar:
      window_class = PROGRESS_CLASSA;
      break;
    case ControlKind::ListView: {
      auto& list = static_cast<ListView&>(control);
      window_class = WC_LISTVIEWA;
      style |= LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_TABSTOP;
      if (!list.show_column_headers()) style |= LVS_NOCOLUMNHEADER;
      ex_style = WS_EX_CLIENTEDGE;
      break;
    }
    case ControlKind::StringGrid:
      window_class = WC_LISTVIEWA;
      style |= LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | LVS_NOCOLUMNHEADER | WS_TABSTOP;
      ex_style = WS_EX_CLIENTEDGE;
      break;
    case ControlKind::TreeView: {
      auto& tree = static_cast<TreeView&>(control);
      window_class = WC_TREEVIEWA;
      style |= TVS_HASBUTTONS | TVS_SHOWSELALWAYS | WS_TABSTOP;
      style |= tree.row_select() ? TVS_FULLROWSELECT : (TVS_HASLINES | TVS_LINESATROOT);
      ex_style = WS_EX_CLIENTEDGE;
      break;
    }
    case ControlKind::PageControl: {
      auto& pages = static_cast<PageControl&>(control);
      window_class = WC_TABCONTROLA;
      style |= WS_CLIPCHILDREN | WS_TABSTOP;
      if (pages.owner_draw()) style |= TCS_OWNERDRAWFIXED;
      if (pages.tab_width() > 0) style |= TCS_FIXEDWIDTH;
      container = &pages;
      break;
    }
    default:
      return;
  }
  if (control.visible()) style |= WS_VISIBLE;
  if (!control.enabled()) style |= WS_DISABLED;
  HWND window = CreateWindowExA(
      ex_style, window_class, text.c_str(), style, b.left, b.top, b.width, height, parent, nullptr,
      state_.instance,
      window_class == kContainerClass ? new ContainerLink{this, container} : nullptr);
  if (!window) return;
  windows_[&control] = window;
  controls_[window] = &control;
  SendMessageA(window, WM_SETFONT,
               reinterpret_cast<WPARAM>(state_.resources.FontFor(control.font())), FALSE);
  if (window_class == kContainerClass) containers_[window] = container;
  if (window_class == kContainerClass || control.kind() == ControlKind::PageControl) {
    TOOLINFOA tool = {};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(window);
    tool.lpszText = LPSTR_TEXTCALLBACKA;
    SendMessageA(tooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  }
  SyncWindowed(control);
  if (control.kind() == ControlKind::PageControl) {
    auto& pages = static_cast<PageControl&>(control);
    for (TabSheet* page : pages.pages()) {
      TCITEMA item = {};
      item.mask = TCIF_TEXT;
      item.pszText = const_cast<char*>(page->caption().c_str());
      SendMessageA(window, TCM_INSERTITEMA, page->PageIndex(), reinterpret_cast<LPARAM>(&item));
    }
    if (pages.tab_width() > 0 || pages.owner_draw()) {
      SendMessageA(window, TCM_SETITEMSIZE, 0,
                   MAKELPARAM(pages.tab_width() > 0 ? pages.tab_width() : 80, pages.tab_height()));
    }
    SendMessageA(window, TCM_SETCURSEL, std::max(pages.active_page_index(), 0), 0);
    RECT area = {0, 0, b.width, b.height};
    SendMessageA(window, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    for (TabSheet* page : pages.pages()) {
      CreateNative(*page, window);
      HWND sheet = WindowOf(page);
      if (sheet) {
        MoveWindow(sheet, area.left, area.top, area.right - area.left, area.bottom - area.top,
                   FALSE);
      }
    }
  } else if (container) {
    CreateChildren(*container, window);
  }
}

void Win32FormPeer::SyncListColumns(HWND list, const ListView& view) {
  while (SendMessageA(list, LVM_DELETECOLUMN, 0, 0)) {
  }
  for (size_t i = 0; i < view.columns().size(); ++i) {
    const ListColumn& column = view.columns()[i];
    LVCOLUMNA info = {};
    info.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    info.pszText = const_cast<char*>(column.caption.c_str());
    info.cx = column.width;
    info.fmt = column.alignment == Alignment::Right    ? LVCFMT_RIGHT
               : column.alignment == Alignment::Center ? LVCFMT_CENTER
                                                       : LVCFMT_LEFT;
    if (i == 0) info.fmt = LVCFMT_LEFT;  // the first column is always left-aligned
    SendMessageA(list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&info));
  }
}

void Win32FormPeer::SyncListItem(HWND list, const ListView& view, int index, bool insert) {
  const ListItem& item = view.Item(index);
  LVITEMA row = {};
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
  if (view.check_boxes()) {
    LVITEMA state = {};
    state.stateMask = LVIS_STATEIMAGEMASK;
    state.state = INDEXTOSTATEIMAGEMASK(item.checked ? 2 : 1);
    SendMessageA(list, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&state));
  }
}

void Win32FormPeer::SyncListImages(HWND list, Control& control, ImageList* images, int which) {
  auto it = image_lists_.find(&control);
  if (!images) {
    if (it != image_lists_.end()) {
      ImageList_Destroy(it->second);
      image_lists_.erase(it);
    }
    return;
  }
  if (it != image_lists_.end() && image_revisions_[&control] == images->revision()) return;
  if (it != image_lists_.end()) ImageList_Destroy(it->second);
  HIMAGELIST handle =
      ImageList_Create(images->width(), images->height(), ILC_COLOR32 | ILC_MASK, 8, 8);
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
    insert.item.iImage = std::max(node->image_index(), 0);
    insert.item.iSelectedImage = std::max(node->selected_index(), 0);
    insert.item.lParam = reinterpret_cast<LPARAM>(node);
    HTREEITEM handle = reinterpret_cast<HTREEITEM>(
        SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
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
  SendMessageA(tree, TVM_EXPAND, node->expanded() ? TVE_EXPAND : TVE_COLLAPSE,
               reinterpret_cast<LPARAM>(it->second));
}

void Win32FormPeer::RebuildTree(HWND tree, TreeView& view) {
  SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  for (TreeNode* node : view.AllNodes()) tree_items_.erase(node);
  for (const auto& root : view.roots()) SyncTreeNode(tree, root.get());
  for (TreeNode* node : view.AllNodes()) {
    if (node->expanded()) SyncTreeNode(tree, node);
  }
  if (view.selected()) {
    auto it = tree_items_.find(view.selected());
    if (it != tree_items_.end()) {
      SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(it->second));
    }
  }
}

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
      SendMessageA(window, CB_RESETCONTENT, 0, 0);
      for (const std::string& item : combo.items()) {
        SendMessageA(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
      }
      SendMessageA(window, CB_SETCURSEL, combo.item_index(), 0);
      if (combo.item_index() < 0 && combo.style() == ComboBox::Style::DropDown) {
        SetWindowTextA(window, combo.text().c_str());
      }
      break;
    }
    case ControlKind::CheckBox:
      SendMessageA(window, BM_SETCHECK, static_cast<CheckBox&>(control).checked(), 0);
      break;
    case ControlKind::RadioButton:
      SendMessageA(window, BM_SETCHECK, static_cast<RadioButton&>(control).checked(), 0);
      break;
    case ControlKind::ProgressBar: {
      auto& bar = static_cast<ProgressBar&>(control);
      SendMessageA(window, PBM_SETRANGE32, bar.min_value(), bar.max_value());
      SendMessageA(window, PBM_SETPOS, bar.position(), 0);
      break;
    }
    case ControlKind::ListView: {
      auto& list = static_cast<ListView&>(control);
      DWORD ex = LVS_EX_DOUBLEBUFFER;
      if (list.check_boxes()) ex |= LVS_EX_CHECKBOXES;
      if (list.grid_lines()) ex |= LVS_EX_GRIDLINES;
      if (list.row_select()) ex |= LVS_EX_FULLROWSELECT;
      SendMessageA(window, LVM_SETEXTENDEDLISTVIEWSTYLE, ~0u, ex);
      SyncListImages(window, control, list.small_images(), LVSIL_SMALL);
      SyncListColumns(window, list);
      SendMessageA(window, LVM_DELETEALLITEMS, 0, 0);
      for (int i = 0; i < list.ItemCount(); ++i) SyncListItem(window, list, i, true);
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
        HIMAGELIST rows =
            ImageList_Create(1, std::max(grid.default_row_height(), 1), ILC_COLOR, 0, 1);
        image_lists_[&control] = rows;
        SendMessageA(window, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(rows));
      }
      SyncGridColumns(window, grid);
      SendMessageA(window, LVM_DELETEALLITEMS, 0, 0);
      for (int r = 0; r < grid.row_count(); ++r) SyncGridRow(window, grid, r, true);
      break;
    }
    case ControlKind::TreeView: {
      auto& tree = static_cast<TreeView&>(control);
      SyncListImages(window, control, tree.images(), 0);
      RebuildTree(window, tree);
      break;
    }
    case ControlKind::PageControl:
      break;
    default:
      break;
  }
}

void Win32FormPeer::InvalidateWindowless(Control& control) {
  HWND parent = ParentWindowOf(control);
  if (!parent) return;
  // Labels re-measure and pictures move: the parent repaints whole, double-buffered.
  InvalidateRect(parent, nullptr, FALSE);
}

void Win32FormPeer::Changed(Control& control, Change change, int index) {
  if (!hwnd_) return;
  if (change == Change::Removed) {
    if (hover_ == &control) hover_ = nullptr;
    if (pressed_ == &control) pressed_ = nullptr;
    auto it = windows_.find(&control);
    if (it != windows_.end()) {
      controls_.erase(it->second);
      containers_.erase(it->second);
      DestroyWindow(it->second);
      windows_.erase(it);
    }
    auto images = image_lists_.find(&control);
    if (images != image_lists_.end()) {
      ImageList_Destroy(images->second);
      image_lists_.erase(images);
    }
    return;
  }
  const bool was_syncing = syncing_;
  syncing_ = true;
  if (&control == &form_) {
    switch (change) {
      case Change::Caption:
        SetWindowTextA(hwnd_, form_.caption().c_str());
        break;
      case Change::Position: {
        Point origin = form_.ScreenOrigin();
        SetWindowPos(hwnd_, nullptr, origin.x, origin.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
      }
      case Change::Bounds:
        SetWindowPos(hwnd_, nullptr, 0, 0, form_.client_width(), form_.client_height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
      case Change::Cursor: {
        POINT cursor;
        GetCursorPos(&cursor);
        if (IsTopLevelOfOurs(WindowFromPoint(cursor))) {
          SetCursor(LoadCursorA(nullptr, CursorId(form_.cursor())));
        }
        break;
      }
      default:
        InvalidateRect(hwnd_, nullptr, FALSE);
        break;
    }
    syncing_ = was_syncing;
    return;
  }
  HWND window = WindowOf(&control);
  if (!window) {
    if (!control.windowed()) {
      InvalidateWindowless(control);
    } else if (change != Change::Removed) {
      // A windowed control made after the form was shown.
      CreateNative(control, ParentWindowOf(control));
    }
    syncing_ = was_syncing;
    return;
  }
  switch (change) {
    case Change::Bounds: {
      const Rect& b = control.bounds();
      int height = control.kind() == ControlKind::ComboBox ? std::max(b.height, 200) : b.height;
      if (control.kind() == ControlKind::TabSheet) break;  // placed by its page control
      MoveWindow(window, b.left, b.top, b.width, height, TRUE);
      break;
    }
    case Change::Visible:
      ShowWindow(window, control.visible() ? SW_SHOWNA : SW_HIDE);
      break;
    case Change::Enabled:
      EnableWindow(window, control.enabled());
      break;
    case Change::Font:
      SendMessageA(window, WM_SETFONT,
                   reinterpret_cast<WPARAM>(state_.resources.FontFor(control.font())), TRUE);
      break;
    case Change::ZOrder:
      SetWindowPos(window, control.ZIndex() == 0 ? HWND_BOTTOM : HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      break;
    case Change::Focus:
      SetFocus(window);
      break;
    case Change::Color:
    case Change::Cursor:
    case Change::Hint:
      InvalidateRect(window, nullptr, TRUE);
      break;
    case Change::Text:
      switch (control.kind()) {
        case ControlKind::Edit:
          SetWindowTextA(window, static_cast<Edit&>(control).text().c_str());
          break;
        case ControlKind::Memo:
          SetWindowTextA(window, JoinLines(static_cast<Memo&>(control).lines()).c_str());
          break;
        case ControlKind::CheckBox:
          SetWindowTextA(window, static_cast<CheckBox&>(control).caption().c_str());
          break;
        case ControlKind::RadioButton:
          SetWindowTextA(window, static_cast<RadioButton&>(control).caption().c_str());
          break;
        case ControlKind::ComboBox:
          SetWindowTextA(window, static_cast<ComboBox&>(control).text().c_str());
          break;
        case ControlKind::PageControl: {
          auto& pages = static_cast<PageControl&>(control);
          if (index >= 0 && index < static_cast<int>(pages.pages().size())) {
            TCITEMA item = {};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<char*>(pages.pages()[index]->caption().c_str());
            SendMessageA(window, TCM_SETITEMA, index, reinterpret_cast<LPARAM>(&item));
          }
          break;
        }
        default:
          break;
      }
      break;
    case Change::ItemAdded:
      if (control.kind() == ControlKind::ListView && index >= 0) {
        SyncListItem(window, static_cast<ListView&>(control), index, true);
      } else if (control.kind() == ControlKind::ComboBox && index >= 0) {
        SendMessageA(
            window, CB_ADDSTRING, 0,
            reinterpret_cast<LPARAM>(static_cast<ComboBox&>(control).items()[index].c_str()));
      } else if (control.kind() == ControlKind::TreeView) {
        SyncTreeNode(window, static_cast<TreeView&>(control).changed_node());
      } else if (control.kind() == ControlKind::StringGrid && index >= 0) {
        SyncGridRow(window, static_cast<StringGrid&>(control), index, true);
      }
      break;
    case Change::ItemChanged:
    case Change::Checked:
      if (control.kind() == ControlKind::ListView && index >= 0) {
        SyncListItem(window, static_cast<ListView&>(control), index, false);
      } else if (control.kind() == ControlKind::TreeView) {
        SyncTreeNode(window, static_cast<TreeView&>(control).changed_node());
      } else if (control.kind() == ControlKind::StringGrid && index >= 0) {
        SyncGridRow(window, static_cast<StringGrid&>(control), index, false);
      } else {
        SyncWindowed(control);
      }
      break;
    case Change::Expanded:
      SyncTreeNode(window, static_cast<TreeView&>(control).changed_node());
      break;
    case Change::ItemRemoved:
      if (control.kind() == ControlKind::ListView) {
        SendMessageA(window, LVM_DELETEITEM, index, 0);
      } else {
        SyncWindowed(control);
      }
      break;
    case Change::Selection:
      switch (control.kind()) {
        case ControlKind::ListView:
        case ControlKind::StringGrid: {
          LVITEMA state = {};
          state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
          SendMessageA(window, LVM_SETITEMSTATE, -1, reinterpret_cast<LPARAM>(&state));
          if (index >= 0) {
            state.state = LVIS_SELECTED | LVIS_FOCUSED;
            SendMessageA(window, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&state));
            SendMessageA(window, LVM_ENSUREVISIBLE, index, FALSE);
          }
          break;
        }
        case ControlKind::TreeView: {
          auto& tree = static_cast<TreeView&>(control);
          auto it = tree_items_.find(tree.selected());
          SendMessageA(window, TVM_SELECTITEM, TVGN_CARET,
                       it == tree_items_.end() ? 0 : reinterpret_cast<LPARAM>(it->second));
          break;
        }
        case ControlKind::ComboBox:
          SendMessageA(window, CB_SETCURSEL, static_cast<ComboBox&>(control).item_index(), 0);
          break;
        case ControlKind::PageControl:
          SendMessageA(window, TCM_SETCURSEL, index, 0);
          break;
        default:
          break;
      }
      break;
    default:
      SyncWindowed(control);
      break;
  }
  syncing_ = was_syncing;
}

void Win32FormPeer::Show(bool modal) {
  showing_ = true;
  Point origin = form_.ScreenOrigin();
  HWND owner = nullptr;
  if (modal) {
    HWND active = GetActiveWindow();
    if (active && active != hwnd_ && IsTopLevelOfOurs(active)) owner = active;
  }
  if (!owner && App().main_form() && App().main_form() != &form_ && App().main_form()->peer()) {
    owner = static_cast<Win32FormPeer*>(App().main_form()->peer())->hwnd();
  }
  if (owner) SetWindowLongPtrA(hwnd_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  SetWindowPos(hwnd_, HWND_TOP, origin.x, origin.y, 0, 0, SWP_NOSIZE);
  ShowWindow(hwnd_, SW_SHOW);
  SetForegroundWindow(hwnd_);
  UpdateWindow(hwnd_);
  Control* focus = form_.focused_control();
  if (HWND window = WindowOf(focus)) SetFocus(window);
  showing_ = false;
}

void Win32FormPeer::Hide() {
  if (hover_) hover_ = nullptr;
  ShowWindow(hwnd_, SW_HIDE);
}

void Win32FormPeer::Repaint() {
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

Control* Win32FormPeer::WindowlessAt(Container& container, Point point) const {
  const auto& children = container.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    Control* child = *it;
    if (child->windowed() || !child->visible() || !child->enabled()) continue;
    if (child->bounds().Contains(point)) return child;
  }
  return nullptr;
}

void Win32FormPeer::OnMouse(Container& container, HWND hwnd, UINT message, Point point) {
  Control* target = WindowlessAt(container, point);
  Control* receiver = target ? target : &container;
  Point local = target ? Point{point.x - target->left(), point.y - target->top()} : point;
  switch (message) {
    case WM_MOUSEMOVE: {
      if (target != hover_) {
        hover_ = target;
        SendMessageA(tooltip_, TTM_POP, 0, 0);
        SendMessageA(tooltip_, TTM_UPDATE, 0, 0);
      }
      TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, hwnd, 0};
      TrackMouseEvent(&track);
      if (receiver->OnMouseMove) receiver->OnMouseMove(local.x, local.y);
      break;
    }
    case WM_LBUTTONDOWN:
      SetCapture(hwnd);
      pressed_ = target;
      if (receiver->OnMouseDown) receiver->OnMouseDown(local.x, local.y);
      break;
    case WM_LBUTTONUP: {
      ReleaseCapture();
      Control* pressed = pressed_;
      pressed_ = nullptr;
      if (receiver->OnMouseUp) receiver->OnMouseUp(local.x, local.y);
      if (pressed == target) {
        if (target) {
          user::Click(*target);
        } else if (container.OnClick) {
          container.OnClick();
        }
      }
      break;
    }
    case WM_LBUTTONDBLCLK:
      if (target) {
        user::DoubleClick(*target);
      } else if (container.OnDblClick) {
        container.OnDblClick();
      }
      break;
    default:
      break;
  }
}

void Win32FormPeer::ShowPopupMenu(Control& control, POINT screen) {
  PopupMenu* menu = control.popup_menu();
  if (!menu) return;
  if (screen.x == -1 && screen.y == -1) {
    Point at = form_.ClientToScreen(control.PositionInForm());
    screen = POINT{at.x + 8, at.y + 8};
  }
  if (menu->OnPopup) menu->OnPopup();
  HMENU handle = CreatePopupMenu();
  const auto& items = menu->items();
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i]->visible) continue;
    if (items[i]->caption == "-") {
      AppendMenuA(handle, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenuA(handle, MF_STRING | (items[i]->enabled ? 0 : MF_GRAYED), i + 1,
                  items[i]->caption.c_str());
    }
  }
  UINT chosen = TrackPopupMenu(handle, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screen.x,
                               screen.y, 0, hwnd_, nullptr);
  DestroyMenu(handle);
  if (chosen >= 1 && chosen <= items.size()) user::ChooseMenuItem(*items[chosen - 1]);
}

void Win32FormPeer::OnCommand(HWND child, int code) {
  Control* control = ControlOf(child);
  if (!control || syncing_) return;
  switch (control->kind()) {
    case ControlKind::Edit:
      if (code == EN_CHANGE) {
        syncing_ = true;
        static_cast<Edit*>(control)->SetText(WindowText(child));
        syncing_ = false;
      }
      break;
    case ControlKind::Memo:
      if (code == EN_CHANGE && !static_cast<Memo*>(control)->read_only()) {
        syncing_ = true;
        static_cast<Memo*>(control)->SetLines(SplitLines(WindowText(child)));
        syncing_ = false;
      }
      break;
    case ControlKind::ComboBox:
      if (code == CBN_SELCHANGE) {
        int index = static_cast<int>(SendMessageA(child, CB_GETCURSEL, 0, 0));
        user::ChooseItem(*static_cast<ComboBox*>(control), index);
      } else if (code == CBN_EDITCHANGE) {
        syncing_ = true;
        static_cast<ComboBox*>(control)->SetText(WindowText(child));
        syncing_ = false;
      }
      break;
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
      if (code == BN_CLICKED) {
        user::Click(*control);
        syncing_ = true;
        SyncWindowed(*control);
        if (control->kind() == ControlKind::RadioButton && control->parent()) {
          for (Control* sibling : control->parent()->children()) {
            if (sibling->kind() == ControlKind::RadioButton) SyncWindowed(*sibling);
          }
        }
        syncing_ = false;
      }
      break;
    default:
      break;
  }
}

LRESULT Win32FormPeer::OnNotify(NMHDR* header) {
  if (header->hwndFrom == tooltip_ && header->code == TTN_GETDISPINFOA) {
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
    tip_text_ = hover_ ? hover_->hint() : std::string();
    info->lpszText = const_cast<char*>(tip_text_.c_str());
    return 0;
  }
  Control* control = ControlOf(header->hwndFrom);
  if (!control || syncing_) return 0;
  switch (control->kind()) {
    case ControlKind::ListView: {
      auto& list = *static_cast<ListView*>(control);
      if (header->code == LVN_ITEMCHANGED) {
        auto* change = reinterpret_cast<NMLISTVIEW*>(header);
        if (change->iItem < 0 || change->iItem >= list.ItemCount()) break;
        if ((change->uChanged & LVIF_STATE) &&
            ((change->uNewState ^ change->uOldState) & LVIS_STATEIMAGEMASK) && list.check_boxes()) {
          bool checked = ((change->uNewState & LVIS_STATEIMAGEMASK) >> 12) == 2;
          user::TickItem(list, change->iItem, checked);
        }
        if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED) &&
            list.item_index() != change->iItem) {
          list.SetItemIndex(change->iItem);
          if (list.OnChange) list.OnChange();
        }
      } else if (header->code == NM_CLICK) {
        if (list.OnClick) list.OnClick();
      } else if (header->code == NM_DBLCLK) {
        if (list.OnDblClick) list.OnDblClick();
      }
      break;
    }
    case ControlKind::StringGrid: {
      auto& grid = *static_cast<StringGrid*>(control);
      if (header->code == LVN_ITEMCHANGED) {
        auto* change = reinterpret_cast<NMLISTVIEW*>(header);
        if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED) &&
            grid.row() != change->iItem) {
          if (grid.OnSelectCell) grid.OnSelectCell(std::max(grid.fixed_cols(), 0), change->iItem);
          grid.SetRow(change->iItem);
        }
      } else if (header->code == NM_CLICK) {
        if (grid.OnClick) grid.OnClick();
      }
      break;
    }
    case ControlKind::TreeView: {
      auto& tree = *static_cast<TreeView*>(control);
      if (header->code == TVN_SELCHANGEDA) {
        auto* change = reinterpret_cast<NMTREEVIEWA*>(header);
        auto* node = reinterpret_cast<TreeNode*>(change->itemNew.lParam);
        if (node != tree.selected()) {
          syncing_ = true;
          tree.Select(node);
          syncing_ = false;
          if (tree.OnChange) tree.OnChange();
        }
      } else if (header->code == TVN_ITEMEXPANDEDA) {
        auto* change = reinterpret_cast<NMTREEVIEWA*>(header);
        auto* node = reinterpret_cast<TreeNode*>(change->itemNew.lParam);
        syncing_ = true;
        if (node && change->action == TVE_EXPAND) tree.Expand(node, false);
        if (node && change->action == TVE_COLLAPSE) tree.Collapse(node);
        syncing_ = false;
      } else if (header->code == NM_CLICK) {
        if (tree.OnClick) tree.OnClick();
      } else if (header->code == NM_DBLCLK) {
        if (tree.OnDblClick) tree.OnDblClick();
      }
      break;
    }
    case ControlKind::PageControl: {
      auto& pages = *static_cast<PageControl*>(control);
      if (header->code == TCN_SELCHANGE) {
        int index = static_cast<int>(SendMessageA(header->hwndFrom, TCM_GETCURSEL, 0, 0));
        syncing_ = true;
        pages.SetActivePage(index);
        syncing_ = false;
        for (TabSheet* page : pages.pages()) {
          if (HWND sheet = WindowOf(page)) ShowWindow(sheet, page->visible() ? SW_SHOW : SW_HIDE);
        }
        if (pages.OnChange) pages.OnChange();
      }
      break;
    }
    default:
      break;
  }
  return 0;
}

LRESULT Win32FormPeer::ContainerProc(Container& container, HWND hwnd, UINT message, WPARAM wparam,
                                     LPARAM lparam) {
  LRESULT result = 0;
  bool handled = true;
  Guarded([&] {
    switch (message) {
      case WM_ERASEBKGND:
        result = 1;
        break;
      case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        RECT client;
        GetClientRect(hwnd, &client);
        HDC buffer = CreateCompatibleDC(dc);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max<LONG>(client.right, 1),
                                                std::max<LONG>(client.bottom, 1));
        HGDIOBJ old = SelectObject(buffer, bitmap);
        const Color background = BackgroundOf(container);
        FillRect(buffer, &client, state_.resources.BrushFor(background));
        if (container.kind() == ControlKind::Panel) {
          auto& panel = static_cast<Panel&>(container);
          if (panel.bevel() != Panel::BevelStyle::None) {
            DrawEdge(buffer, &client,
                     panel.bevel() == Panel::BevelStyle::Raised ? BDR_RAISEDOUTER : BDR_SUNKENOUTER,
                     BF_RECT);
          }
        }
        for (Control* child : container.children()) {
          if (!child->windowed() && child->visible()) {
            PaintWindowless(buffer, state_.resources, *child, background);
          }
        }
        BitBlt(dc, 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
        SelectObject(buffer, old);
        DeleteObject(bitmap);
        DeleteDC(buffer);
        EndPaint(hwnd, &paint);
        break;
      }
      case WM_NCHITTEST: {
        result = DefWindowProcA(hwnd, message, wparam, lparam);
        if (hwnd == hwnd_) {
          Point screen{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
          result = form_.WMNCHitTest(screen, static_cast<int>(result));
        }
        break;
      }
      case WM_NCLBUTTONDBLCLK:
        result = 0;  // a double click on the drag strip must not maximise the window
        break;
      case WM_SETCURSOR: {
        if (LOWORD(lparam) != HTCLIENT) {
          handled = false;
          break;
        }
        Cursor cursor = form_.cursor();
        if (cursor == Cursor::Default) {
          HWND under = reinterpret_cast<HWND>(wparam);
          if (under == hwnd) {
            POINT point;
            GetCursorPos(&point);
            ScreenToClient(hwnd, &point);
            if (Control* c = WindowlessAt(container, Point{point.x, point.y})) cursor = c->cursor();
          } else if (Control* c = ControlOf(under)) {
            cursor = c->cursor();
          }
        }
        if (cursor == Cursor::Default && reinterpret_cast<HWND>(wparam) != hwnd) {
          handled = false;  // native controls keep their own cursors
          break;
        }
        SetCursor(LoadCursorA(nullptr, CursorId(cursor)));
        result = TRUE;
        break;
      }
      case WM_MOUSEMOVE:
      case WM_LBUTTONDOWN:
      case WM_LBUTTONUP:
      case WM_LBUTTONDBLCLK:
        OnMouse(container, hwnd, message, Point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
        break;
      case WM_MOUSELEAVE:
        hover_ = nullptr;
        break;
      case WM_CONTEXTMENU: {
        HWND from = reinterpret_cast<HWND>(wparam);
        Control* control = ControlOf(from);
        if (control && control->popup_menu()) {
          ShowPopupMenu(*control, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
        } else {
          handled = false;
        }
        break;
      }
      case WM_COMMAND:
        if (lparam) {
          OnCommand(reinterpret_cast<HWND>(lparam), HIWORD(wparam));
        } else {
          handled = false;
        }
        break;
      case WM_NOTIFY:
        result = OnNotify(reinterpret_cast<NMHDR*>(lparam));
        break;
      case WM_DRAWITEM: {
        auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lparam);
        Control* control = ControlOf(draw->hwndItem);
        if (draw->CtlType == ODT_TAB && control && control->kind() == ControlKind::PageControl) {
          auto& pages = *static_cast<PageControl*>(control);
          Win32Canvas canvas(draw->hDC, state_.resources);
          canvas.font = pages.font();
          canvas.brush_color = BackgroundOf(pages);
          const RECT& r = draw->rcItem;
          Rect rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
          if (pages.OnDrawTab) {
            pages.OnDrawTab(canvas, static_cast<int>(draw->itemID), rect,
                            (draw->itemState & ODS_SELECTED) != 0);
          }
          result = TRUE;
        } else {
          handled = false;
        }
        break;
      }
      case WM_CTLCOLORSTATIC:
      case WM_CTLCOLORBTN:
      case WM_CTLCOLOREDIT:
      case WM_CTLCOLORLISTBOX: {
        HDC dc = reinterpret_cast<HDC>(wparam);
        Control* control = ControlOf(reinterpret_cast<HWND>(lparam));
        if (!control) {
          handled = false;
          break;
        }
        const bool text_box = control->kind() == ControlKind::Edit ||
                              control->kind() == ControlKind::Memo ||
                              control->kind() == ControlKind::ComboBox;
        Color back = control->color();
        if (back == colors::kSystemWindow) {
          if (text_box) {
            handled = false;
            break;
          }
          back = BackgroundOf(container);
        }
        SetTextColor(dc, ToColorRef(control->font().color));
        SetBkColor(dc, ToColorRef(back));
        result = reinterpret_cast<LRESULT>(state_.resources.BrushFor(back));
        break;
      }
      case WM_MOVE:
        if (hwnd == hwnd_ && !syncing_ && IsWindowVisible(hwnd)) {
          RECT window;
          GetWindowRect(hwnd, &window);
          syncing_ = true;
          form_.SetScreenOrigin(Point{window.left, window.top});
          syncing_ = false;
        }
        handled = false;
        break;
      case WM_ACTIVATE:
        if (hwnd == hwnd_ && LOWORD(wparam) != WA_INACTIVE && !showing_ &&
            !IsTopLevelOfOurs(reinterpret_cast<HWND>(lparam)) && form_.IsShown() &&
            IsWindowEnabled(hwnd)) {
          // Back from another program: the design's activation.
          if (form_.OnActivate) form_.OnActivate();
        }
        handled = false;
        break;
      case WM_CLOSE:
        if (hwnd == hwnd_) form_.Close();
        break;
      default:
        handled = false;
        break;
    }
  });
  if (!handled) return DefWindowProcA(hwnd, message, wparam, lparam);
  return result;
}

}  // namespace vcl
}  // namespace trellium
