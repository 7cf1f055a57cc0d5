// Opening a window of another subsystem without depending on it: each window registers how it
// opens (create, show modally, release) under the design's class name.
#pragma once

#include <functional>
#include <map>

namespace trellium {

struct UiContext;

enum class ToolWindow {
  TForm1c,  // quick analysis wizard
  TForm2,   // system information
  TForm3a,  // registry repair
  TForm3b,  // registry history cleaner
  TForm4a,  // temporary files cleaner
  TForm4b,  // unerase deleted files
  TForm5a,  // processes
  TForm5b,  // memory management
  TForm6a,  // startup and uninstall
  TForm6b,  // OS management
  TForm7a,  // IE tweaks
  TForm7b,  // OE tweaks
  TForm7c,  // IE cache cleaner
  TForm8a,  // secure your work
  TForm10,  // undo manager (Options)
};

// "TForm3a" for ToolWindow::TForm3a.
const char* ToolWindowClassName(ToolWindow window);

class ToolWindows {
 public:
  using Opener = std::function<void(UiContext& ui)>;

  // The opener creates the window, shows it modally and releases it when it returns.
  void Register(ToolWindow window, Opener opener);
  bool IsRegistered(ToolWindow window) const { return openers_.count(window) != 0; }
  // Opens the window; one not built yet opens a placeholder window of the same class name.
  void Open(ToolWindow window, UiContext& ui);

 private:
  std::map<ToolWindow, Opener> openers_;
};

// Registers every window built into this program (src/tool_windows.cc).
void RegisterToolWindows(ToolWindows* tools);

}  // namespace trellium
