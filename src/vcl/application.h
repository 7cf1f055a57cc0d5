// The running application: the binding in use, the main form, the message pump.
#pragma once

#include <string>

#include "vcl/binding.h"

namespace trellium {
namespace vcl {

class Form;

class Application {
 public:
  static Application& Instance();

  // The binding every form uses; installed by WinMain or by a test's ScriptedBinding.
  Binding* binding() const { return binding_; }
  void SetBinding(Binding* binding) { binding_ = binding; }

  const std::string& title() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }

  // The first form shown without being modal; closing it ends the application.
  Form* main_form() const { return main_form_; }
  void SetMainForm(Form* form) { main_form_ = form; }

  // Shows the main form and handles input until it closes.
  void Run(Form& main_form);
  bool terminated() const { return terminated_; }
  void Terminate() { terminated_ = true; }

  // Handles pending input and painting; long runs call it once per item.
  void ProcessMessages();
  // Minimises every window of the application.
  void Minimize();

  // Text measuring through the binding, or the fixed rule when none is installed.
  Size MeasureText(const Font& font, const std::string& text);
  int MeasureWrappedHeight(const Font& font, const std::string& text, int width);

 private:
  Binding* binding_ = nullptr;
  std::string title_;
  Form* main_form_ = nullptr;
  bool terminated_ = false;
};

inline Application& App() { return Application::Instance(); }
inline void ProcessMessages() { App().ProcessMessages(); }

}  // namespace vcl
}  // namespace trellium
