// The binding that shows forms as real windows. This header stays free of <windows.h>.
#pragma once

#include <memory>
#include <string>

#include "vcl/binding.h"

namespace trellium {
namespace vcl {

struct Win32BindingState;

class Win32Binding : public Binding {
 public:
  // instance: the module (HINSTANCE) whose BITMAP resources hold the artwork, by picture name;
  // null for the program file itself.
  // Installs itself as the application's binding; the destructor puts the previous one back.
  explicit Win32Binding(void* instance);
  ~Win32Binding() override;

  std::unique_ptr<FormPeer> CreatePeer(Form& form) override;
  void RunModal(Form& form) override;
  void ProcessMessages() override;
  void RunMainLoop(Form& main_form) override;
  Size MeasureText(const Font& font, const std::string& text) override;
  int MeasureWrappedHeight(const Font& font, const std::string& text, int width) override;
  Rect Desktop() override;
  void MinimizeApplication() override;
  void TimerChanged(Timer& timer) override;
  void Popup(PopupMenu& menu, Point screen) override;

  // The native window of a shown form (an HWND), null when it has none; for tests and tools that
  // drive the windows from outside.
  void* WindowOf(const Form& form) const;
  // The form of a top-level window (an HWND); null for windows of others.
  Form* FormOfWindow(void* window) const;

 private:
  std::unique_ptr<Win32BindingState> state_;
  Binding* previous_;
};

}  // namespace vcl
}  // namespace trellium
