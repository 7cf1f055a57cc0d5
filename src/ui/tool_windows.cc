/*
 * Maps each tool window value to its class name and opens tool windows through registered openers.
 * Open calls the opener registered for the window when one exists and is non-empty; otherwise it
 * shows a modal plain window titled with that class name.
 */
#include "ui/tool_windows.h"

#include "ui/placeholder_window.h"

namespace trellium {

const char* ToolWindowClassName(ToolWindow window) {
  switch (window) {
    case ToolWindow::TForm1c:
      return "TForm1c";
    case ToolWindow::TForm2:
      return "TForm2";
    case ToolWindow::TForm3a:
      return "TForm3a";
    case ToolWindow::TForm3b:
      return "TForm3b";
    case ToolWindow::TForm4a:
      return "TForm4a";
    case ToolWindow::TForm4b:
      return "TForm4b";
    case ToolWindow::TForm5a:
      return "TForm5a";
    case ToolWindow::TForm5b:
      return "TForm5b";
    case ToolWindow::TForm6a:
      return "TForm6a";
    case ToolWindow::TForm6b:
      return "TForm6b";
    case ToolWindow::TForm7a:
      return "TForm7a";
    case ToolWindow::TForm7b:
      return "TForm7b";
    case ToolWindow::TForm7c:
      return "TForm7c";
    case ToolWindow::TForm8a:
      return "TForm8a";
    case ToolWindow::TForm10:
      return "TForm10";
  }
  // Reached only for a value outside the listed cases, such as an integer cast to ToolWindow.
  return "TForm";
}

void ToolWindows::Register(ToolWindow window, Opener opener) {
  // Registering the same window again replaces the earlier opener; an empty opener makes Open fall
  // back to the plain window.
  openers_[window] = std::move(opener);
}

void ToolWindows::Open(ToolWindow window, UiContext& ui) {
  auto it = openers_.find(window);
  if (it != openers_.end() && it->second) {
    it->second(ui);
    return;
  }
  TPlaceholderForm placeholder(ui, ToolWindowClassName(window));
  placeholder.ShowModal();
}

}  // namespace trellium
