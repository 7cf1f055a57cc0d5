// Every tool window built into the program, registered under the design's class name. A window
// missing here opens as a placeholder until its subsystem adds it, e.g.
//   tools->Register(ToolWindow::TForm4a, [](UiContext& ui) {
//     TForm4a form(ui);
//     form.ShowModal();
//   });
#include "ui/tool_windows.h"

namespace trellium {

void RegisterToolWindows(ToolWindows* tools) {}

}  // namespace trellium
