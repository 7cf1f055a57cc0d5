// One form as real windows: a borderless top-level window painted by us, a native child window
// for every windowed control, kept in step with the form's controls.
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

// Registered name of the window class shared by the form, panels and tab sheets. CreateNative
// compares class pointers against this array, so a container window must be created with
// kContainerClass itself and not with a copy of the string.
const char kContainerClass[] = "TrelliumContainer";

namespace {

// Links a container window to its form peer and container.
struct ContainerLink {
  // Set to null by the peer's destructor, after which ContainerWindowProc hands every message to
  // DefWindowProcA.
  Win32FormPeer* peer;
  // The model object whose messages this window carries: the form for the top-level window, or a
  // panel or tab sheet.
  Container* container;
};

// Messages that arrive before WM_NCCREATE find no user data and go to DefWindowProcA. From
// WM_NCCREATE on, the ContainerLink passed as the creation parameter sits in GWLP_USERDATA and
// routes every message to the peer's ContainerProc.
LRESULT CALLBACK ContainerWindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lparam);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* link = reinterpret_cast<ContainerLink*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (!link || !link->peer) return DefWindowProcA(hwnd, message, wparam, lparam);
  // WM_NCDESTROY is the last message a window gets. The user data is cleared before the delete, so
  // no later lookup can reach the freed link.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    delete link;
    return DefWindowProcA(hwnd, message, wparam, lparam);
  }
  return link->peer->ContainerProc(*link->container, hwnd, message, wparam, lparam);
}

}  // namespace

// A colour of kSystemWindow means "take the parent's". For example, a label left at kSystemWindow
// inside a panel with its own colour gets the panel's colour. When the whole chain up to the form
// is kSystemWindow, the fixed window background is used.
Color BackgroundOf(const Control& control) {
  for (const Control* c = &control; c; c = c->parent()) {
    if (c->color() != colors::kSystemWindow) return c->color();
  }
  return colors::kWindowBackground;
}

// Lines are separated by CRLF, which multi-line EDIT windows need, with nothing after the last.
// {"a","b"} gives "a\r\nb", and an empty vector gives "".
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) text += "\r\n";
    text += lines[i];
  }
  return text;
}

// Splits on LF and drops one CR before it, so CRLF and bare LF both work. "a\r\nb\n" gives
// {"a","b",""}, and "" gives {""}; the result is never empty.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Using <= lets start equal size after a trailing newline, which yields the final empty line.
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

// The buffer gets one extra byte for the terminator GetWindowTextA writes, then it is cut back to
// the reported length. A window with no text gives "".
std::string WindowText(HWND hwnd) {
  int length = GetWindowTextLengthA(hwnd);
  std::string text(length + 1, '\0');
  GetWindowTextA(hwnd, &text[0], length + 1);
  text.resize(length);
  return text;
}

// Any cursor without a case here, including the default one, maps to the arrow.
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

// The static flag makes every peer after the first skip this. It is set before RegisterClassA, so
// a failed registration is not tried again.
void RegisterWindowClasses(HINSTANCE instance) {
  static bool registered = false;
  if (registered) return;
  registered = true;
  WNDCLASSA window_class = {};
  // CS_DBLCLKS makes container windows receive double-click messages instead of a second
  // button-down.
  window_class.style = CS_DBLCLKS;
  window_class.lpfnWndProc = ContainerWindowProc;
  window_class.hInstance = instance;
  window_class.hCursor = nullptr;  // WM_SETCURSOR decides
  window_class.lpszClassName = kContainerClass;
  window_class.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(1));
  RegisterClassA(&window_class);
  // Loads the common-control classes CreateNative uses: list view, tree view, progress bar, tab
  // control. This must happen before any of them is created.
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES |
                                                         ICC_PROGRESS_CLASS | ICC_TAB_CLASSES |
                                                         ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
}

Win32FormPeer::Win32FormPeer(Win32BindingState& state, Form& form) : state_(state), form_(form) {
  RegisterWindowClasses(state.instance);
  // WS_POPUP without WS_CAPTION gives a window with no system frame; borderless forms keep just
  // that.
  DWORD style = WS_POPUP | WS_CLIPCHILDREN;
  if (!form.borderless()) style |= WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  Form* main = App().main_form();
  // With no main form yet, the form being built counts as main. Other forms are owned by the main
  // window when it already has one, which keeps them above it and off the taskbar.
  const bool is_main = main == &form || !main;
  HWND owner = nullptr;
  if (!is_main && main && main->peer()) owner = static_cast<Win32FormPeer*>(main->peer())->hwnd();
  RECT rect = {0, 0, form.client_width(), form.client_height()};
  // Grows the client size into the outer window size for the chosen style, so the form's client
  // area comes out at exactly client_width by client_height.
  AdjustWindowRectEx(&rect, style, FALSE, is_main ? WS_EX_APPWINDOW : 0);
  const std::string title = form.caption().empty() ? App().title() : form.caption();
  Point origin = form.ScreenOrigin();
  // Messages sent during creation already reach ContainerProc through the link, but hwnd_ is still
  // null and the maps below are not yet filled while they do. The link is heap-owned by the window
  // from here on and freed on WM_NCDESTROY.
  hwnd_ = CreateWindowExA(is_main ? WS_EX_APPWINDOW : 0, kContainerClass, title.c_str(), style,
                          origin.x, origin.y, rect.right - rect.left, rect.bottom - rect.top, owner,
                          nullptr, state.instance, new ContainerLink{this, &form});
  // From here PeerOf and IsTopLevelOfOurs recognise this form's window.
  state_.peers[hwnd_] = this;
  containers_[hwnd_] = &form;
  // One tooltip window per form, owned by the form window; CreateNative adds container and
  // page-control windows to it as tools.
  tooltip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                             WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, state.instance, nullptr);
  // Stays true while the native windows are built from the model's state.
  syncing_ = true;
  CreateChildren(form, hwnd_);
  syncing_ = false;
}

// The order matters. The peer leaves the state map first, and hwnd_ is nulled so that Changed
// returns at once. Every container link loses its peer before DestroyWindow, which also destroys
// all child windows, so messages sent during that teardown go to DefWindowProcA and not to this
// half-destroyed object.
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

// Null for any window not made by CreateNative, the form window included.
Control* Win32FormPeer::ControlOf(HWND window) const {
  auto it = controls_.find(window);
  return it == controls_.end() ? nullptr : it->second;
}

// Null for a control with no native window, and for a null control, which is never a key.
HWND Win32FormPeer::WindowOf(Control* control) const {
  auto it = windows_.find(control);
  return it == windows_.end() ? nullptr : it->second;
}

// True when the window's root belongs to any form of the binding, not only this one; false for
// null.
bool Win32FormPeer::IsTopLevelOfOurs(HWND window) const {
  return window && state_.PeerOf(GetAncestor(window, GA_ROOT)) != nullptr;
}

// Windowless containers are skipped, so their windowed children live in the nearest ancestor that
// has a native window. When the walk ends without one, the form window is used.
HWND Win32FormPeer::ParentWindowOf(Control& control) const {
  for (Container* c = control.parent(); c; c = c->parent()) {
    if (c == &form_) return hwnd_;
    HWND window = WindowOf(c);
    if (window) return window;
  }
  return hwnd_;
}

// Windowless children get no window here; their container paints them.
void Win32FormPeer::CreateChildren(Container& container, HWND parent) {
  for (Control* child : container.children()) {
    if (child->windowed()) CreateNative(*child, parent);
  }
  ApplyZOrder(container);
}

// Each window is raised to the top in the order of children(), so the last child ends up above its
// siblings. Children A, B, C leave C on top and A at the bottom.
void Win32FormPeer::ApplyZOrder(Container& container) {
  for (Control* child : container.children()) {
    HWND window = WindowOf(child);
    if (window) {
      SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
}

// The control's kind picks the class, styles and initial text. Containers then recurse: panels
// through CreateChildren, page controls through their sheets.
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
      // Without ES_AUTOHSCROLL a multi-line edit wraps at its right edge.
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
      // BS_CHECKBOX is not an auto style: a click does not toggle the native button, so its mark
      // changes only when it is set explicitly.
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
      // A string grid is a report list view without column headers.
      style |= LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | LVS_NOCOLUMNHEADER | WS_TABSTOP;
      ex_style = WS_EX_CLIENTEDGE;
      break;
    case ControlKind::TreeView: {
      auto& tree = static_cast<TreeView&>(control);
      window_class = WC_TREEVIEWA;
      style |= TVS_HASBUTTONS | TVS_SHOWSELALWAYS | WS_TABSTOP;
      // Full-row selection and tree lines are mutually exclusive here: a row-select tree draws no
      // lines.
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
      // Kinds without a case get no native window and no map entries.
      return;
  }
  if (control.visible()) style |= WS_VISIBLE;
  if (!control.enabled()) style |= WS_DISABLED;
  HWND window = CreateWindowExA(
      ex_style, window_class, text.c_str(), style, b.left, b.top, b.width, height, parent, nullptr,
      state_.instance,
      window_class == kContainerClass ? new ContainerLink{this, container} : nullptr);
  // A failed creation leaves the control unmapped, so a later Changed for it reaches the branch
  // that calls CreateNative again.
  if (!window) return;
  // windows_ and controls_ are kept as exact inverses; the Removed case erases from both.
  windows_[&control] = window;
  controls_[window] = &control;
  // No redraw is requested because the window has not been painted yet.
  SendMessageA(window, WM_SETFONT,
               reinterpret_cast<WPARAM>(state_.resources.FontFor(control.font())), FALSE);
  // Recorded so the destructor can reach this window's link and clear its peer.
  if (window_class == kContainerClass) containers_[window] = container;
  if (window_class == kContainerClass || control.kind() == ControlKind::PageControl) {
    TOOLINFOA tool = {};
    tool.cbSize = sizeof(tool);
    // TTF_IDISHWND makes the whole window the tool, and TTF_SUBCLASS lets the tooltip see that
    // window's mouse messages itself. LPSTR_TEXTCALLBACKA makes it ask the owner for the text
    // through a notification each time the tip is shown.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(window);
    tool.lpszText = LPSTR_TEXTCALLBACKA;
    SendMessageA(tooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  }
  // Runs after both maps hold the new window, so lookups by window or by control already succeed
  // inside it.
  SyncWindowed(control);
  if (control.kind() == ControlKind::PageControl) {
    auto& pages = static_cast<PageControl&>(control);
    for (TabSheet* page : pages.pages()) {
      TCITEMA item = {};
      item.mask = TCIF_TEXT;
      item.pszText = const_cast<char*>(page->caption().c_str());
      SendMessageA(window, TCM_INSERTITEMA, page->PageIndex(), reinterpret_cast<LPARAM>(&item));
    }
    // Owner drawing without a fixed width still needs an item size, so the width falls back to 80.
    // For example, owner_draw with tab_width 0 and tab_height 24 sets tabs of 80 by 24.
    if (pages.tab_width() > 0 || pages.owner_draw()) {
      SendMessageA(window, TCM_SETITEMSIZE, 0,
                   MAKELPARAM(pages.tab_width() > 0 ? pages.tab_width() : 80, pages.tab_height()));
    }
    // No active page (a negative index) selects the first tab.
    SendMessageA(window, TCM_SETCURSEL, std::max(pages.active_page_index(), 0), 0);
    RECT area = {0, 0, b.width, b.height};
    // With FALSE, TCM_ADJUSTRECT shrinks the control's whole rectangle to the display area below
    // the tabs. Every sheet is placed there, whatever its own bounds say.
    SendMessageA(window, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    for (TabSheet* page : pages.pages()) {
      // Each sheet becomes a child of the tab control. Sheets are containers, so their own
      // children are created inside them.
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

void Win32FormPeer::InvalidateWindowless(Control& control) {
  HWND parent = ParentWindowOf(control);
  if (!parent) return;
  // Labels re-measure and pictures move: the parent repaints whole, double-buffered.
  InvalidateRect(parent, nullptr, FALSE);
}

// index means an item, row or page number depending on the change; the code treats a negative
// value as "none". After the destructor has nulled hwnd_, every call returns at once.
void Win32FormPeer::Changed(Control& control, Change change, int index) {
  if (!hwnd_) return;
  // The control's windows are unmapped before DestroyWindow, so messages sent during the
  // destruction no longer map to the departing control. Hover and press pointers are cleared so
  // they do not outlive it.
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
  // The flag is saved and restored rather than cleared, so a nested call made while a native
  // window is being updated does not end an outer one's syncing.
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
      // The cursor is changed at once only when the pointer is over a window of one of the
      // binding's forms.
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
      // A combo box keeps the same 200-pixel minimum as at creation. Tab sheets break out before
      // the move because their page control sizes them.
      int height = control.kind() == ControlKind::ComboBox ? std::max(b.height, 200) : b.height;
      if (control.kind() == ControlKind::TabSheet) break;  // placed by its page control
      MoveWindow(window, b.left, b.top, b.width, height, TRUE);
      break;
    }
    case Change::Visible:
      // SW_SHOWNA shows the window without activating it, so focus stays where it is.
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
      // Only zero is treated specially: ZIndex 0 sends the window to the bottom of its siblings,
      // and any other value, 1 or 5, raises it to the top.
      SetWindowPos(window, control.ZIndex() == 0 ? HWND_BOTTOM : HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      break;
    case Change::Focus:
      SetFocus(window);
      break;
    case Change::Color:
    case Change::Cursor:
    case Change::Hint:
      // The whole window is invalidated with erasing, so it repaints in the new colour.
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
          // A page index outside the tab list is ignored.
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
        // Without CBS_SORT the native list appends the string at its end. The index only picks
        // which model item's text is added.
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
        // List views drop just that row; other kinds are brought back in step as a whole.
        SendMessageA(window, LVM_DELETEITEM, index, 0);
      } else {
        SyncWindowed(control);
      }
      break;
    case Change::Selection:
      switch (control.kind()) {
        case ControlKind::ListView:
        case ControlKind::StringGrid: {
          // Wparam -1 applies the state to every item, and state starts at zero, so this first
          // clears selection and focus everywhere. Then, only for an index of 0 or more, one row
          // is selected, focused and scrolled into view; a negative index leaves nothing selected.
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
          // A selected node with no native item, or none at all, selects item 0, which clears the
          // tree's selection.
          SendMessageA(window, TVM_SELECTITEM, TVGN_CARET,
                       it == tree_items_.end() ? 0 : reinterpret_cast<LPARAM>(it->second));
          break;
        }
        case ControlKind::ComboBox:
          SendMessageA(window, CB_SETCURSEL, static_cast<ComboBox&>(control).item_index(), 0);
          break;
        case ControlKind::PageControl:
          // TCM_SETCURSEL does not send TCN_SELCHANGING or TCN_SELCHANGE.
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

// The owner is chosen while showing: for a modal showing it is the active window when that belongs
// to one of our forms and is not this one. Otherwise it is the main form's window, and for the
// main form itself it is unchanged. The window is then moved to the form's origin, raised, shown,
// brought to the foreground and painted at once. Focus goes to the focused control only when it
// has a native window.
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
  // GWLP_HWNDPARENT on a top-level window sets its owner, which keeps it above that window.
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
  // A hidden form can no longer be hovered.
  if (hover_) hover_ = nullptr;
  ShowWindow(hwnd_, SW_HIDE);
  // Windows destroys owned windows with their owner: a shared box last shown over a tool window
  // would die with that window and the next modal showing of it would wait for a window that is
  // gone. Hidden, a form is owned by the main window (which outlives it) or by nothing.
  HWND owner = nullptr;
  // The main form itself is left with no owner.
  if (App().main_form() && App().main_form() != &form_ && App().main_form()->peer()) {
    owner = static_cast<Win32FormPeer*>(App().main_form()->peer())->hwnd();
  }
  SetWindowLongPtrA(hwnd_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

void Win32FormPeer::Repaint() {
  // Invalidates the form and all its descendant windows, then paints them before returning.
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

}  // namespace vcl
}  // namespace trellium
