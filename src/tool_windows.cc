// Every tool window built into the program, registered under the design's class name. A window
// missing here opens as a placeholder until its subsystem adds it, e.g.
//   tools->Register(ToolWindow::TForm4a, [](UiContext& ui) {
//     TForm4a form(ui);
//     form.ShowModal();
//   });
#include "ui/tool_windows.h"

#include "cleanup/unit3b.h"
#include "cleanup/unit4a.h"
#include "cleanup/unit7c.h"
#include "cleanup/unit8a.h"
#include "registry_repair/unit10.h"
#include "registry_repair/unit3a.h"
#include "startup/unit6a.h"
#include "startup/unit6b.h"
#include "system_tools/unit2.h"
#include "system_tools/unit5a.h"
#include "system_tools/unit5b.h"
#include "tweaks/unit7a.h"
#include "tweaks/unit7b.h"
#include "ui/unit1c.h"
#include "unerase/unit4b.h"

namespace trellium {

// Registers a factory for each of the fifteen tool windows under its ToolWindow value. Every
// factory builds its form on the stack and shows it modally, so the form lives only until
// ShowModal returns, and each opening constructs a new one.
void RegisterToolWindows(ToolWindows* tools) {
  // The shared UiContext is passed by reference into each form's constructor. Because the form is
  // destroyed when the lambda returns, it never outlives that call.
  tools->Register(ToolWindow::TForm1c, [](UiContext& ui) {
    TForm1c form(ui);
    form.ShowModal();
  });
  tools->Register(ToolWindow::TForm3a, [](UiContext& ui) {
    TForm3a form(ui);
    form.ShowModal();
  });
  tools->Register(ToolWindow::TForm2, [](UiContext& ui) {
    TForm2 form(ui);
    form.ShowModal();
  });
  tools->Register(ToolWindow::TForm5a, [](UiContext& ui) {
    TForm5a form(ui);
    form.ShowModal();
  });
  tools->Register(ToolWindow::TForm5b, [](UiContext& ui) {
    TForm5b form(ui);
    form.ShowModal();
  });
  tools->Register(ToolWindow::TForm4a, [](UiContext& ui) {
    TForm4a form(ui);
    form.ShowModal();
  });
  tools->Register(ToolWindow::TForm7a, [](UiContext& ui) {
    TForm7a form(ui);
    form.ShowModal();
  });
  tools->Register(ToolWindow::TForm7b, [](UiContext& ui) {
    TForm7b form(ui);
    form.ShowModal();
  });
  // TForm7a's "Clean cache now" link reaches this window through ui_.tools->Open, so that link
  // opens something only because of this registration.
  tools->Register(ToolWindow::TForm7c, [](UiContext& ui) {
    TForm7c form(ui);
    form.ShowModal();
  });
  tools->Register(ToolWindow::TForm3b, [](UiContext& ui) {
    TForm3b form(ui);
    form.ShowModal();
  });
  tools->Register(ToolWindow::TForm8a, [](UiContext& ui) {
    TForm8a form(ui);
    form.ShowModal();
  });
  tools->Register(ToolWindow::TForm10, [](UiContext& ui) {
    TForm10 form(ui);
    form.ShowModal();
  });
  tools->Register(ToolWindow::TForm4b, [](UiContext& ui) {
    TForm4b form(ui);
    form.ShowModal();
  });
  tools->Register(ToolWindow::TForm6a, [](UiContext& ui) {
    TForm6a form(ui);
    form.ShowModal();
  });
  tools->Register(ToolWindow::TForm6b, [](UiContext& ui) {
    TForm6b form(ui);
    form.ShowModal();
  });
}

}  // namespace trellium
