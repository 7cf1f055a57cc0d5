// Message loops, timers, text measuring and the application-wide parts of the win32 binding.
#include "vcl/win32/win32_binding.h"

#include <exception>

#include "vcl/application.h"
#include "vcl/menus.h"
#include "vcl/win32/win32_internal.h"

namespace trellium {
namespace vcl {
namespace {

// Window class of the hidden window that receives the timer messages.
const char kTimerClass[] = "TrelliumTimers";

LRESULT CALLBACK TimerWindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_TIMER) {
    // The constructor stores the binding state in the window's user data; until then the read
    // gives null and the message is dropped.
    auto* state = reinterpret_cast<Win32BindingState*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (state) {
      // The timer id arrives in wparam; ids no longer in the map are ignored.
      auto it = state->timers.find(wparam);
      if (it != state->timers.end()) {
        Timer* timer = it->second;
        // A handler that throws shows an error box instead of unwinding through the window
        // procedure.
        Guarded([timer] { timer->Fire(); });
      }
    }
    return 0;
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

}  // namespace

// Catches every exception a handler throws and shows it in a message box titled with the
// application's title; other exception types get a fixed text.
void Guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    MessageBoxA(GetActiveWindow(), error.what(), App().title().c_str(), MB_OK | MB_ICONERROR);
  } catch (...) {
    MessageBoxA(GetActiveWindow(), "Unexpected error.", App().title().c_str(),
                MB_OK | MB_ICONERROR);
  }
}

Win32FormPeer* Win32BindingState::PeerOf(HWND window) const {
  auto it = peers.find(window);
  return it == peers.end() ? nullptr : it->second;
}

bool Win32BindingState::PreviewKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  // Keys typed into child control windows are looked up by their top-level window, so the form
  // sees them first.
  Win32FormPeer* peer = PeerOf(GetAncestor(msg.hwnd, GA_ROOT));
  if (!peer) return false;
  int key = static_cast<int>(msg.wParam);
  Form& form = peer->form();
  Guarded([&] {
    if (form.OnKeyDown) form.OnKeyDown(key);
    // A form handler that sets the key to 0 swallows it, and the control's handler is skipped.
    if (key == 0) return;
    Control* control = peer->ControlOf(msg.hwnd);
    if (control && control->OnKeyDown) control->OnKeyDown(key);
  });
  // True means the key was swallowed, and Dispatch then neither translates nor dispatches the
  // message.
  return key == 0;
}

void Win32BindingState::Dispatch(MSG& msg) {
  if (PreviewKey(msg)) return;
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
}

Win32Binding::Win32Binding(void* instance)
    : state_(std::make_unique<Win32BindingState>(instance ? static_cast<HINSTANCE>(instance)
                                                          : GetModuleHandleA(nullptr))),
      previous_(App().binding()) {
  // Window classes are registered before any form window can be created.
  RegisterWindowClasses(state_->instance);
  WNDCLASSA timer_class = {};
  timer_class.lpfnWndProc = TimerWindowProc;
  timer_class.hInstance = state_->instance;
  timer_class.lpszClassName = kTimerClass;
  RegisterClassA(&timer_class);
  // A message-only window: it is never shown and exists only to receive WM_TIMER.
  state_->timer_window = CreateWindowExA(0, kTimerClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                         state_->instance, nullptr);
  // The state pointer goes into the window's user data, where TimerWindowProc reads it back.
  SetWindowLongPtrA(state_->timer_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state_.get()));
  // previous_ was captured in the initializer list before this call replaced the binding.
  App().SetBinding(this);
}

Win32Binding::~Win32Binding() {
  // Every live timer is killed before its window is destroyed.
  for (auto& t : state_->timers) KillTimer(state_->timer_window, t.first);
  DestroyWindow(state_->timer_window);
  App().SetBinding(previous_);
}

std::unique_ptr<FormPeer> Win32Binding::CreatePeer(Form& form) {
  return std::make_unique<Win32FormPeer>(*state_, form);
}

void Win32Binding::RunModal(Form& form) {
  auto* peer = static_cast<Win32FormPeer*>(form.peer());
  if (!peer) return;
  // Every other window of the program waits until this one closes.
  std::vector<HWND> disabled;
  // Only windows that are visible and enabled are disabled here, so only those are enabled again
  // afterwards.
  for (auto& entry : state_->peers) {
    HWND window = entry.first;
    if (window != peer->hwnd() && IsWindowVisible(window) && IsWindowEnabled(window)) {
      EnableWindow(window, FALSE);
      disabled.push_back(window);
    }
  }
  MSG msg;
  // Loops until a handler sets the form's modal result.
  while (form.modal_result() == modal::kNone) {
    BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    // GetMessageA gives 0 on WM_QUIT and -1 on error: a quit is posted again so the outer loop
    // ends too, and the form is cancelled either way.
    if (got <= 0) {
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      form.SetModalResult(modal::kCancel);
      break;
    }
    state_->Dispatch(msg);
  }
  for (HWND window : disabled) {
    // Windows destroyed while the modal form was up are skipped.
    if (IsWindow(window)) EnableWindow(window, TRUE);
  }
  // Hand the activation back before the window hides, or another program would get it.
  HWND owner = GetWindow(peer->hwnd(), GW_OWNER);
  if (owner && IsWindowVisible(owner)) SetActiveWindow(owner);
}

void Win32Binding::ProcessMessages() {
  MSG msg;
  // PeekMessageA does not wait, so this returns as soon as the queue is empty.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // WM_QUIT marks the application terminated and is posted again so the blocking loop also
      // sees it.
      App().Terminate();
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    state_->Dispatch(msg);
  }
}

void Win32Binding::RunMainLoop(Form& main_form) {
  MSG msg;
  // Ends when the application is terminated, the main form hides, or GetMessageA reports quit or
  // an error.
  while (!App().terminated() && main_form.IsShown()) {
    BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got <= 0) break;
    state_->Dispatch(msg);
  }
}

Size Win32Binding::MeasureText(const Font& font, const std::string& text) {
  HDC dc = GetDC(nullptr);
  Size size = MeasureTextIn(dc, state_->resources.FontFor(font), text);
  ReleaseDC(nullptr, dc);
  return size;
}

int Win32Binding::MeasureWrappedHeight(const Font& font, const std::string& text, int width) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, state_->resources.FontFor(font));
  RECT rect = {0, 0, width, 0};
  int height;
  // Empty text still measures as one line: the font's full character height.
  if (text.empty()) {
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    height = metrics.tmHeight;
  } else {
    // With DT_CALCRECT, DrawTextA only measures, wrapping at the given width, and returns the
    // height without drawing.
    height = DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect,
                       DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return height;
}

Rect Win32Binding::Desktop() {
  RECT area;
  // The work area leaves out the task bar; the full screen size is the fallback when it cannot be
  // read.
  if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0)) {
    area = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  return Rect{area.left, area.top, area.right - area.left, area.bottom - area.top};
}

void Win32Binding::MinimizeApplication() {
  // Owned windows follow their owner to the task bar; the main window owns them all.
  Form* main = App().main_form();
  if (main && main->peer()) {
    ShowWindow(static_cast<Win32FormPeer*>(main->peer())->hwnd(), SW_MINIMIZE);
    return;
  }
  for (auto& entry : state_->peers) {
    if (IsWindowVisible(entry.first)) ShowWindow(entry.first, SW_MINIMIZE);
  }
}

void Win32Binding::TimerChanged(Timer& timer) {
  // Any earlier registration of this timer is removed first, so a changed interval always starts a
  // fresh timer.
  auto known = state_->timer_ids.find(&timer);
  if (known != state_->timer_ids.end()) {
    KillTimer(state_->timer_window, known->second);
    state_->timers.erase(known->second);
    state_->timer_ids.erase(known);
  }
  // A disabled timer, or one with an interval of zero or less, ends up with no system timer.
  if (!timer.enabled() || timer.interval() <= 0) return;
  // Ids only grow, so a stale id is never given to another timer.
  UINT_PTR id = state_->next_timer_id++;
  state_->timers[id] = &timer;
  state_->timer_ids[&timer] = id;
  SetTimer(state_->timer_window, id, static_cast<UINT>(timer.interval()), nullptr);
}

void Win32Binding::Popup(PopupMenu& menu, Point screen) {
  HWND owner = GetActiveWindow();
  HMENU handle = CreatePopupMenu();
  const auto& items = menu.items();
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i]->visible) continue;
    if (items[i]->caption == "-") {
      AppendMenuA(handle, MF_SEPARATOR, 0, nullptr);
    } else {
      // Command ids are the item's index plus one, kept even when hidden items are skipped; item 2
      // gets id 3, and 0 stays free for no choice.
      AppendMenuA(handle, MF_STRING | (items[i]->enabled ? 0 : MF_GRAYED), i + 1,
                  items[i]->caption.c_str());
    }
  }
  // TPM_RETURNCMD makes the call return the chosen id instead of posting a command message.
  UINT chosen = TrackPopupMenu(handle, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screen.x,
                               screen.y, 0, owner, nullptr);
  DestroyMenu(handle);
  // Grayed items cannot be chosen, so only enabled items come back.
  if (chosen >= 1 && chosen <= items.size() && items[chosen - 1]->OnClick) {
    Guarded([&] { items[chosen - 1]->OnClick(); });
  }
}

void* Win32Binding::WindowOf(const Form& form) const {
  auto* peer = static_cast<Win32FormPeer*>(form.peer());
  return peer ? peer->hwnd() : nullptr;
}

Form* Win32Binding::FormOfWindow(void* window) const {
  // Only windows registered in the peer map give a form.
  Win32FormPeer* peer = state_->PeerOf(static_cast<HWND>(window));
  return peer ? &peer->form() : nullptr;
}

}  // namespace vcl
}  // namespace trellium
