#include "vcl/win32/win32_robot.h"

#include "vcl/application.h"
#include "vcl/win32/win32_binding.h"
#include "vcl/win32/win32_internal.h"

namespace trellium {
namespace vcl {
namespace robot {
namespace {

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
  SendMouse(MOUSEEVENTF_MOVE, screen);
  SendMouse(MOUSEEVENTF_LEFTDOWN, screen);
  SendMouse(MOUSEEVENTF_LEFTUP, screen);
}

void PressKey(int key) {
  INPUT inputs[2] = {};
  inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
  inputs[0].ki.wVk = inputs[1].ki.wVk = static_cast<WORD>(key);
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, inputs, sizeof(INPUT));
}

Point CentreOf(const Control& control) {
  Point at = control.PositionInForm();
  Point screen = control.form()->ClientToScreen(at);
  return Point{screen.x + control.width() / 2, screen.y + control.height() / 2};
}

int HitTest(const Form& form, Point screen) {
  auto* peer = static_cast<Win32FormPeer*>(form.peer());
  if (!peer) return hit::kNowhere;
  return static_cast<int>(
      SendMessageA(peer->hwnd(), WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)));
}

Form* ActiveForm() {
  auto* binding = dynamic_cast<Win32Binding*>(App().binding());
  if (!binding) return nullptr;
  HWND active = GetActiveWindow();
  return binding->FormOfWindow(active ? active : GetForegroundWindow());
}

void Pause(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }

}  // namespace robot
}  // namespace vcl
}  // namespace trellium
