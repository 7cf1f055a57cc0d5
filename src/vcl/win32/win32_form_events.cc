// What the windows of a form receive: painting, hit tests, cursors, the mouse over painted
// controls, and the notifications of native controls, turned into the form's events.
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

// Searches from the last child to the first, the reverse of the painting order, so the control
// painted on top wins. Windowed children are skipped because their own windows get the mouse, and
// so are hidden and disabled ones. The point is in the container's client coordinates, matching
// the children's bounds.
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
  // The receiver gets coordinates of its own: the painted control's, or the container's when none
  // is under the point.
  Point local = target ? Point{point.x - target->left(), point.y - target->top()} : point;
  switch (message) {
    case WM_MOUSEMOVE: {
      // When the pointer moves onto another control, the showing tooltip is popped and refreshed
      // so the new control's hint can appear.
      if (target != hover_) {
        hover_ = target;
        SendMessageA(tooltip_, TTM_POP, 0, 0);
        SendMessageA(tooltip_, TTM_UPDATE, 0, 0);
      }
      // Asks again on every move for WM_MOUSELEAVE, which clears hover_ when the pointer leaves
      // the window.
      TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, hwnd, 0};
      TrackMouseEvent(&track);
      if (receiver->OnMouseMove) receiver->OnMouseMove(local.x, local.y);
      break;
    }
    case WM_LBUTTONDOWN:
      // Capturing the mouse makes the button-up arrive here even when it is released outside the
      // window.
      SetCapture(hwnd);
      pressed_ = target;
      if (receiver->OnMouseDown) receiver->OnMouseDown(local.x, local.y);
      break;
    case WM_LBUTTONUP: {
      ReleaseCapture();
      Control* pressed = pressed_;
      pressed_ = nullptr;
      if (receiver->OnMouseUp) receiver->OnMouseUp(local.x, local.y);
      // A click happens only when the button goes up over the control it went down on; pressing on
      // one control and releasing on another clicks nothing. When both are null, the container
      // gets OnClick.
      if (pressed == target) {
        if (target) {
          // user::Click checks that the control is reachable and toggles check boxes before
          // OnClick.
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
  // (-1, -1) is what WM_CONTEXTMENU gives when the menu key is used; the menu then opens 8 pixels
  // inside the control's top-left corner.
  if (screen.x == -1 && screen.y == -1) {
    Point at = form_.ClientToScreen(control.PositionInForm());
    screen = POINT{at.x + 8, at.y + 8};
  }
  // OnPopup runs before the menu is built, so it can still change the items' captions, visibility
  // and enabled state.
  if (menu->OnPopup) menu->OnPopup();
  HMENU handle = CreatePopupMenu();
  const auto& items = menu->items();
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i]->visible) continue;
    if (items[i]->caption == "-") {
      AppendMenuA(handle, MF_SEPARATOR, 0, nullptr);
    } else {
      // Command ids are the item index plus one, so 0 means nothing was chosen.
      AppendMenuA(handle, MF_STRING | (items[i]->enabled ? 0 : MF_GRAYED), i + 1,
                  items[i]->caption.c_str());
    }
  }
  UINT chosen = TrackPopupMenu(handle, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screen.x,
                               screen.y, 0, hwnd_, nullptr);
  DestroyMenu(handle);
  // The choice goes through user::ChooseMenuItem, which checks enabled and visible again before
  // OnClick.
  if (chosen >= 1 && chosen <= items.size()) user::ChooseMenuItem(*items[chosen - 1]);
}

void Win32FormPeer::OnCommand(HWND child, int code) {
  Control* control = ControlOf(child);
  // While syncing_ is set, commands are ignored, so changes pushed into native windows during
  // these updates do not come back as user edits.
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
      // Edits of a read-only memo are not copied back into the model.
      if (code == EN_CHANGE && !static_cast<Memo*>(control)->read_only()) {
        syncing_ = true;
        static_cast<Memo*>(control)->SetLines(SplitLines(WindowText(child)));
        syncing_ = false;
      }
      break;
    case ControlKind::ComboBox:
      if (code == CBN_SELCHANGE) {
        int index = static_cast<int>(SendMessageA(child, CB_GETCURSEL, 0, 0));
        // A new combo selection goes through user::ChooseItem, so OnChange runs; an index out of
        // range is refused there.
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
        // The model is toggled first and the native button then takes the model's state. For a
        // radio button every radio sibling in the same parent is synced as well, so the whole
        // group shows the new selection.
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
    // The text is kept in a member because the native tooltip reads it through the pointer after
    // this returns.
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
        // Indexes outside the model's items, such as -1 for all items, are ignored.
        if (change->iItem < 0 || change->iItem >= list.ItemCount()) break;
        if ((change->uChanged & LVIF_STATE) &&
            ((change->uNewState ^ change->uOldState) & LVIS_STATEIMAGEMASK) && list.check_boxes()) {
          // The state image index sits in bits 12 to 15, where 2 means checked: a new state of
          // 0x2000 gives 2, so the item is ticked.
          bool checked = ((change->uNewState & LVIS_STATEIMAGEMASK) >> 12) == 2;
          user::TickItem(list, change->iItem, checked);
        }
        // Only a newly selected item changes item_index and runs OnChange; deselection is ignored,
        // and OnClick waits for NM_CLICK.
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
          // A native row has no cell, so the handler gets the first column that is not fixed,
          // never less than 0; it runs before SetRow, as in user::SelectCell.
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
        // Each native item carries its TreeNode pointer in lParam.
        auto* node = reinterpret_cast<TreeNode*>(change->itemNew.lParam);
        if (node != tree.selected()) {
          // The model's selection is updated under syncing_, and OnChange runs afterwards with
          // syncing_ clear.
          syncing_ = true;
          tree.Select(node);
          syncing_ = false;
          if (tree.OnChange) tree.OnChange();
        }
      } else if (header->code == TVN_ITEMEXPANDEDA) {
        auto* change = reinterpret_cast<NMTREEVIEWA*>(header);
        auto* node = reinterpret_cast<TreeNode*>(change->itemNew.lParam);
        syncing_ = true;
        // Expanding from the native tree opens only this node, never its descendants.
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
        // After the switch, each sheet's window is shown or hidden to match that sheet's visible
        // flag.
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
  // Every message is handled inside Guarded, so a throwing handler ends in an error box and a
  // default result.
  Guarded([&] {
    switch (message) {
      case WM_ERASEBKGND:
        // Returning 1 skips erasing; WM_PAINT fills the whole client area itself.
        result = 1;
        break;
      case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        RECT client;
        GetClientRect(hwnd, &client);
        // Paints into an off-screen bitmap and copies it to the window in one step, so the window
        // does not flicker.
        HDC buffer = CreateCompatibleDC(dc);
        // At least 1 by 1, so a window with an empty client area still gets a bitmap.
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
        // Painted children are drawn in list order, so later ones cover earlier ones, which
        // matches the reverse search in WindowlessAt.
        for (Control* child : container.children()) {
          if (!child->windowed() && child->visible()) {
            PaintWindowless(buffer, state_.resources, *child, background);
          }
        }
        BitBlt(dc, 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
        // The bitmap is selected out of the memory context before either is deleted.
        SelectObject(buffer, old);
        DeleteObject(bitmap);
        DeleteDC(buffer);
        EndPaint(hwnd, &paint);
        break;
      }
      case WM_NCHITTEST: {
        // The form may change the default answer, for example so a point counts as caption for
        // dragging; only its top-level window asks it.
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
        // Outside the client area the default cursors stay.
        if (LOWORD(lparam) != HTCLIENT) {
          handled = false;
          break;
        }
        // A form cursor other than Default, such as HourGlass, covers every control.
        Cursor cursor = form_.cursor();
        if (cursor == Cursor::Default) {
          HWND under = reinterpret_cast<HWND>(wparam);
          // Over the container's own window the cursor comes from the painted control under the
          // pointer; over a child window it comes from that window's control.
          if (under == hwnd) {
            POINT point;
            GetCursorPos(&point);
            ScreenToClient(hwnd, &point);
            if (Control* c = WindowlessAt(container, Point{point.x, point.y})) cursor = c->cursor();
          } else if (Control* c = ControlOf(under)) {
            cursor = c->cursor();
          }
        }
        // A native child with the default cursor is left to the default processing, which lets it
        // use its own.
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
          // The point is in screen coordinates, or (-1, -1) from the keyboard, which ShowPopupMenu
          // handles.
          ShowPopupMenu(*control, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
        } else {
          handled = false;
        }
        break;
      }
      case WM_COMMAND:
        // A zero lparam means a menu or accelerator command rather than a control notification, so
        // it goes to the default processing.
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
        // Only owner-drawn tabs of a page control are drawn here; the canvas starts with the
        // control's font and background colour.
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
          // The item counts as drawn even without an OnDrawTab handler.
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
        // The system-window marker leaves text boxes to the system's own colours; other controls
        // take the container's background so they blend into it.
        if (back == colors::kSystemWindow) {
          if (text_box) {
            handled = false;
            break;
          }
          back = BackgroundOf(container);
        }
        SetTextColor(dc, ToColorRef(control->font().color));
        SetBkColor(dc, ToColorRef(back));
        // The returned brush paints the control's background in the chosen colour.
        result = reinterpret_cast<LRESULT>(state_.resources.BrushFor(back));
        break;
      }
      case WM_MOVE:
        // Only the form's own visible window records its new position, and not while syncing_ is
        // set, when the move comes from the model itself; default processing still runs.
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
        // lparam is the window losing the activation: OnActivate runs only when it is not one of
        // the program's windows, the form is shown and enabled, and not while the form is being
        // shown.
        if (hwnd == hwnd_ && LOWORD(wparam) != WA_INACTIVE && !showing_ &&
            !IsTopLevelOfOurs(reinterpret_cast<HWND>(lparam)) && form_.IsShown() &&
            IsWindowEnabled(hwnd)) {
          // Back from another program: the design's activation.
          if (form_.OnActivate) form_.OnActivate();
        }
        handled = false;
        break;
      case WM_CLOSE:
        // Closing goes through the form instead of the default processing, which would destroy the
        // window.
        if (hwnd == hwnd_) form_.Close();
        break;
      default:
        handled = false;
        break;
    }
  });
  // Every message not handled above gets the default window processing.
  if (!handled) return DefWindowProcA(hwnd, message, wparam, lparam);
  return result;
}

}  // namespace vcl
}  // namespace trellium
