/*
 * Synthesises mouse and keyboard input through SendInput and works out the screen points to aim it
 * at, so the running windows can be driven from outside. Mouse events use absolute coordinates
 * normalised to the primary screen, and a click is a move, a press and a release. Points inside
 * native controls come from the controls' own item rectangles, converted from client to screen
 * coordinates. Other points come from the framework's geometry. Window lookups go through the
 * form's Win32FormPeer and the application's Win32Binding.
 */
#include "vcl/win32/win32_robot.h"

#include <vector>

#include "vcl/application.h"
#include "vcl/win32/win32_binding.h"
#include "vcl/win32/win32_internal.h"

namespace trellium {
namespace vcl {
namespace robot {
namespace {

// Absolute input spans 0..65535 across the screen: x is scaled by 65535/(width-1), with half the
// width added before dividing. On a 1920-pixel screen, x=0 gives 0, x=960 gives 32785 and x=1919
// gives 65535. max(...,1) avoids dividing by zero when the width is 1 or less.
void SendMouse(DWORD flags, Point screen) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  input.mi.dx = static_cast<LONG>((screen.x * 65535LL + width / 2) / std::max(width - 1, 1));
  input.mi.dy = static_cast<LONG>((screen.y * 65535LL + height / 2) / std::max(height - 1, 1));
  input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &input, sizeof(input));
}

}  // namespace

void MoveMouseTo(Point screen) { SendMouse(MOUSEEVENTF_MOVE, screen); }

void ClickAt(Point screen) {
  // Moving first puts the pointer at the point before the button goes down.
  SendMouse(MOUSEEVENTF_MOVE, screen);
  SendMouse(MOUSEEVENTF_LEFTDOWN, screen);
  SendMouse(MOUSEEVENTF_LEFTUP, screen);
}

void RightClickAt(Point screen) {
  SendMouse(MOUSEEVENTF_MOVE, screen);
  SendMouse(MOUSEEVENTF_RIGHTDOWN, screen);
  SendMouse(MOUSEEVENTF_RIGHTUP, screen);
}

namespace {

HWND NativeOf(const Control& control) {
  const Form* form = control.form();
  auto* peer = form ? static_cast<Win32FormPeer*>(form->peer()) : nullptr;
  return peer ? peer->WindowOf(const_cast<Control*>(&control)) : nullptr;
}

// A negative dx aims at the horizontal middle of rect; any other value aims dx pixels from its
// left edge. The vertical middle is used in both cases.
Point ToScreen(HWND window, const RECT& rect, int dx) {
  POINT p = {dx >= 0 ? rect.left + dx : (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  ClientToScreen(window, &p);
  return Point{p.x, p.y};
}

Point RowPoint(const Control& control, int index, int dx) {
  HWND window = NativeOf(control);
  if (!window) return Point{};
  RECT rect = {};
  // Page tabs answer TCM_GETITEMRECT, and every other kind is treated as a list view. For
  // LVM_GETITEMRECT the rect's left field carries the part wanted on input, here LVIR_BOUNDS, the
  // whole row.
  if (control.kind() == ControlKind::PageControl) {
    SendMessageA(window, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
  } else {
    rect.left = LVIR_BOUNDS;
    SendMessageA(window, LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
  }
  return ToScreen(window, rect, dx);
}

}  // namespace

Point ItemCentre(const Control& control, int index) { return RowPoint(control, index, -1); }

// The check box sits at the row's left end, so the point is 10 pixels in from the row's left edge.
Point ItemCheckBox(const Control& list, int index) { return RowPoint(list, index, 10); }

Point NodeCentre(const Control& tree, const TreeNode* node) {
  HWND window = NativeOf(tree);
  if (!window || !node) return Point{};
  // The native item whose parameter is the node.
  HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessageA(window, TVM_GETNEXTITEM, TVGN_ROOT, 0));
  std::vector<HTREEITEM> pending;
  while (item || !pending.empty()) {
    if (!item) {
      item = pending.back();
      pending.pop_back();
    }
    TVITEMA info = {};
    info.mask = TVIF_PARAM;
    info.hItem = item;
    SendMessageA(window, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&info));
    // lParam holds the TreeNode pointer that SyncTreeNode stored for the item.
    if (reinterpret_cast<const TreeNode*>(info.lParam) == node) {
      RECT rect = {};
      *reinterpret_cast<HTREEITEM*>(&rect) = item;
      // TVM_GETITEMRECT reads the item handle from the start of the rect, and wParam TRUE asks for
      // the text's rectangle only.
      SendMessageA(window, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect));
      return ToScreen(window, rect, -1);
    }
    HTREEITEM child = reinterpret_cast<HTREEITEM>(
        SendMessageA(window, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
    HTREEITEM next = reinterpret_cast<HTREEITEM>(
        SendMessageA(window, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
    if (next) pending.push_back(next);
    item = child;
  }
  // An empty point means no window, no node or no matching item.
  return Point{};
}

void PressKey(int key) {
  // Key down and key up go in one SendInput call, in that order.
  INPUT inputs[2] = {};
  inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
  inputs[0].ki.wVk = inputs[1].ki.wVk = static_cast<WORD>(key);
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, inputs, sizeof(INPUT));
}

// Uses the framework's geometry: the control's position in its form, converted to screen
// coordinates, plus half its size. form() is dereferenced without a check, so the control must be
// on a form.
Point CentreOf(const Control& control) {
  Point at = control.PositionInForm();
  Point screen = control.form()->ClientToScreen(at);
  return Point{screen.x + control.width() / 2, screen.y + control.height() / 2};
}

int HitTest(const Form& form, Point screen) {
  auto* peer = static_cast<Win32FormPeer*>(form.peer());
  if (!peer) return hit::kNowhere;
  // The screen point is packed into lParam as WM_NCHITTEST expects, and the window's answer is
  // returned as it is.
  return static_cast<int>(
      SendMessageA(peer->hwnd(), WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)));
}

Form* ActiveForm() {
  auto* binding = dynamic_cast<Win32Binding*>(App().binding());
  if (!binding) return nullptr;
  // The calling thread's active window is preferred; without one, the foreground window is tried.
  HWND active = GetActiveWindow();
  return binding->FormOfWindow(active ? active : GetForegroundWindow());
}

// Sleep blocks the thread, so no messages are handled while waiting.
void Pause(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }

}  // namespace robot
}  // namespace vcl
}  // namespace trellium
